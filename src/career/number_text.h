#pragma once
// Numbers as the labels show them.
#include <string>

namespace game {

// The shortest decimal text that reads back as the same float, without an exponent: 2 gives
// "2", 2.5 gives "2.5", 100000 gives "100000".
std::string shortestDecimal(float value);

}  // namespace game
