/*
 * Joins path and cause into one message and keeps the path.
 */
#include "platform/storage/SavedValuesError.h"

namespace bl {

SavedValuesError::SavedValuesError(const std::filesystem::path& file, const std::string& cause)
    : std::runtime_error(file.string() + ": " + cause), file_(file) {}

}  // namespace bl
