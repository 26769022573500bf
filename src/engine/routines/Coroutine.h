#pragma once

// The coroutine types the routines are built on, as engine::co. They are the standard library's; a C++
// library that still keeps them under std::experimental only (the browser build's) gives those, which
// the compiler then uses in the same way.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::co
#else
#include <experimental/coroutine>
namespace engine::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::co
#endif
