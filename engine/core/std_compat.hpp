#pragma once
// What the browser build's C++ library (Emscripten's libc++) lacks, in one place: <coroutine>
// (it only has <experimental/coroutine>), std::bit_cast, floating-point to_chars/from_chars and
// renameat2. Code uses the names below; on a full library they are the standard ones, so the
// two builds write the same bytes (saves travel between them).
#include <charconv>
#include <cstring>
#include <type_traits>

#if __has_include(<coroutine>)
#include <coroutine>
#else
// Clang finds the coroutine machinery in std; the experimental names are the same types.
// (The browser build silences clang's deprecation note for the experimental namespace.)
#include <experimental/coroutine>
namespace std {
using experimental::coroutine_handle;
using experimental::coroutine_traits;
using experimental::noop_coroutine;
using experimental::suspend_always;
using experimental::suspend_never;
}  // namespace std
#endif

#if defined(__EMSCRIPTEN__) || defined(KORVEX_FORCE_STD_FALLBACKS)
#define KORVEX_STD_FALLBACKS 1
#endif

namespace Engine::Compat {

/// Whether std::thread can start a thread: the browser build has no threads (no -pthread), and
/// constructing one there fails (a throw, so an abort with exceptions off).
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

/// std::bit_cast: the bits of `from` read as a To (same size, both trivially copyable).
template <class To, class From>
constexpr To BitCast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From));
  static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
  return __builtin_bit_cast(To, from);
}

/// std::to_chars(first, last, value): the shortest decimal text that reads back as `value`.
std::to_chars_result ToChars(char* first, char* last, float value);
/// std::from_chars for a double in the general format: no leading blanks or '+', no hex.
std::from_chars_result FromChars(const char* first, const char* last, double& value);
std::from_chars_result FromChars(const char* first, const char* last, float& value);
/// Whole numbers: the library has these everywhere.
template <class T>
requires std::is_integral_v<T> std::from_chars_result FromChars(const char* first, const char* last,
                                                                T& value) {
  return std::from_chars(first, last, value);
}

/// The same, by our own code on top of the C library; what the browser build uses. Built
/// everywhere so the native tests check them against the standard library.
namespace Fallback {
std::to_chars_result ToChars(char* first, char* last, float value);
std::from_chars_result FromChars(const char* first, const char* last, double& value);
std::from_chars_result FromChars(const char* first, const char* last, float& value);
}  // namespace Fallback

/// renameat2(..., RENAME_NOREPLACE): 0, or -1 with errno (EEXIST when `to` is there; EINVAL or
/// ENOSYS where the flag or the call does not exist, so the caller checks and renames itself).
int RenameNoReplace(const char* from, const char* to);

}  // namespace Engine::Compat
