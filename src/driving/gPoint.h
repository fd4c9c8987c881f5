#pragma once
// A numbered checkpoint trigger: when something tagged "Player" passes it and it is the next
// checkpoint of the bot car "car1", that car turns to it.

#include "platform/content/EnumNames.h"
#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace bl {

class gPoint : public Component {
public:
    int id = 0;
    bool on = false;  // something tagged "Player" has passed it
    Vec3 _pv;         // where the object "p" + id stands

    template <class T> static void describe(T& t) {
        t.field("id", &gPoint::id).field("on", &gPoint::on).field("_pv", &gPoint::_pv);
    }

    void start() override;
    void onTriggerEnter(Collider& other) override;
};

}  // namespace bl
