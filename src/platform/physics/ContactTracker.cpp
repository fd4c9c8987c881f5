/*
 * Turns the contacts of one step into enter, stay and leave events by comparing them with the step
 * before. add() collects raw contacts; finish() merges duplicates, walks the old and new lists
 * together and keeps the new one for next time. The walk needs both lists in before() order, which
 * mergeCurrent() provides.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>

namespace bl {

void ContactTracker::add(ColliderId a, ColliderId b, bool trigger, float impulse, Vec3 point,
                         Vec3 normal) {
    // The smaller id goes first, and the normal flips with the swap to keep its meaning.
    if (b < a) {
        std::swap(a, b);
        normal = -normal;
    }
    Pair p;
    // The first id fills the high 32 bits: ids 2 and 5 give 0x200000005, so keys sort by a, then
    // b.
    p.key = (uint64_t{a.value} << 32) | b.value;
    p.trigger = trigger;
    p.impulse = impulse;
    p.strongest = impulse;
    p.point = point;
    p.normal = normal;
    current_.push_back(p);
}

bool ContactTracker::before(const Pair& x, const Pair& y) {
    if (x.key != y.key) return x.key < y.key;
    return x.trigger < y.trigger;
}

void ContactTracker::mergeCurrent() {
    // Stable, so impulses are summed in the order Bullet reported them on every run.
    std::stable_sort(current_.begin(), current_.end(), before);
    size_t out = 0;
    for (size_t i = 0; i < current_.size(); ++i) {
        if (out > 0 && same(current_[out - 1], current_[i])) {
            Pair& kept = current_[out - 1];
            kept.impulse += current_[i].impulse;
            // Compared with the strongest single contact, not the growing sum: impulses 2, 5 and 1
            // merge to 8 with the point and normal of the 5.
            if (current_[i].strongest > kept.strongest) {
                kept.strongest = current_[i].strongest;
                kept.point = current_[i].point;
                kept.normal = current_[i].normal;
            }
        } else {
            current_[out++] = current_[i];
        }
    }
    current_.resize(out);
}

ContactEvent ContactTracker::event(const Pair& p, ContactKind kind) {
    ContactEvent e;
    e.kind = kind;
    e.a.collider.value = static_cast<uint32_t>(p.key >> 32);
    e.b.collider.value = static_cast<uint32_t>(p.key & 0xffffffffu);
    if (kind == ContactKind::CollisionEntered) {
        e.impulse = p.impulse;
        e.point = p.point;
        e.normal = p.normal;
    }
    return e;
}

void ContactTracker::finish(std::vector<ContactEvent>& out) {
    mergeCurrent();
    size_t i = 0, j = 0;
    while (i < previous_.size() || j < current_.size()) {
        bool takeOld = j == current_.size() ||
                       (i < previous_.size() && before(previous_[i], current_[j]));
        bool takeNew = i == previous_.size() ||
                       (j < current_.size() && before(current_[j], previous_[i]));
        if (takeOld) {
            const Pair& p = previous_[i++];
            out.push_back(event(p, p.trigger ? ContactKind::TriggerLeft : ContactKind::CollisionLeft));
        } else if (takeNew) {
            const Pair& p = current_[j++];
            out.push_back(
                event(p, p.trigger ? ContactKind::TriggerEntered : ContactKind::CollisionEntered));
        } else {
            // Neither pair sorts first, so it is in both lists and both indices advance. A
            // continuing collision gives no event.
            const Pair& p = current_[j++];
            ++i;
            if (p.trigger) out.push_back(event(p, ContactKind::TriggerStays));
        }
    }
    previous_.swap(current_);
    current_.clear();
}

void ContactTracker::forget(ColliderId id) {
    // A pair dropped here yields no leave event in the next finish(), and counts as newly entered
    // if it is reported again.
    std::erase_if(previous_, [id](const Pair& p) {
        return static_cast<uint32_t>(p.key >> 32) == id.value ||
               static_cast<uint32_t>(p.key & 0xffffffffu) == id.value;
    });
}

}  // namespace bl
