#pragma once
// The coroutine library types: <coroutine>, or the older <experimental/coroutine> of the
// WebAssembly toolchain's libc++, whose clang runs C++20 coroutines with it all the same.

#if __has_include(<coroutine>)
#include <coroutine>
namespace bl::co {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace bl::co
#else
#include <experimental/coroutine>
namespace bl::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace bl::co
#endif
