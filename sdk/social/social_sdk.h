#pragma once
// SocialSdk: the social SDK. It initialises for the game's application id, calling the
// completion handler once (whether it succeeded or not, like the real SDK), reports app
// activations, and tells the game through the hide handler when the application is hidden
// and shown again. The application id is never written to the log or the journal. Every
// call goes to the journal.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "sdk/attribution/standin_io.h"

namespace sdk {

struct SocialSettings {
  /// Whether initialisation succeeds for a non-empty id (a failing install for tests).
  bool initSucceeds = true;

  /// The section's members over the defaults; `source` names it in log lines.
  static SocialSettings FromJson(const nlohmann::json& section, std::string_view source);
};

class SocialSdk {
 public:
  using Journal = JournalWriter;

  /// Settings are copied and the writer kept (an empty writer journals nothing).
  SocialSdk(SocialSettings settings, Journal journal);

  /// Init has succeeded.
  bool IsInitialized() const { return _initialized; }
  /// Initialises for `appId`, then calls `onInitComplete` once. `onHideApp` is kept and
  /// called with false when the application is hidden and true when it is shown again.
  void Init(const std::string& appId, std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideApp);
  /// Reports an app activation; ignored (journaled) before initialisation.
  void ActivateApp();
  /// App activations reported since initialisation.
  int activationCount() const { return _activations; }
  /// The platform's notice that the application was hidden (false) or shown (true).
  void SetApplicationShown(bool shown);

 private:
  /// Hands one entry to the journal writer, when there is one.
  void Note(std::string_view operation, nlohmann::json arguments) const;
  SocialSettings _settings;
  Journal _journal;
  bool _initialized = false;
  int _activations = 0;
  std::function<void(bool)> _onHideApp;
};

}  // namespace sdk
