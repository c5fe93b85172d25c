/*
 * Keeps log lines in memory, passes them to the sink and looks them up by exact text.
 */
#include "platform/core/log.h"

#include <algorithm>

namespace tb {

void Log::write(LogLevel level, std::string_view text) {
    // Dropping the older half at once spares shifting the vector on every write once it is full:
    // 200000 lines become 100000.
    if (lines_.size() >= capacity && !lines_.empty()) lines_.erase(lines_.begin(), lines_.begin() + lines_.size() / 2);
    lines_.push_back({level, std::string(text)});
    if (sink) sink(lines_.back());
}

bool Log::contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; });
}

int Log::count(std::string_view text) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

}  // namespace tb
