#include "garage/balance_text.h"

namespace game {

std::string formatBalance(int balance) {
    std::string digits = std::to_string(balance);
    if (balance > 50) {
        // Positive here, so every character is a digit.
        std::string grouped;
        grouped.reserve(digits.size() + digits.size() / 3);
        for (size_t i = 0; i < digits.size(); ++i) {
            if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
            grouped += digits[i];
        }
        digits = std::move(grouped);
    }
    return digits + " $";
}

}  // namespace game
