// Every test program, and every game it starts, stays on loopback, plays silent and finds the
// shipped assets, run by ctest or by hand. ctest hands a discovered test only one environment
// entry, so the program sets its own defaults before main; a value already set wins.

#include <cstdlib>

namespace {

const bool kDefaultsSet = [] {
  ::setenv("SR_ASSETS", SR_SOURCE_DIR "/assets", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::setenv("SR_WEB_LOOPBACK_ONLY", "1", 0);
  return true;
}();

}  // namespace
