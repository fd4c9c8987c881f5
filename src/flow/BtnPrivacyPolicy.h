#pragma once
// A button that opens the privacy-policy page; the address is set in content.

#include <string>

#include "platform/core/Component.h"

namespace bl {

class BtnPrivacyPolicy : public Component {
public:
    std::string url;

    template <class T> static void describe(T& t) {
        t.field("url", &BtnPrivacyPolicy::url).method("OpenPolicy", &BtnPrivacyPolicy::OpenPolicy);
    }

    void OpenPolicy();
};

}  // namespace bl
