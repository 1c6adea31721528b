/*
 * Hands the caller a raw owning pointer to a newly opened window front-end, or null on failure.
 */
#include "platform/sdl/sdl_module.h"

#include "platform/sdl/sdl_platform.h"

extern "C" platform::FrontEnd* sr_open_window(engine::Engine& engine, const platform::SdlConfig& config,
                                               std::string& error, bool& noDisplay) {
  return platform::SdlPlatform::Open(engine, config, error, noDisplay).release();
}
