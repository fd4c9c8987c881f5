#pragma once
// A test that cannot run for want of a tool, a window or a device skips on a developer's machine,
// but fails under CI (CI=true): scripts/install-deps installs all of them there, so such a skip
// is a missing install step that would silently drop the test's coverage.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace bl::test {

inline bool underCi() {
    const char* ci = std::getenv("CI");
    return ci && std::string_view(ci) == "true";
}

// Whether `tool` is a command on the PATH.
inline bool haveTool(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace bl::test

// Ends the test as skipped, or under CI as failed, saying what is missing.
#define SKIP_OR_FAIL_FOR_MISSING(why)                                                 \
    do {                                                                              \
        if (::bl::test::underCi()) GTEST_FAIL() << "missing under CI=true: " << why; \
        GTEST_SKIP() << why;                                                          \
    } while (0)
