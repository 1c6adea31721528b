/*
 * Keeps one currency's balance on screen. Awake subscribes to the manager's change event, and a
 * change of the matching type then refreshes the plain label at once and starts a count on the
 * rich text label. Enabling the display triggers that same event instead of drawing directly. The
 * event carries just the type, so the handlers read the balance back from the manager, which must
 * have stored it before firing.
 */
#include "game/economy/currency_display.h"

#include <charconv>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/tween/grouped_number.h"
#include "engine/ui/number_format.h"

namespace Orvane {

namespace {

// A whole number with optional "," group separators ("1,234", "-5"); nothing else accepted.
std::optional<int> ParseGroupedInt(const std::string& text) {
  std::string digits;
  digits.reserve(text.size());
  for (char c : text)
    if (c != ',') digits.push_back(c);
  if (digits.empty()) return std::nullopt;
  int value = 0;
  const char* end = digits.data() + digits.size();
  auto [ptr, ec] = std::from_chars(digits.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

void CurrencyDisplay::Awake() {
  OVBehaviour::Awake();
  _currencyManager = CurrencyManager::Instance;
  if (!_currencyManager) {
    engine::log::Error("There is no Currency manager in this scene");
    // The early return leaves _listener at 0, which OnDestroy takes as nothing to remove.
    SetEnabled(false);
    return;
  }
  _listener = CurrencyManager::onCurrencyValueChange.Add(
      engine::Ref<engine::Object>(this), [this](CurrencyManager::CurrencyType ct) { OnCurrencyValueChange(ct); });
  if (currencyIcon) currencyIcon->SetSprite(_currencyManager->GetCurrencyIcon(currencyType));
}

void CurrencyDisplay::OnEnable() {
  // Adding 0 still fires the change event, which reaches this display through the subscription
  // made in Awake.
  if (_currencyManager) _currencyManager->AddCurrency(currencyType, 0);
}

void CurrencyDisplay::OnDestroy() {
  OVBehaviour::OnDestroy();
  // The listener captures a raw this, and the event is shared by the displays, so it must not keep
  // the entry once this one is gone.
  if (_listener) CurrencyManager::onCurrencyValueChange.Remove(_listener);
  _listener = 0;
}

void CurrencyDisplay::OnCurrencyValueChange(CurrencyManager::CurrencyType ct) {
  if (ct != currencyType) return;
  if (textDisplay) UpdateText();
  if (tmpDisplay) UpdateCounterText();
}

void CurrencyDisplay::UpdateText() {
  if (!textDisplay || !_currencyManager) return;
  textDisplay->SetText(engine::FormatNumber(_currencyManager->GetCurrency(currencyType), "0,0"));
}

void CurrencyDisplay::UpdateCounterText() {
  engine::Engine* e = engine();
  if (!tmpDisplay || !_currencyManager || !e) return;
  engine::Text* label = tmpDisplay.Get();
  // Stopped where it is, so the next count starts from the number on screen.
  e->tweens().KillTarget(label, false);
  const int target = _currencyManager->GetCurrency(currencyType);
  // Read after the running count is stopped. If a count from 100 to 150 is interrupted at 120 by a
  // new balance of 200, the next one runs from 120 to 200.
  const std::optional<int> shown = ParseGroupedInt(label->text());
  if (!shown) return;
  // The callback runs later, over timeAnimCounter seconds, so it holds a Ref and tests it at each
  // step in case the label has gone.
  engine::Ref<engine::Text> ref(label);
  e->tweens().Counter(
      ref, [ref](const std::string& text) { if (ref) ref->SetText(text); }, *shown, target, timeAnimCounter,
      [](int v) { return engine::FormatGroupedNumber(v, 1); });
}

engine::Transform& CurrencyDisplay::iconTransform() const {
  return currencyIcon ? currencyIcon->transform() : transform();
}

void CurrencyDisplay::Register(engine::ComponentRegistry& registry) {
  registry.Register<CurrencyDisplay>("CurrencyDisplay")
      .Field("currencyType", &CurrencyDisplay::currencyType)
      .Field("textDisplay", &CurrencyDisplay::textDisplay)
      .Field("tmpDisplay", &CurrencyDisplay::tmpDisplay)
      .Field("currencyIcon", &CurrencyDisplay::currencyIcon)
      .Field("timeAnimCounter", &CurrencyDisplay::timeAnimCounter);
}

}  // namespace Orvane
