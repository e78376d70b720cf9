#pragma once
// The standard coroutine library, or, where the standard library has it only as the experimental
// one (the browser build's toolchain, whose compiler also looks it up there), its names under std.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>

namespace std {
using experimental::coroutine_handle;
using experimental::suspend_always;
using experimental::suspend_never;
}  // namespace std
#endif
