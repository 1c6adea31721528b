#pragma once
// FullScreenAdState: what the analytics session asks the ad manager once per frame, to tell
// frames spent under a full-screen ad from the others. The ad manager (in the root's Ads
// slot) implements it; the analytics manager finds it there at its start.

namespace Orvane::GameUtils {

class FullScreenAdState {
 public:
  virtual ~FullScreenAdState() = default;
  /// An interstitial or a rewarded video is on screen now.
  virtual bool IsFullScreenAdVisible() const = 0;
};

}  // namespace Orvane::GameUtils
