#pragma once
// Invariant checks in two tiers. Inside the engine an invariant is asserted; at the edges
// (files, the network, user input) nothing asserts: a fault there is one clear log line and the
// program goes on.
//
//   SR_ASSERT(condition)    cheap checks (an index in range, a pointer set). On in debug and
//                           ASan builds, and in a release build configured with
//                           -DSR_KEEP_ASSERTS=ON (release with asserts); off in a plain release.
//   SR_VALIDATE(condition)  expensive checks (a walk over a whole structure). On in debug and
//                           ASan builds only (SR_VALIDATE_INVARIANTS, set for Debug).
//
// A failed check prints the file, the line and the condition on stderr and aborts. When a tier
// is off its condition is still compiled (so it stays valid code and its names count as used)
// but never evaluated: it must have no effect the program relies on.

#include <cstdio>
#include <cstdlib>

namespace engine::detail {

[[noreturn]] inline void CheckFailed(const char* kind, const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: %s failed: %s\n", file, line, kind, condition);
  std::abort();
}

}  // namespace engine::detail

#if !defined(NDEBUG) || defined(SR_KEEP_ASSERTS)
#define SR_ASSERTS_ON 1
#define SR_ASSERT(condition) \
  ((condition) ? void(0) : ::engine::detail::CheckFailed("SR_ASSERT", #condition, __FILE__, __LINE__))
#else
#define SR_ASSERTS_ON 0
#define SR_ASSERT(condition) void(sizeof(!(condition)))
#endif

#if defined(SR_VALIDATE_INVARIANTS)
#define SR_VALIDATE_ON 1
#define SR_VALIDATE(condition) \
  ((condition) ? void(0) : ::engine::detail::CheckFailed("SR_VALIDATE", #condition, __FILE__, __LINE__))
#else
#define SR_VALIDATE_ON 0
#define SR_VALIDATE(condition) void(sizeof(!(condition)))
#endif
