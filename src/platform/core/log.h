#pragma once
// The engine's debug log. Every line is kept so that tests and the headless runner can
// read what the game said; a sink (stderr in the runner) sees lines as they are written.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tb {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    void info(std::string_view text) { write(LogLevel::Info, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text);

    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(std::string_view text) const;
    int count(std::string_view text) const;
    void clear() { lines_.clear(); }

    // Receives every line as it is written.
    std::function<void(const LogLine&)> sink;
    // Lines kept in memory; the oldest are dropped beyond this so that a long windowed session
    // that logs every frame does not grow without bound.
    size_t capacity = 200000;

private:
    std::vector<LogLine> lines_;
};

}  // namespace tb
