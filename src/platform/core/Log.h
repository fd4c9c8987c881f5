#pragma once
// The game's log: one line per entry, "<frame> <level> <text>".

#include <functional>
#include <string>
#include <vector>

namespace bl {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    long long frame;
    LogLevel level;
    std::string text;
};

const char* levelName(LogLevel level);

class Log {
public:
    explicit Log(const long long* frameCounter) : frame_(frameCounter) {}

    void info(std::string text) { write(LogLevel::Info, std::move(text)); }
    void warning(std::string text) { write(LogLevel::Warning, std::move(text)); }
    void error(std::string text) { write(LogLevel::Error, std::move(text)); }
    void write(LogLevel level, std::string text);

    // Receives every formatted line as it is written.
    void setSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }
    // The latest lines, oldest first (the oldest are dropped past a cap).
    const std::vector<LogLine>& lines() const { return lines_; }
    int count(LogLevel level) const { return counts_[static_cast<int>(level)]; }
    // How many kept lines have exactly this text.
    int countText(const std::string& text) const;
    static std::string format(const LogLine& line);

private:
    static constexpr size_t kKeep = 20000;
    const long long* frame_;
    std::vector<LogLine> lines_;
    int counts_[3] = {0, 0, 0};
    std::function<void(const std::string&)> sink_;
};

}  // namespace bl
