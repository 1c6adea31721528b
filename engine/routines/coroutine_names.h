#pragma once
// The C++20 coroutine names, std::coroutine_handle, std::suspend_always and their kin. The
// browser build's C++ library (libc++ 14) still keeps them in <experimental/coroutine>, under
// std::experimental, where its compiler also looks for the coroutine traits; this brings them
// into std, so the routines read the same on every platform.

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>

namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
