#include "bases/ov_behaviour.h"

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace Orvane {

namespace {
// The one link to the services above this library (see services_link.h).
ServicesLink& Link() {
  static ServicesLink link;
  return link;
}
}  // namespace

void OVBehaviour::LinkServices(ServicesLink link) { Link() = std::move(link); }

OVLogCategories OVBehaviour::ActiveLogCategories() {
  const ServicesLink& link = Link();
  return link.activeLogs ? link.activeLogs() : OVLogCategories::None;
}

bool OVBehaviour::IsInit() { return GAME && DATAMANAGER && RESOURCESMANAGER && PLAYER && CAM; }

void OVBehaviour::Awake() {
  if (OVMANAGER) return;
  if (const ServicesLink& link = Link(); link.root) OVMANAGER = link.root();
}

void OVBehaviour::OnApplicationQuit() { isQuitting = true; }

void OVBehaviour::OnDestroy() {
  if (!isQuitting) OnDestroyNotQuitting();
}

void OVBehaviour::InvokeCallback(float delay, std::function<void()> lambda, bool unscaleTIme) {
  engine::Engine* e = engine();
  if (!e || !isActiveAndEnabled()) {
    engine::log::Warning(gameObject().name() + ": InvokeCallback on an inactive component is dropped");
    return;
  }
  e->routines().Delay(*this, delay, std::move(lambda), unscaleTIme);
}

// Outside a running scene there is no screen; the reference scale 1 keeps callers sane.
float OVBehaviour::ScreenScaleW() const {
  engine::Engine* e = engine();
  return e ? static_cast<float>(e->input().screenSize().width) / REFERENCE_WIDTH : 1.0f;
}

float OVBehaviour::ScreenScaleH() const {
  engine::Engine* e = engine();
  return e ? static_cast<float>(e->input().screenSize().height) / REFERENCE_HEIGHT : 1.0f;
}

void OVBehaviour::OpenKeyboard(std::function<void(const std::string&)> action, std::string text,
                               KeyboardType keyboardType, bool autocorrection, bool multiline, bool secure, bool alert,
                               std::string textPlaceholder, int characterLimit) {
  _keyboardAction = std::move(action);
  engine::Scene* s = scene();
  OnScreenKeyboard* keyboard = s ? s->FindFirst<OnScreenKeyboard>(true) : nullptr;
  _keyboard = keyboard ? keyboard->Open({std::move(text), keyboardType, autocorrection, multiline, secure, alert,
                                         std::move(textPlaceholder), characterLimit})
                       : nullptr;
  if (!_keyboard || !engine()) return;
  engine()->routines().Start(*this, WaitKeyboardDone(_keyboard));
}

// Each routine watches the prompt it was started for: a prompt opened meanwhile cancels the
// earlier one, whose routine then ends without calling anything.
engine::Routine OVBehaviour::WaitKeyboardDone(std::shared_ptr<KeyboardPrompt> prompt) {
  // The routine is owned by this component and dies with it, so `this` stays valid here.
  while (prompt->active()) co_await engine::WaitNextFrame{};
  if (prompt->status() == KeyboardStatus::Done && _keyboardAction) _keyboardAction(prompt->text());
}

}  // namespace Orvane
