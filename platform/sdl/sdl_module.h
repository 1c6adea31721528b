#pragma once
// The window front-end as a module (sr_platform_sdl.so) that the program loads only when it
// opens a window, so that headless runs, tests and --help never map SDL, SDL_mixer, libepoxy or
// the desktop's display and sound libraries behind them. The module holds this folder's code
// and the renderer's (platform/gl) and nothing of the engine: it uses the program's one copy
// (the program exports its symbols), so the log, the registries and every other piece of
// shared state exist once. This header names no SDL type: the program is built without
// SDL's headers.
//
// Tests and benchmarks that drive SdlPlatform directly keep linking sr_platform_sdl.

#include <string>

#include "platform/front_end.h"
#include "platform/sdl/sdl_config.h"

namespace engine {
class Engine;
}  // namespace engine

namespace platform {

/// The module's file, found beside the program (engine/core/shared_module.h).
inline constexpr const char* kSdlModuleFile = "sr_platform_sdl.so";
/// Name of the module's one entry point, sr_open_window.
inline constexpr const char* kOpenWindowSymbol = "sr_open_window";

}  // namespace platform

/// SdlPlatform::Open behind the FrontEnd interface: a new window for `engine` (which must
/// outlive it), owned by the caller; null on failure with `error` and `noDisplay` set as Open
/// sets them.
extern "C" platform::FrontEnd* sr_open_window(engine::Engine& engine, const platform::SdlConfig& config,
                                               std::string& error, bool& noDisplay);

namespace platform {
using OpenWindowFunction = decltype(sr_open_window);
}  // namespace platform
