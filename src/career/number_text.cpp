#include "career/number_text.h"

#include <charconv>

namespace game {

std::string shortestDecimal(float value) {
    // Fixed notation: a label reads 100000, never 1e+05. The smallest float needs under 60
    // characters written out.
    char buffer[128];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

}  // namespace game
