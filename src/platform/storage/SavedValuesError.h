#pragma once
// A saved-values file that cannot be opened or written. The message names the file and the cause
// on one line.

#include <filesystem>
#include <stdexcept>
#include <string>

namespace bl {

class SavedValuesError : public std::runtime_error {
public:
    SavedValuesError(const std::filesystem::path& file, const std::string& cause);

    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
};

}  // namespace bl
