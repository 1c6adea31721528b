#pragma once
// NoInternetManager: a blocking screen shown while the device has no network at all. The
// home menu calls CheckInternet once per frame while no full-screen ad is visible, and the
// engine's reachability follows interface changes at the next question, so the screen follows
// airplane mode on the next frame. With ads switched off for the
// player (ADSSHOW 0) the game is playable offline and the screen stays hidden.

#include "engine/scene/ref.h"
#include "gameutils/root/base_manager.h"

namespace engine {
class ComponentRegistry;
class GameObject;
}  // namespace engine

namespace Orvane::GameUtils {

class NoInternetManager : public BaseManager {
 public:
  /// The root property this manager fills.
  ManagerSlot managerSlot() const override { return ManagerSlot::NoInternet; }
  /// The screen's root object.
  engine::Ref<engine::GameObject> canvas;

  /// Base step, then hides the screen.
  void Awake() override;
  /// Hides the screen when the engine reports any network; otherwise shows it exactly when
  /// ads are enabled for the player.
  void CheckInternet();
  /// The screen is on.
  bool IsShown() const;

  /// Makes the type loadable from data, with its fields.
  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace Orvane::GameUtils
