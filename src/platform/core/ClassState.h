#pragma once
// State the game keeps per class rather than per object (the subscribers of a class-wide event,
// the cache of a lazy singleton). The engine holds it by key and ends it with itself.

namespace bl {

class ClassState {
public:
    virtual ~ClassState() = default;
};

}  // namespace bl
