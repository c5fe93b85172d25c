/*
 * Turns a coin amount into label text; negative balances take the plain branch.
 */
#include "garage/balance_text.h"

namespace game {

std::string groupedDigits(int amount) {
    std::string digits = std::to_string(amount);
    size_t first = amount < 0 ? 1 : 0;  // the sign stays in front of the groups
    std::string grouped = digits.substr(0, first);
    grouped.reserve(digits.size() + digits.size() / 3);
    for (size_t i = first; i < digits.size(); ++i) {
        // A comma goes in wherever a multiple of three digits remains: 1400 gets one at i = 1,
        // while i > first keeps 150 from starting with one.
        if (i > first && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

std::string formatBalance(int balance) {
    return (balance > 50 ? groupedDigits(balance) : std::to_string(balance)) + " $";
}

}  // namespace game
