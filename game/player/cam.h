#pragma once
// Cam: the camera director (registered as CAM). It picks the view of each phase of a run by
// switching virtual cameras on and off (riding, speed boost, final jump, win), raises the shop
// camera's priority while the shop is open, and shakes the riding view on impacts.
//
// Entering Home rebuilds the level: the view cuts to the riding camera at the start rather than
// sweeping back along the track from the deck chair or the crash.
//
// Switching turns off the phase camera that is live and turns on the target, so the phase
// cameras are on one at a time. The shop camera stays on throughout and takes over through its
// priority alone (20 open, 2 closed; the phase cameras' priorities lie between), so a switch
// never turns it off, even while it is the live one. Two switches within one frame (before the
// brain has picked a new live camera) still leave only the last target on: the camera this
// director switched on last is turned off too.

#include "bases/ov_behaviour.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/scene/ref.h"

namespace engine {
class ComponentRegistry;
}

namespace Orvane {

class Cam : public OVBehaviour {
 public:
  static constexpr int SHOP_PRIORITY_OPEN = 20;
  static constexpr int SHOP_PRIORITY_CLOSED = 2;

  // Set in data.
  engine::Ref<engine::CameraBrain> _cameraBrain;
  engine::Ref<engine::VirtualCamera> CMGame;
  engine::Ref<engine::VirtualCamera> CMGameSpeed;
  engine::Ref<engine::VirtualCamera> CMEnding;
  engine::Ref<engine::VirtualCamera> CMWin;
  engine::Ref<engine::VirtualCamera> CMShop;

  /// Switches off the live phase camera (and the one switched on last).
  void CamInit();
  void CamInGame();
  void CamInGameSpeed();
  void CamInEnding();
  void CamInWin();
  /// CamInGame shown at once, without a blend or damping: for the rebuilt level, whose player
  /// is back at the start, far from where the camera looked (a sweep would cross the track).
  void CamCutToGame();
  /// Shop camera priority 20 when `isInShop`, else 2; switches nothing on or off.
  void CamInShop(bool isInShop);
  /// Riding-view shake of gain `amplitude` for `delay` seconds of game time.
  void CamShake(float amplitude, float delay);
  /// The live virtual camera as the brain reports it, or null.
  engine::VirtualCamera* GetCurrentVirtualCamera() const;
  /// The noise stage of CMGame (the riding camera itself carries the gain).
  engine::VirtualCamera* CMGameShake() const { return _cmGameShake.Get(); }

  /// Base creation step, registration as CAM, then the noise stage lookup.
  void Awake() override;

  static void Register(engine::ComponentRegistry& registry);

 private:
  void SwitchTo(engine::VirtualCamera* target);
  static void SwitchOff(engine::VirtualCamera* camera);

  engine::Ref<engine::VirtualCamera> _cmGameShake;
  engine::Ref<engine::VirtualCamera> _switchedOnLast;
};

}  // namespace Orvane
