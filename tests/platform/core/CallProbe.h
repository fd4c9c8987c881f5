/*
 * Gives tests a shared log to which probes on several objects append "name.call" strings, so a
 * test can check the order across objects or filter it for one name.
 */
#pragma once
// A component that records which lifecycle calls reached it, in order.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace bl::test {

struct CallLog {
    std::vector<std::string> calls;
    void add(const std::string& who, const std::string& what) { calls.push_back(who + "." + what); }
    // The calls of `who` only, without the name.
    std::vector<std::string> of(const std::string& who) const {
        std::vector<std::string> out;
        // The dot belongs to the prefix, so "a" does not pick up "ab.start", while "a.start" gives
        // "start".
        for (const auto& c : calls)
            if (c.rfind(who + ".", 0) == 0) out.push_back(c.substr(who.size() + 1));
        return out;
    }
};

class CallProbe : public Component {
public:
    CallProbe() = default;
    CallProbe(CallLog* log, std::string who) : log_(log), who_(std::move(who)) {}

    std::function<void()> onUpdate;

    void awake() override { rec("awake"); }
    void onEnable() override { rec("onEnable"); }
    void start() override { rec("start"); }
    void update() override {
        // Recorded before the hook runs, so calls the hook causes land after this update in the
        // log.
        rec("update");
        if (onUpdate) onUpdate();
    }
    void lateUpdate() override { rec("lateUpdate"); }
    void fixedUpdate() override { rec("fixedUpdate"); }
    void onDisable() override { rec("onDisable"); }
    void onDestroy() override { rec("onDestroy"); }

private:
    void rec(const char* what) {
        if (log_) log_->add(who_, what);
    }
    // Not owned: it must outlive the component. Null turns recording off.
    CallLog* log_ = nullptr;
    std::string who_;
};

}  // namespace bl::test
