// Coroutine: the C++20 coroutine library under its standard names. Some standard libraries
// the game builds with (the browser build's) still ship it only as <experimental/coroutine>;
// there its names are brought into std, where the compiler looks for them too.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>

namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
#endif
