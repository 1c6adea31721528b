/*
 * Turns each phase of a run into one call of SwitchTo, which first switches the previous camera
 * off through CamInit and then the target on, recording it in _switchedOnLast. The shop view and
 * the shake stay outside this path: they change only a priority and a noise gain.
 */
#include "game/player/cam.h"

#include "engine/core/log.h"
#include "engine/resources/field_registry.h"
#include "engine/scene/game_object.h"

namespace Orvane {

void Cam::Awake() {
  OVBehaviour::Awake();
  SetCam(this);
  _cmGameShake = CMGame;
}

engine::VirtualCamera* Cam::GetCurrentVirtualCamera() const {
  return _cameraBrain ? _cameraBrain->liveCamera() : nullptr;
}

void Cam::SwitchOff(engine::VirtualCamera* camera) {
  if (camera) camera->gameObject().SetActive(false);
}

void Cam::CamInit() {
  engine::VirtualCamera* live = GetCurrentVirtualCamera();
  if (live != CMShop.Get()) SwitchOff(live);
  // While the shop camera is live, the phase camera waiting beneath it is found only through this
  // record.
  if (_switchedOnLast.Get() != CMShop.Get()) SwitchOff(_switchedOnLast.Get());
}

void Cam::SwitchTo(engine::VirtualCamera* target) {
  CamInit();
  if (!target) {
    engine::log::Error(gameObject().name() + ": a phase camera is not set");
    return;
  }
  // Switching on comes after CamInit, so a switch to the camera that is already live turns it off
  // and on again and leaves it on.
  target->gameObject().SetActive(true);
  _switchedOnLast = target;
}

void Cam::CamInGame() { SwitchTo(CMGame.Get()); }
void Cam::CamCutToGame() {
  CamInGame();
  if (_cameraBrain) _cameraBrain->Cut();
}
void Cam::CamInGameSpeed() { SwitchTo(CMGameSpeed.Get()); }
void Cam::CamInEnding() { SwitchTo(CMEnding.Get()); }
void Cam::CamInWin() { SwitchTo(CMWin.Get()); }

void Cam::CamInShop(bool isInShop) {
  if (CMShop) CMShop->SetPriority(isInShop ? SHOP_PRIORITY_OPEN : SHOP_PRIORITY_CLOSED);
}

void Cam::CamShake(float amplitude, float delay) {
  if (!_cmGameShake) return;
  _cmGameShake->SetNoiseAmplitudeGain(amplitude);
  InvokeCallback(
      delay,
      [this] {
        // The camera can be destroyed during the delay, so the handle is tested again.
        if (_cmGameShake) _cmGameShake->SetNoiseAmplitudeGain(0);
      },
      false);
}

void Cam::Register(engine::ComponentRegistry& registry) {
  registry.Register<Cam>("Cam")
      .Field("_cameraBrain", &Cam::_cameraBrain)
      .Field("CMGame", &Cam::CMGame)
      .Field("CMGameSpeed", &Cam::CMGameSpeed)
      .Field("CMEnding", &Cam::CMEnding)
      .Field("CMWin", &Cam::CMWin)
      .Field("CMShop", &Cam::CMShop);
}

}  // namespace Orvane
