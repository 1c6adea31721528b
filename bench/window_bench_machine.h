#pragma once
// What the window benchmarks share: the machine they measure on (two cores, Mesa's rasteriser
// on two threads), the clocks they read and the percentiles they report.

#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace bench {

/// Seconds on `clock` (CLOCK_MONOTONIC, CLOCK_PROCESS_CPUTIME_ID, CLOCK_THREAD_CPUTIME_ID).
inline double ClockSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

/// Keeps this process (and what it starts) on two of its cores, like the machines the figures
/// are for, and gives Mesa's rasteriser two threads unless LP_NUM_THREADS says otherwise.
/// Call before the first GL context.
inline void KeepToTwoCores() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 2) {
    cpu_set_t two;
    CPU_ZERO(&two);
    for (int cpu = 0, kept = 0; cpu < CPU_SETSIZE && kept < 2; ++cpu)
      if (CPU_ISSET(cpu, &allowed)) CPU_SET(cpu, &two), ++kept;
    sched_setaffinity(0, sizeof two, &two);
  }
  setenv("LP_NUM_THREADS", "2", 0);
}

/// The SDL video driver the window will use: the one SDL_VIDEODRIVER chooses, else X11 when
/// DISPLAY names a server, else SDL's offscreen driver (which it then chooses).
inline const char* ChooseVideoDriver() {
  const char* display = std::getenv("DISPLAY");
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  if (chosen && *chosen) return chosen;
  if (display && *display) return "x11";
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  return "offscreen";
}

/// The value at share `p` (0..1) of `v` sorted, nearest rank; 0 for none.
inline double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  auto i = static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

}  // namespace bench
