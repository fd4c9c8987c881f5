#pragma once
// Blinks the image over a stat bar: each unit of `sas` is one flash from opaque white to clear.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bl {

class Image;

class fadeStats : public Component {
public:
    int sas = 0;  // flashes still to show

    template <class T> static void describe(T& t) { t.field("sas", &fadeStats::sas); }

    void start() override;
    void update() override;

private:
    static constexpr float kFadePerSecond = 1.1f;
    Ref<Image> im;
};

}  // namespace bl
