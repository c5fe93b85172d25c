#pragma once
// The coin balance as every wallet label shows it.
#include <string>

namespace game {

// Up to 50 the amount is plain ("50 $", "-150 $"); above it digits are grouped in threes with
// "," ("1,400 $"), as the pattern "###,###,###,###" prints them.
std::string formatBalance(int balance);
// Decimal digits grouped in threes with "," ("1,400"); a negative amount keeps its sign.
std::string groupedDigits(int amount);

}  // namespace game
