/*
 * Registers a loader that turns JSON text into an AnimatorController; a failed parse or build
 * yields null with the reason in `error`.
 */
#include "engine/animation/animation_assets.h"

#include "engine/animation/animator_controller.h"
#include "engine/resources/resources.h"

namespace engine {

void RegisterAnimationLoaders(Resources& resources) {
  resources.RegisterLoader<AnimatorController>(
      "AnimatorController", {".json"},
      [](const AssetFile& file, Resources&, std::string& error) -> std::shared_ptr<AnimatorController> {
        // The false argument turns off exceptions, so malformed text yields a discarded value
        // instead of throwing.
        nlohmann::json json = nlohmann::json::parse(file.bytes, nullptr, false);
        if (json.is_discarded()) return error = "not valid JSON", nullptr;
        auto controller = AnimatorController::FromJson(json, file.filePath);
        if (!controller) error = "not a valid animator controller (see the line above)";
        return controller;
      });
}

}  // namespace engine
