/*
 * Gives each kind of mission progress a fixed number and a text name; a new kind needs both an
 * enumerator and a row in the name table, and renumbering would change the stored meaning.
 */
#pragma once
// The kind of mission progress a game event reports.

#include <cstdint>
#include <utility>

#include "platform/content/EnumNames.h"

namespace bl {

enum class TaskType : int32_t {
    Eat = 0,
    Kill_Dog = 1,
    GoToTarget = 2,
    FindObjects = 3,
    FindObjectForTime = 4,
    None = 5,
};

template <> struct EnumNames<TaskType> {
    static constexpr std::pair<TaskType, const char*> values[] = {
        {TaskType::Eat, "Eat"},
        {TaskType::Kill_Dog, "Kill_Dog"},
        {TaskType::GoToTarget, "GoToTarget"},
        {TaskType::FindObjects, "FindObjects"},
        {TaskType::FindObjectForTime, "FindObjectForTime"},
        {TaskType::None, "None"}};
};

}  // namespace bl
