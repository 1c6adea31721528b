/*
 * Adapts an opened SdlPlatform to the WindowFrontEnd interface and hands it out through a
 * C-linkage function, whose unmangled name can be looked up at run time.
 */
#include "platform/sdl/sdl_module.h"

#include <memory>
#include <utility>

namespace platform {
namespace {

class SdlFrontEnd final : public WindowFrontEnd {
 public:
  explicit SdlFrontEnd(std::unique_ptr<SdlPlatform> platform) : platform_(std::move(platform)) {}
  int Run(const RunLimits& limits) override { return platform_->Run(limits); }

 private:
  std::unique_ptr<SdlPlatform> platform_;
};

}  // namespace
}  // namespace platform

extern "C" platform::WindowFrontEnd* sr_open_window(engine::Engine& engine, const platform::SdlConfig& config,
                                                     std::string& error, bool& noDisplay) {
  auto window = platform::SdlPlatform::Open(engine, config, error, noDisplay);
  // The caller's delete goes through the virtual destructor and destroys the platform too.
  return window ? new platform::SdlFrontEnd(std::move(window)) : nullptr;
}
