/*
 * Plays one full-screen ad: Build lays out the creative, countdown and close control, and Update
 * then adds up the played time until the ad completes or is closed. Taps, completion and closing
 * go out through the listeners, and the view leaves its own removal to others. Build must come
 * first, because the duration and the listeners come from it.
 */
#include "sdk/ads/fullscreen_ad_view.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "sdk/ads/ad_ui.h"

namespace sdk {

namespace {
// Above every screen of the game and of the services.
constexpr int kSortingOrder = 32000;
const engine::Color kBackdrop = engine::Color::Hex(0x0B0F1A, 0.96f);
const engine::Color kCreative = engine::Color::Hex(0x2B7BD9);
const engine::Color kClose = engine::Color::Hex(0x000000, 0.6f);
}  // namespace

void FullscreenAdView::Build(Setup setup, Listeners listeners) {
  _setup = std::move(setup);
  _listeners = std::move(listeners);
  engine::Canvas* canvas = ui::MakeCanvas(transform(), "AdCanvas", kSortingOrder);
  engine::Transform& root = canvas->transform();

  engine::RectTransform* backdrop = ui::MakeRect(root, "Backdrop", {0, 0}, {1, 1}, {}, {});
  ui::FillImage(*backdrop, kBackdrop);

  engine::RectTransform* creative = ui::MakeRect(backdrop->transform(), "Creative", {0.08f, 0.2f}, {0.92f, 0.8f}, {}, {});
  _creative = ui::MakeButton(*creative, kCreative, "", 0);
  ui::MakeLabel(creative->transform(), _setup.ad.networkName + "\n" + _setup.ad.creativeId, 64);
  // Every tap is reported, and playback carries on; unlike closing, there is no guard against
  // repeats.
  _creative->onClick().Add(engine::Ref<engine::Object>(this), [this] {
    if (_listeners.clicked) _listeners.clicked();
  });

  engine::RectTransform* title = ui::MakeRect(root, "Title", {0, 1}, {1, 1}, {0, -260}, {0, 120});
  ui::MakeLabel(title->transform(), _setup.format == AdFormat::Rewarded ? "Rewarded video" : "Advertisement", 56);

  engine::RectTransform* countdown = ui::MakeRect(root, "Countdown", {0, 0}, {1, 0}, {0, 300}, {0, 120});
  _countdown = ui::MakeLabel(countdown->transform(), "", 52);

  engine::RectTransform* close = ui::MakeRect(root, "Close", {1, 1}, {1, 1}, {-130, -130}, {160, 160});
  _close = ui::MakeButton(*close, kClose, "X", 72);
  _close->onClick().Add(engine::Ref<engine::Object>(this), [this] {
    // The flag is set before the listener runs, so a second click cannot report another close. A
    // completed ad can still be closed.
    if (!closable() || _closed) return;
    // The object goes at the end of the frame; nothing may complete after the close.
    _closed = true;
    if (_listeners.closed) _listeners.closed();
  });
  // Sets the control's first state, so an ad that may be closed at once shows it before the first
  // Update.
  _close->gameObject().SetActive(closable());
  ShowCountdown();
}

void FullscreenAdView::Update() {
  const engine::Engine* e = engine();
  // Completion and closing both stop the clock, so completion is reported at most once and never
  // after a close.
  if (!e || _completed || _closed) return;
  // Unscaled time keeps the ad playing while the game's time scale is zero.
  _played += e->time().unscaledDeltaTime();
  // Must stay ahead of the completion branch: once the ad has completed, Update returns at the top
  // and could no longer reveal the control.
  if (_close && !_close->gameObject().activeSelf() && closable()) _close->gameObject().SetActive(true);
  if (_played >= _setup.duration) {
    // Set before the countdown is refreshed, because the final text depends on it, and before the
    // listener is called.
    _completed = true;
    ShowCountdown();
    if (_listeners.completed) _listeners.completed();
    return;
  }
  ShowCountdown();
}

float FullscreenAdView::remaining() const { return std::max(0.0f, _setup.duration - _played); }

std::string FullscreenAdView::countdownText() const {
  // Rounds up, so the count reaches 0 only when no time is left: a duration of 6 with 3.2 played
  // leaves 2.8 and shows 3.
  const int seconds = static_cast<int>(std::ceil(remaining()));
  if (_setup.format == AdFormat::Rewarded)
    return _completed ? "Reward earned" : "Reward in " + std::to_string(seconds) + " s";
  return _completed ? "" : "Ad ends in " + std::to_string(seconds) + " s";
}

void FullscreenAdView::ShowCountdown() {
  if (!_countdown) return;
  const std::string text = countdownText();
  // The text changes about once a second while this runs each frame, so the label is set only when
  // it differs.
  if (_countdown->text() != text) _countdown->SetText(text);
}

}  // namespace sdk
