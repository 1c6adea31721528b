#pragma once
// RatePrompt: the rating-prompt package. It shows a popup (drawn by the engine's UI from a
// prefab) asking the player to rate the game, with "Rate" and "Later". It decides on its own
// when the popup may appear:
//   - not before the `minLaunches`-th launch (it counts launches itself, one per instance);
//   - not again within `laterDays` days of "Later";
//   - never again once the player chose "Rate";
//   - not while it is already on screen.
// ForceShowPopup bypasses all of them. "Rate" opens the store page of the Android package
// through the engine's http(s)-only opener. Its state lives in the preference store under its
// own raw keys. Dates come from an injectable clock. Every call and answer goes to the journal.

#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "sdk/attribution/standin_io.h"

#include "engine/scene/ref.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace sdk {

struct RatePromptSettings {
  int minLaunches = 3;
  int laterDays = 7;
  /// Resource path of the popup; its buttons are "Panel/Rate" and "Panel/Later".
  std::string popupPrefab = "Prefabs/Services/RatePopup";
  /// The store page is this address followed by the percent-encoded package id.
  std::string storeAddress = "https://play.google.com/store/apps/details?id=";

  /// Members of the same names override the defaults; a member of the wrong type keeps the
  /// default with one log line naming `source`.
  static RatePromptSettings FromJson(const nlohmann::json& section, std::string_view source);
};

class RatePrompt {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;
  using Journal = JournalWriter;

  static constexpr const char* LAUNCHES_KEY = "SDK_RATE_LAUNCHES";
  static constexpr const char* RATED_KEY = "SDK_RATE_RATED";
  /// Unix seconds of the last "Later", as decimal text.
  static constexpr const char* LATER_KEY = "SDK_RATE_LATER_AT";

  /// Counts this launch. `engine` must outlive the prompt; `clock` defaults to the system's.
  RatePrompt(engine::Engine& engine, RatePromptSettings settings, Journal journal, Clock clock = {});
  ~RatePrompt();
  RatePrompt(const RatePrompt&) = delete;
  RatePrompt& operator=(const RatePrompt&) = delete;

  /// The store identifiers of the game (not retained beyond this object).
  void SetStoreIds(std::string iosAppId, std::string androidPackageId);
  /// Shows the popup when the display conditions allow it; true when it is now shown.
  bool ShowPopup();
  /// Shows the popup whatever the conditions (unless already shown).
  void ForceShowPopup();
  /// The popup is on screen.
  bool IsPopupShown() const;
  /// Why ShowPopup would refuse now; empty when it would show.
  std::string RefusalReason() const;

  /// The popup's answers (its buttons call them).
  /// "Rate": never asks again, opens the store page. "Later": holds the popup back.
  void Rate();
  void Later();

  /// Launches counted so far, this one included.
  int launchCount() const;
  /// The package id given by SetStoreIds ("" before).
  const std::string& androidPackageId() const { return _androidPackageId; }

 private:
  /// Hands one entry to the journal writer, when there is one.
  void Note(std::string_view operation, nlohmann::json arguments) const;
  void OpenPopup(bool forced);
  void ClosePopup();
  std::chrono::system_clock::time_point Now() const;

  engine::Engine& _engine;
  RatePromptSettings _settings;
  Journal _journal;
  Clock _clock;
  std::string _iosAppId;
  std::string _androidPackageId;
  engine::Ref<engine::GameObject> _popup;
  // Button listeners hold a weak copy: a popup outliving this object does nothing.
  std::shared_ptr<RatePrompt*> _self;
};

}  // namespace sdk
