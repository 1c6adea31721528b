/*
 * Plays short clips on a headless engine and judges the picture by the colour of its centre pixel.
 * The fixture's helpers alternate a wait for the decoder's queue with one platform step of fixed
 * length, so results follow simulated frames and not the speed of decoding. The clips show red,
 * then green, then blue, and the stepped durations are picked to land inside those stretches. Each
 * test begins with the ffmpeg skip check.
 */
#include "engine/video/video_player.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "platform/headless/headless_platform.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_backends.h"

namespace engine {
namespace {

constexpr double kFrameSeconds = 0.05;
// Ends a wait whose condition never comes true: 400 frames of 0.05 s are 20 simulated seconds.
constexpr int kMaxFrames = 400;

std::string ClipPath(const std::string& name) { return std::string(SR_SOURCE_DIR "/tests/gameutils/crosspromo/clips/") + name; }

enum class Shade { Red, Green, Blue, Other };

// Sorts the centre pixel into a shade with wide margins, so that small colour shifts from lossy
// video do not matter: (0.9, 0.1, 0.1) is Red, while (0.9, 0.5, 0.1) is Other because green is
// neither high nor low.
Shade ShadeAt(const Texture& t) {
  const Color c = t.GetPixel(t.width() / 2, t.height() / 2);
  const auto high = [](float v) { return v > 0.75f; };
  const auto low = [](float v) { return v < 0.25f; };
  if (high(c.r) && low(c.g) && low(c.b)) return Shade::Red;
  if (low(c.r) && high(c.g) && low(c.b)) return Shade::Green;
  if (low(c.r) && low(c.g) && high(c.b)) return Shade::Blue;
  return Shade::Other;
}

class VideoPlayerTest : public ::testing::Test {
 protected:
  // Puts the player on a game object of its own, so the reference holds only while that object
  // lives. Nothing is loaded yet: the test must call Prepare or Play.
  VideoPlayer& AddPlayer(const std::string& url, bool loop = false) {
    VideoPlayer* p = engine_.scene().CreateGameObject("Video")->AddComponent<VideoPlayer>();
    p->SetUrl(url);
    p->SetLooping(loop);
    return *p;
  }
  // Steps until `done`, letting the decoder fill its queue before each frame, so that the
  // picture due in the frame is always at hand.
  bool StepUntil(VideoPlayer& player, const std::function<bool()>& done) {
    // `done` is tested before each round, so a condition that already holds takes no step, and
    // once more after the loop, so one met by the last step still counts.
    for (int round = 0; round < kMaxFrames && !done(); ++round) {
      player.WaitUntilBuffered(1.0);
      platform_.Step();
    }
    return done();
  }
  void StepFor(VideoPlayer& player, double seconds) {
    // Adding 0.5 before the cast rounds to the nearest count: a quotient that floating point
    // leaves just under 8 still gives 8 steps, not 7.
    for (int i = 0; i < static_cast<int>(seconds / kFrameSeconds + 0.5); ++i) {
      player.WaitUntilBuffered(1.0);
      platform_.Step();
    }
  }

  // Declared first so that it exists before the engine is built and outlives it. The platform
  // refers to the engine and so comes after it.
  LogCapture log_;
  Engine engine_{engine::testing::WithTestBackends({})};
  platform::HeadlessPlatform platform_{engine_, {.frameSeconds = kFrameSeconds}};
};

TEST_F(VideoPlayerTest, PlaysLocalMp4AndWebmPictureByPictureInRealTime) {
  SR_SKIP_WITHOUT(ffmpeg);
  for (const char* clip : {"clip.mp4", "clip.webm"}) {
    VideoPlayer& player = AddPlayer(ClipPath(clip));
    player.Prepare();
    ASSERT_TRUE(StepUntil(player, [&] { return player.isPrepared(); })) << clip << " " << player.error();
    // Preparing alone shows nothing: the texture appears with Play, before any further step.
    EXPECT_EQ(player.texture(), nullptr);
    player.Play();
    ASSERT_NE(player.texture(), nullptr);
    // Held across the whole clip to check below that new pictures are written into this same
    // texture instead of replacing it.
    const std::shared_ptr<Texture> texture = player.texture();
    EXPECT_EQ(texture->width(), 64);
    EXPECT_EQ(texture->height(), 48);
    EXPECT_EQ(ShadeAt(*texture), Shade::Red) << clip;
    // A full-screen ad's time scale of 0 does not hold a video back.
    engine_.time().SetTimeScale(0);
    StepFor(player, 0.5);
    EXPECT_EQ(ShadeAt(*texture), Shade::Green) << clip;
    engine_.time().SetTimeScale(1);
    // With the 0.5 s above this makes 0.9 s, or 18 steps since Play.
    StepFor(player, 0.4);
    EXPECT_EQ(ShadeAt(*texture), Shade::Blue) << clip;
    EXPECT_EQ(player.texture(), texture);
    // The player does not loop, so it stops by itself at the end of the clip.
    ASSERT_TRUE(StepUntil(player, [&] { return !player.isPlaying(); })) << clip;
    EXPECT_EQ(ShadeAt(*texture), Shade::Blue) << "the last picture stays";
    EXPECT_LT(player.time(), 1.5);
  }
  EXPECT_EQ(log_.Problems(), 0) << log_.Joined();
}

// Drivers that run the clock ahead of real time wait on the engine between frames: an opening
// video is then prepared by the next frame, and a playing one has each frame's picture at hand.
TEST_F(VideoPlayerTest, TheEnginesWaitForOutsideWorkKeepsTheDecoderInStepWithAFastClock) {
  SR_SKIP_WITHOUT(ffmpeg);
  VideoPlayer& player = AddPlayer(ClipPath("clip.mp4"));
  player.Play();
  ASSERT_TRUE(player.isPreparing());
  // Waits through the engine, not through the player as the fixture's helpers do. A single wait
  // and a single step must be enough to finish preparing, hence no loop here.
  engine_.WaitForOutsideWork(10);
  platform_.Step();
  ASSERT_TRUE(player.isPrepared()) << player.error();
  ASSERT_NE(player.texture(), nullptr);
  EXPECT_EQ(ShadeAt(*player.texture()), Shade::Red);
  // Takes the same number of steps as StepFor, but the only wait before each is the engine's.
  const auto runFor = [&](double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrameSeconds + 0.5); ++i) {
      engine_.WaitForOutsideWork(10);
      platform_.Step();
    }
  };
  runFor(0.5);
  EXPECT_EQ(ShadeAt(*player.texture()), Shade::Green);
  runFor(0.4);
  EXPECT_EQ(ShadeAt(*player.texture()), Shade::Blue);
  EXPECT_EQ(log_.Problems(), 0) << log_.Joined();
}

TEST_F(VideoPlayerTest, LoopsBackToTheFirstPictureAndPauseHoldsIt) {
  SR_SKIP_WITHOUT(ffmpeg);
  VideoPlayer& player = AddPlayer("file://" + ClipPath("clip.mp4"), true);
  player.Play();  // prepares first
  ASSERT_TRUE(StepUntil(player, [&] { return player.isPlaying(); }));
  // 26 steps. Red can only mean a second pass, since a clip that had stopped at its end would
  // still show blue.
  StepFor(player, 1.3);
  ASSERT_NE(player.texture(), nullptr);
  EXPECT_EQ(ShadeAt(*player.texture()), Shade::Red);
  StepFor(player, 0.5);
  EXPECT_EQ(ShadeAt(*player.texture()), Shade::Green);
  player.Pause();
  // Compared for exact equality below: a paused clock must not creep by even a fraction of a
  // frame.
  const double held = player.time();
  StepFor(player, 1.0);
  EXPECT_EQ(player.time(), held);
  EXPECT_EQ(ShadeAt(*player.texture()), Shade::Green);
  StepFor(player, 3.0);
  EXPECT_TRUE(player.isPrepared());
}

TEST_F(VideoPlayerTest, BadAddressesAndFilesFailWithOneLine) {
  SR_SKIP_WITHOUT(ffmpeg);
  testing::TempFolder folder;
  const auto garbage = folder / "garbage.mp4";
  std::ofstream(garbage) << "this is not a video at all, only text pretending to be one";
  // Asserted because without the pipe the case below would meet a missing file and a different
  // message.
  ASSERT_EQ(::mkfifo((folder / "pipe.mp4").c_str(), 0600), 0);
  // `fragment` starts at the last part of the path where it can, because the folder in front of it
  // differs from run to run.
  const struct {
    std::string url;
    const char* fragment;
  } cases[] = {
      {garbage.string(), "garbage.mp4: not a playable video"},
      {(folder / "missing.webm").string(), "missing.webm: No such file or directory"},
      // Only a regular file is read: a pipe with no writer, an endless device or a terminal
      // would hold the decoding thread, and the game's quit with it.
      {(folder / "pipe.mp4").string(), "pipe.mp4: not a regular file"},
      {"/dev/zero", "zero: not a regular file"},
      {"file:///dev/tty", "tty: not a regular file"},
      {folder.path().string(), ": not a regular file"},
      {"ftp://example.com/clip.mp4", "is neither an http(s) address nor a file"},
      {"", "is neither an http(s) address nor a file"},
  };
  for (const auto& c : cases) {
    // The capture is shared by all cases. Players from earlier cases stay in the scene, so the
    // count of 1 below also shows that they do not report their failure again.
    log_.Clear();
    VideoPlayer& player = AddPlayer(c.url);
    player.Play();
    ASSERT_TRUE(StepUntil(player, [&] { return !player.error().empty(); })) << c.url;
    EXPECT_FALSE(player.isPrepared());
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.texture(), nullptr);
    // The two counts work together: one line holds the expected text, and no other problem was
    // logged beside it.
    EXPECT_EQ(log_.Count(c.fragment), 1) << log_.Joined();
    EXPECT_EQ(log_.Problems(), 1) << log_.Joined();
  }
}

TEST_F(VideoPlayerTest, ANewAddressForgetsTheVideoAndDestructionStopsTheDecoder) {
  SR_SKIP_WITHOUT(ffmpeg);
  VideoPlayer& player = AddPlayer(ClipPath("clip.webm"));
  player.Prepare();
  ASSERT_TRUE(StepUntil(player, [&] { return player.isPrepared(); }));
  player.SetUrl(ClipPath("clip.mp4"));
  // A new address drops the prepared video and does not start on the next one; that takes another
  // Prepare.
  EXPECT_FALSE(player.isPrepared());
  EXPECT_FALSE(player.isPreparing());
  player.Prepare();
  // Destroyed while its decoder is busy: nothing is left running.
  engine_.scene().DestroyImmediate(&player.gameObject());
  platform_.Step();
}

}  // namespace
}  // namespace engine
