#pragma once
// A scene, template or content file that breaks the format. The message names the file, the
// place in it and the problem, on one line.

#include <stdexcept>
#include <string>

namespace bl {

class ContentError : public std::runtime_error {
public:
    ContentError(const std::string& file, const std::string& where, const std::string& problem)
        : std::runtime_error(file + (where.empty() ? "" : ": " + where) + ": " + problem) {}
    explicit ContentError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace bl
