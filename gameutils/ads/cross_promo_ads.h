#pragma once
// Ads: the publisher's own cross-promotion box. It fetches an ad (UtilsAds), plays the ad's
// video (a VideoPlayer) into `view`, shows the promoted game's name in `nameGame` and, when
// `button` (whose rectangle is the box) is tapped, reports the click and opens the ad's link
// through the engine's http(s)-only opener.
//
// Per ad: requested -> received (video preparing) -> shown (Show(), then Play() once the
// video is prepared: the box comes into sight and the display is reported) -> hidden (Hide()
// fetches the next ad). An ad that arrives while the box is in sight (hidden and shown again
// before the answer came) replaces the one replaying there as soon as its video is prepared.
// A failed fetch, an answer that is no ad, and a video that cannot be played all lead to a
// new fetch 5 s later on the game clock; one retry waits at a time, and a fetch made sooner
// (Hide()) cancels it, so retries never pile up while offline. Show() and Hide() are for
// scene controls and animations; nothing in the services calls them.
//
// Out of sight means the box's rectangle is moved far off screen (its transform's local
// position and its anchored position at x = -10000), so it neither draws nor takes taps.

#include <memory>
#include <optional>

#include "engine/routines/routine.h"
#include "engine/scene/ref.h"
#include "gameutils/ads/cross_promo_ad_json.h"
#include "gameutils/root/base_manager.h"

namespace engine {
class Button;
class ComponentRegistry;
class Image;
class Text;
class Texture;
class VideoPlayer;
}  // namespace engine

namespace Orvane::GameUtils {

class UtilsAds;

class Ads : public BaseManager {
 public:
  /// Seconds of game clock before a failed fetch is tried again.
  static constexpr float RETRY_SECONDS = 5;
  static constexpr float OUT_OF_SIGHT_X = -10000;

  // Scene references (set from data).
  engine::Ref<UtilsAds> utilsAds;
  engine::Ref<engine::VideoPlayer> videoPlayer;
  engine::Ref<engine::Image> view;
  engine::Ref<engine::Text> nameGame;
  engine::Ref<engine::Button> button;

  /// Found by the managers' creation step as the cross-promotion player (CROSSPROMO).
  ManagerSlot managerSlot() const override { return ManagerSlot::CrossPromo; }
  /// Base step, then moves the box out of sight.
  void Awake() override;
  /// Listens to the button, then fetches the first ad.
  void Start() override;
  /// Plays a shown ad once its video is prepared, then feeds the video's picture to `view`.
  void Update() override;

  /// The ad loaded; empty until one arrives.
  const std::optional<AdJson>& ad() const { return _ad; }
  /// Fetches an ad unless one is already on its way or waiting to be shown.
  void RequestAd();
  /// Asks for the box to be shown as soon as the video is prepared (only while ads are on).
  void Show();
  /// Out of sight; the next ad is fetched if the current one has been played.
  void Hide();
  /// Into sight, display reported, video started.
  void Play();

  /// Show() was asked and the box waits for its video to be prepared.
  bool willShow() const { return _willShow; }
  /// The next RequestAd() will fetch (no fetch in flight and no unplayed ad waiting).
  bool needRequesting() const { return _needRequesting; }

  static void Register(engine::ComponentRegistry& registry);

 private:
  void OnAdReceived(std::optional<AdJson> ad);
  void RetryLater();
  void CancelRetry();
  void OnTap();
  void MoveBox(float x);
  bool BoxInSight() const;
  void FeedView();

  std::optional<AdJson> _ad;
  bool _willShow = false;
  bool _needRequesting = true;
  engine::RoutineId _retry;  // the pending retry's delayed call, if any
  std::shared_ptr<engine::Texture> _viewTexture;
};

}  // namespace Orvane::GameUtils
