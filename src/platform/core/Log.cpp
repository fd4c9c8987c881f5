/*
 * Each entry is stamped with the frame number read through frame_, counted by level, passed to the
 * sink if there is one, and then kept.
 */
#include "platform/core/Log.h"

#include <algorithm>

namespace bl {

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::write(LogLevel level, std::string text) {
    LogLine line{*frame_, level, std::move(text)};
    ++counts_[static_cast<int>(level)];
    if (sink_) sink_(format(line));
    // At 20000 kept lines the oldest 10000 go at once, so the costly shift is rare; counts_ still
    // includes them, countText no longer does.
    if (lines_.size() >= kKeep) lines_.erase(lines_.begin(), lines_.begin() + kKeep / 2);
    lines_.push_back(std::move(line));
}

int Log::countText(const std::string& text) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [&](const LogLine& l) { return l.text == text; }));
}

std::string Log::format(const LogLine& line) {
    return std::to_string(line.frame) + " " + levelName(line.level) + " " + line.text;
}

}  // namespace bl
