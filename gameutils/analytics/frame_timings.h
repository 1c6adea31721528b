#pragma once
// FrameTimings: the real-time frame accumulators of the analytics session. The first
// LOAD_FRAMES frames of the run measure the load time; every later frame counts towards the
// frame rate with or without a visible full-screen ad. Nothing is ever reset: the figures
// describe the whole application run, not one session. Per frame it adds one duration and
// one counter.

namespace Orvane::GameUtils {

class FrameTimings {
 public:
  static constexpr int LOAD_FRAMES = 10;

  /// Counts one frame of `realSeconds`; `fullScreenAdVisible` while an interstitial or a
  /// rewarded video is on screen.
  void AddFrame(float realSeconds, bool fullScreenAdVisible) {
    if (loadFrames_ < LOAD_FRAMES) {
      loadSeconds_ += realSeconds;
      ++loadFrames_;
    } else if (fullScreenAdVisible) {
      adsSeconds_ += realSeconds;
      ++adsFrames_;
    } else {
      noAdsSeconds_ += realSeconds;
      ++noAdsFrames_;
    }
  }

  /// Seconds, rounded half to even.
  int LoadSeconds() const { return RoundHalfEven(loadSeconds_); }
  int NoAdsSeconds() const { return RoundHalfEven(noAdsSeconds_); }
  int AdsSeconds() const { return RoundHalfEven(adsSeconds_); }
  /// Frames per second over the measured frames (single precision, rounded half to even;
  /// 0 without frames or time).
  int Fps() const { return Rate(noAdsFrames_ + adsFrames_, noAdsSeconds_ + adsSeconds_); }
  int FpsNoAds() const { return Rate(noAdsFrames_, noAdsSeconds_); }
  int FpsAds() const { return Rate(adsFrames_, adsSeconds_); }

  /// Frames counted into the load time (at most LOAD_FRAMES) / into the frame rates.
  int loadFrames() const { return loadFrames_; }
  int measuredFrames() const { return noAdsFrames_ + adsFrames_; }

  /// Nearest integer, halves to the even neighbour; 0 for NaN and infinities.
  static int RoundHalfEven(float value);

 private:
  static int Rate(int frames, float seconds);

  float loadSeconds_ = 0;
  int loadFrames_ = 0;
  float noAdsSeconds_ = 0;
  int noAdsFrames_ = 0;
  float adsSeconds_ = 0;
  int adsFrames_ = 0;
};

}  // namespace Orvane::GameUtils
