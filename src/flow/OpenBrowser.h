#pragma once
// A button that opens a web address in the browser.

#include <string>

#include "platform/core/Component.h"

namespace bl {

class OpenBrowser : public Component {
public:
    template <class T> static void describe(T& t) { t.method("OpenHTML", &OpenBrowser::OpenHTML); }

    void OpenHTML(std::string url);
};

}  // namespace bl
