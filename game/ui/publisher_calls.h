#pragma once
// What the screens and the currency buttons ask of the publisher services, in one place. Every
// call goes through the OVMANAGER slot at the moment of use.
//
// Continuations are called exactly once in the normal flow: after the ad closes, or at once
// (inside the call) when no ad is shown, which is also what happens when the scene has no
// services root or no ads manager. A continuation belongs to the component that asked: it is
// dropped if that component is destroyed while the ad is on screen, so it never touches a
// dead screen.

#include <functional>
#include <memory>
#include <string>

namespace Orvane {

class OVBehaviour;

/// Asks for an interstitial (no delay, not forced); `then` runs once when control comes back.
void ShowInterstitialThen(OVBehaviour& caller, std::function<void()> then);
/// Asks for a rewarded video; `then` runs once with true only when the reward was earned
/// (false when no video could be shown).
void ShowRewardedThen(OVBehaviour& caller, std::function<void(bool)> then);
/// One ad request at a time for one button. The ad layer answers a request made while
/// another ad is pending at once, so without this a second tap during an ad would run the
/// button's action a second time (a second grant for one ad). Taps made while the request is
/// pending are ignored; the continuation frees the button again.
class AdRequestGuard {
 public:
  /// A request of this button waits for its continuation.
  bool pending() const { return *_pending; }
  /// ShowInterstitialThen, unless a request is pending (then nothing happens).
  void ShowInterstitialThen(OVBehaviour& caller, std::function<void()> then);
  /// ShowRewardedThen, unless a request is pending (then nothing happens).
  void ShowRewardedThen(OVBehaviour& caller, std::function<void(bool)> then);

 private:
  std::shared_ptr<bool> _pending = std::make_shared<bool>(false);
};

/// True while an interstitial or rewarded ad covers the screen.
bool IsFullScreenAdVisible();
/// Opens the services' settings panel (one warning line when there is none).
void ShowSettingsPanel();
/// Shows or hides the no-internet screen from the device's reachability.
void CheckInternet();
/// Brings the services' cross-promotion box into sight (as soon as its ad's video is ready)
/// or takes it out of sight; nothing happens when the services have none.
void ShowCrossPromotion(bool shown);
/// The text of localisation `key` in the player's language; `key` itself when there is no
/// translation (or no localisation service).
std::string Translate(const std::string& key);

}  // namespace Orvane
