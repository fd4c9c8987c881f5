#pragma once
// A button that opens the video channel's page; the address is set in content.

#include <string>

#include "platform/core/Component.h"

namespace bl {

class ButtonUrl : public Component {
public:
    std::string url;

    template <class T> static void describe(T& t) {
        t.field("url", &ButtonUrl::url).method("OpenUrlYouTube", &ButtonUrl::OpenUrlYouTube);
    }

    void OpenUrlYouTube();
};

}  // namespace bl
