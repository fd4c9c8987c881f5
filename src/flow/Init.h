#pragma once
// Creates a copy of each of its templates, in order, when it is created.

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace bl {

class Init : public Component {
public:
    std::vector<std::string> prefs;  // resource paths of templates

    template <class T> static void describe(T& t) { t.field("prefs", &Init::prefs).namesTemplate(); }

    void awake() override;
};

}  // namespace bl
