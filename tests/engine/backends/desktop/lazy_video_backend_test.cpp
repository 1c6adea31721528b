/*
 * Checks a video backend that puts off loading its FFmpeg decoder module until a video is opened.
 * Opening hands back a stream either way: with the module it becomes Ready, without it the stream
 * is Failed at once and carries the reason. The last test takes the same failure through the
 * engine, from VideoPlayer to the log, and shows that time still advances afterwards.
 */
#include "engine/backends/desktop/lazy_video_backend.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/video/video_player.h"
#include "platform/headless/headless_platform.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

// Resolved against SR_SOURCE_DIR, which the build has to define.
std::filesystem::path Clip() { return std::filesystem::path(SR_SOURCE_DIR) / "tests/gameutils/crosspromo/clips/clip.mp4"; }

TEST(LazyVideoBackendTest, LoadsTheFfmpegModuleOnTheFirstVideoAndDecodesWithIt) {
  LazyVideoBackend backend;
  EXPECT_FALSE(backend.loaded());
  // The first pass loads the module; the second opens a video with it already loaded.
  for (int i = 0; i < 2; ++i) {
    auto stream = backend.Open({"clip.mp4", nullptr, Clip()}, {});
    stream->WaitUntilBuffered(10.0);
    ASSERT_EQ(stream->status(), VideoStreamStatus::Ready) << stream->error();
    EXPECT_EQ(stream->width(), 64);
    EXPECT_TRUE(backend.loaded());
  }
}

// A module that is missing, is no shared object, or lacks the factory: every video fails as an
// undecodable one would, saying why, and the module is not tried again.
TEST(LazyVideoBackendTest, WithoutAUsableModuleEveryVideoFailsAndSaysWhy) {
  testing::TempFolder folder;
  const auto text = folder / "sr_video_ffmpeg.so";
  // The temporary stream closes at the end of this statement, so the text is on disk before a load
  // is tried.
  std::ofstream(text) << "not a shared object";
  const struct {
    std::filesystem::path module;
    std::string reason;
  } cases[] = {
      {folder / "missing" / "sr_video_ffmpeg.so", "does not load"},
      {text, "does not load"},
      // A real shared object that is not the video module.
      {"libm.so.6", "has no sr_create_video_backend"},
  };
  for (const auto& c : cases) {
    LazyVideoBackend backend(c.module);
    // The second Open must give the same status and reason as the first, although the module has
    // already been refused.
    for (int i = 0; i < 2; ++i) {
      auto stream = backend.Open({"clip.mp4", nullptr, Clip()}, {});
      EXPECT_EQ(stream->status(), VideoStreamStatus::Failed);
      EXPECT_NE(stream->error().find("clip.mp4: no video decoder"), std::string::npos) << stream->error();
      EXPECT_NE(stream->error().find(c.reason), std::string::npos) << stream->error();
      EXPECT_TRUE(stream->finished());
      VideoFrame frame;
      EXPECT_FALSE(stream->TakeDueFrame(100.0, frame));
    }
    EXPECT_FALSE(backend.loaded());
  }
}

TEST(LazyVideoBackendTest, APlayerWithoutTheModuleFailsInOneLineAndTheGameGoesOn) {
  LogCapture log;
  Engine engine;
  engine.SetVideoBackend(std::make_unique<LazyVideoBackend>("/nonexistent/sr_video_ffmpeg.so"));
  platform::HeadlessPlatform platform(engine);
  auto* player = engine.scene().CreateGameObject("Video")->AddComponent<VideoPlayer>();
  player->SetUrl(Clip().string());
  player->Play();
  // Stops at the failure or after ten steps, so a player that does not fail ends in the assertion
  // below instead of hanging.
  for (int i = 0; i < 10 && !player->hasFailed(); ++i) platform.Step();
  ASSERT_TRUE(player->hasFailed());
  EXPECT_EQ(player->texture(), nullptr);
  EXPECT_EQ(log.Problems(), 1) << log.Joined();
  EXPECT_EQ(log.Count("clip.mp4: no video decoder (module /nonexistent/sr_video_ffmpeg.so does not load"), 1)
      << log.Joined();
  const double before = engine.time().time();
  platform.Step();
  EXPECT_GT(engine.time().time(), before);
}

}  // namespace
}  // namespace engine
