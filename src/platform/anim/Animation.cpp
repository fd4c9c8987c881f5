/*
 * Plays keyframed clips on an object's descendants and blends them by weight. play and crossFade
 * only edit the list of playing states; parts move when AnimationSystem calls advance, which steps
 * times and weights, drops faded clips and calls pose. The first advance runs bindParts, which
 * resolves track paths to parts and records their rest pose, the filler for whatever the clips
 * leave unset. Indices made there are used by every later pose, so clips and their tracks must
 * keep their layout after it.
 */
#include "platform/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationSystem.h"
#include "platform/core/Engine.h"

namespace bl {

void Animation::awake() { engine().system<AnimationSystem>(); }

void Animation::onEnable() {
    engine().system<AnimationSystem>().add(*this);
    // Disabling leaves states_ alone, so a player enabled again resumes its clips and playOnStart
    // is skipped.
    if (!playOnStart.empty() && states_.empty()) play(playOnStart);
}

void Animation::onDisable() {
    if (auto* s = engine().findSystem<AnimationSystem>()) s->remove(*this);
}

int Animation::indexOf(const std::string& name) const {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) return static_cast<int>(i);
    return -1;
}

const AnimationClip* Animation::clip(const std::string& name) const {
    int i = indexOf(name);
    return i < 0 ? nullptr : &clips[static_cast<size_t>(i)];
}

bool Animation::play(const std::string& name) {
    int i = indexOf(name);
    if (i < 0) return false;
    states_.clear();
    states_.push_back({i, 0, 1, 0});
    return true;
}

// A fade of 0.25 s gives a rate of 4 per second, so a step of 0.025 s moves each weight by 0.1. A
// zero fade becomes a plain play, which also avoids dividing by zero. An unknown name changes
// nothing.
bool Animation::crossFade(const std::string& name, float fadeTime) {
    int i = indexOf(name);
    if (i < 0) return false;
    if (fadeTime < 0) fadeTime = defaultFadeTime;
    if (fadeTime <= 0) return play(name);
    float rate = 1.0f / fadeTime;
    bool found = false;
    for (State& s : states_) {
        if (s.clip == i) {
            found = true;
            s.fadeRate = rate;
            // A clip still in the list keeps its time and weight, so fading back to it doesn't
            // jump; one that has run out starts over.
            if (clips[static_cast<size_t>(i)].finished(s.time)) s.time = 0;
        } else {
            s.fadeRate = -rate;
        }
    }
    if (!found) states_.push_back({i, 0, 0, rate});
    return true;
}

void Animation::stop() { states_.clear(); }

bool Animation::isPlaying(const std::string& name) const {
    int i = indexOf(name);
    for (const State& s : states_)
        if (s.clip == i && s.fadeRate >= 0 && !clips[static_cast<size_t>(i)].finished(s.time)) return true;
    return false;
}

std::string Animation::current() const {
    const State* best = nullptr;
    for (const State& s : states_)
        if (!best || s.weight > best->weight) best = &s;
    return best ? clips[static_cast<size_t>(best->clip)].name : "";
}

void Animation::setSpeed(const std::string& name, float speed) {
    int i = indexOf(name);
    if (i < 0) return;
    // Clips without a speed of their own get 1 here. Until the first call speeds_ may be empty, so
    // readers check its size and fall back to 1.
    speeds_.resize(clips.size(), 1.0f);
    speeds_[static_cast<size_t>(i)] = speed;
}

void Animation::setAllSpeeds(float speed) { speeds_.assign(clips.size(), speed); }

float Animation::speed(const std::string& name) const {
    int i = indexOf(name);
    if (i < 0) return 0;
    return static_cast<size_t>(i) < speeds_.size() ? speeds_[static_cast<size_t>(i)] : 1.0f;
}

Animation::Channel Animation::bake(const std::vector<AnimationKey>& keys) {
    // The start is kept as a key index, not a pointer, because baked_ may reallocate as later
    // channels are added. After 3 keys baked_ holds 12 floats, so the next channel starts at key
    // 3.
    Channel c{static_cast<uint32_t>(baked_.size() / 4), static_cast<uint32_t>(keys.size()), 0};
    for (const AnimationKey& k : keys) baked_.insert(baked_.end(), k.begin(), k.end());
    return c;
}

// As sampleKeys, over keys known to be in order: the search starts where the last one ended
// when time went on, since every key before that one lies before `time` too.
Vec3 Animation::sample(Channel& c, float time) const {
    const float* k = baked_.data() + size_t{c.first} * 4;
    auto at = [&](size_t i) { return Vec3{k[i * 4 + 1], k[i * 4 + 2], k[i * 4 + 3]}; };
    // Reads the first key unchecked: callers must test that the channel has keys.
    if (time <= k[0]) return at(0);
    size_t from = 1;
    // The cursor is the key that ended the last segment. With keys at 0, 1, 2 and 3 and cursor 3,
    // time 2.5 lies past key 2, so the search starts at 3; after a loop wraps to 0.2 it starts
    // again at 1.
    if (c.cursor > 1 && c.cursor < c.count && time > k[(c.cursor - 1) * 4]) from = c.cursor;
    for (size_t i = from; i < c.count; ++i) {
        if (time > k[i * 4]) continue;
        c.cursor = i;
        float t0 = k[(i - 1) * 4], t1 = k[i * 4];
        float f = t1 > t0 ? (time - t0) / (t1 - t0) : 1.0f;
        return lerp(at(i - 1), at(i), f);
    }
    return at(c.count - 1);
}

void Animation::bindParts() {
    bound = true;
    bound_.clear();
    rest_.clear();
    cursors_.clear();
    baked_.clear();
    for (const AnimationClip& c : clips) {
        std::vector<int> parts;
        for (const AnimationTrack& t : c.tracks) {
            Transform* part = t.path.empty() ? &transform() : transform().find(t.path);
            int index = -1;
            if (part) {
                // Clips that move the same part share one rest entry, so their weighted poses add
                // up in one place.
                auto it = std::find_if(rest_.begin(), rest_.end(), [&](const Rest& r) { return r.part.get() == part; });
                if (it == rest_.end()) {
                    rest_.push_back({part, part->localPosition(), part->localRotation(), part->localScale()});
                    // push_back may have moved the storage, so the iterator is taken anew.
                    it = rest_.end() - 1;
                }
                index = static_cast<int>(it - rest_.begin());
            }
            parts.push_back(index);
        }
        std::vector<Cursors> cursors;
        for (size_t k = 0; k < c.tracks.size(); ++k) {
            const AnimationTrack& t = c.tracks[k];
            Cursors at;
            at.inOrder = keysInOrder(t.position) && keysInOrder(t.rotation) && keysInOrder(t.scale);
            // Tracks with keys out of order aren't baked; pose samples them through sampleKeys,
            // from the first key each time.
            if (at.inOrder && parts[k] >= 0) {
                at.position = bake(t.position);
                at.rotation = bake(t.rotation);
                at.scale = bake(t.scale);
            }
            cursors.push_back(at);
        }
        cursors_.push_back(std::move(cursors));
        bound_.push_back(std::move(parts));
    }
    markExact();
}

void Animation::keepExact(Transform& part) {
    keptExact_.emplace_back(&part);
    // Before binding there are no rest entries to mark; bindParts does it once they exist.
    if (bound) markExact();
}

// Parts the game reads, the parts above them, and parts that carry or hold up a collider or a
// body, which physics follows.
void Animation::markExact() {
    struct Below {
        static bool watched(const Transform& t) {
            if (t.watchesMoves()) return true;
            for (const Transform* c : t.children())
                if (watched(*c)) return true;
            return false;
        }
    };
    for (Rest& r : rest_) {
        const Transform* part = r.part.get();
        // A part above a kept one counts too, since the kept part's place in the world depends on
        // its parents' poses.
        r.exact = part && (Below::watched(*part) ||
                           std::any_of(keptExact_.begin(), keptExact_.end(), [&](const Ref<Transform>& k) {
                               return k.get() == part || (k.get() && k->isChildOf(*part));
                           }));
    }
}

void Animation::advance(float dt, bool everyPart) {
    if (!bound) {
        bindParts();
        // Parts outside the exact set would otherwise wait for a later full pose to take up the
        // clip.
        everyPart = true;
    }
    for (State& s : states_) {
        float sp = static_cast<size_t>(s.clip) < speeds_.size() ? speeds_[static_cast<size_t>(s.clip)] : 1.0f;
        // Speed scales the clip's time but not its fade, which runs on plain dt.
        s.time += dt * sp;
        s.weight = std::clamp(s.weight + s.fadeRate * dt, 0.0f, 1.0f);
        if (s.weight >= 1 && s.fadeRate > 0) s.fadeRate = 0;
    }
    // A clip just added by crossFade also has weight 0, but its rate is positive, so it stays.
    std::erase_if(states_, [](const State& s) { return s.weight <= 0 && s.fadeRate < 0; });
    pose(everyPart);
}

void Animation::pose(bool everyPart) {
    std::vector<Acc>& acc = acc_;
    acc.assign(rest_.size(), Acc{});
    for (const State& s : states_) {
        const AnimationClip& c = clips[static_cast<size_t>(s.clip)];
        float t = c.localTime(s.time);
        for (size_t k = 0; k < c.tracks.size(); ++k) {
            int p = bound_[static_cast<size_t>(s.clip)][k];
            if (p < 0 || s.weight <= 0) continue;
            const AnimationTrack& tr = c.tracks[k];
            const Rest& r = rest_[static_cast<size_t>(p)];
            if (!everyPart && !r.exact) continue;
            Acc& a = acc[static_cast<size_t>(p)];
            Cursors& at = cursors_[static_cast<size_t>(s.clip)][k];
            Vec3 pos, sc;
            Quat rot = r.rotation;
            if (at.inOrder) {
                pos = at.position.count ? sample(at.position, t) : r.position;
                if (at.rotation.count) rot = Quat::euler(sample(at.rotation, t));
                sc = at.scale.count ? sample(at.scale, t) : r.scale;
            } else {
                pos = sampleKeys(tr.position, t, r.position);
                // The rest rotation is kept by skipping empty keys; sampling them with a zero
                // fallback would turn the part to no rotation instead.
                if (!tr.rotation.empty()) rot = Quat::euler(sampleKeys(tr.rotation, t, {}));
                sc = sampleKeys(tr.scale, t, r.scale);
            }
            float w = s.weight;
            a.position += pos * w;
            a.scale += sc * w;
            // Keep quaternions on one hemisphere so the weighted sum blends the short way.
            float d = a.rotation.x * rot.x + a.rotation.y * rot.y + a.rotation.z * rot.z + a.rotation.w * rot.w;
            // For the first clip the sum is still zero, so d is 0 and the sign stays positive.
            float sign = d < 0 ? -1.0f : 1.0f;
            a.rotation = {a.rotation.x + rot.x * w * sign, a.rotation.y + rot.y * w * sign,
                          a.rotation.z + rot.z * w * sign, a.rotation.w + rot.w * w * sign};
            a.weight += w;
        }
    }
    for (size_t p = 0; p < rest_.size(); ++p) {
        Acc& a = acc[p];
        const Rest& r = rest_[p];
        // Must match the skip in the loop above: a skipped part has an empty sum and would snap to
        // its rest pose here.
        if (!everyPart && !r.exact) continue;
        // The rest pose fills the missing weight. If a fade from A to B is cut short at 0.6 and
        // 0.4 by one to C, 0.1 s later at rate 4 they weigh 0.2, 0 and 0.4, and rest supplies 0.4.
        // After stop it supplies everything.
        if (a.weight < 1) {
            float w = 1 - a.weight;
            a.position += r.position * w;
            a.scale += r.scale * w;
            float d = a.rotation.x * r.rotation.x + a.rotation.y * r.rotation.y + a.rotation.z * r.rotation.z +
                      a.rotation.w * r.rotation.w;
            float sign = d < 0 ? -1.0f : 1.0f;
            a.rotation = {a.rotation.x + r.rotation.x * w * sign, a.rotation.y + r.rotation.y * w * sign,
                          a.rotation.z + r.rotation.z * w * sign, a.rotation.w + r.rotation.w * w * sign};
            a.weight = 1;
        }
        Transform* part = r.part.get();
        if (!part) continue;
        part->setLocalPosition(a.position / a.weight);
        part->setLocalScale(a.scale / a.weight);
        // Normalized rather than divided by the weight: two rotations 90 degrees apart at 0.5 each
        // sum to a length of about 0.92, not 1.
        part->setLocalRotation(a.rotation.normalized());
    }
}

}  // namespace bl
