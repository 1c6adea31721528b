/*
 * Covers the backends an engine falls back on when it is given none. Each kind of service is asked
 * once and must refuse through its normal interface: default facts, a false return, a failed
 * request or a failed stream. Web refusals are delivered by Engine::Tick, so that test must tick
 * before it looks at the result.
 */
#include "engine/backends/refusing_backends.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/video/video_player.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

// An engine given no backends runs on the refusing ones: it keeps nothing, reaches nothing
// and says so in the same terms as a real backend that failed.
TEST(RefusingBackends, AnEngineWithoutBackendsKeepsNothingAndReachesNothing) {
  testing::TempFolder folder;
  Engine engine({.seed = 1, .dataFolder = folder.path()});
  EXPECT_FALSE(engine.prefs().persistent());
  EXPECT_FALSE(engine.reachability().IsReachable());
  const SystemFacts facts = engine.deviceProbe().Read();
  // Compared with a default SystemFacts, so the test does not depend on what the default model is.
  EXPECT_EQ(facts.model, SystemFacts{}.model);
  EXPECT_EQ(facts.processorCount, 0);

  LogCapture log;
  EXPECT_FALSE(engine.urlOpener().Open("https://example.com/"));
  EXPECT_EQ(log.Problems(), 1);
}

TEST(RefusingBackends, ARequestFailsAtTheNextTickAndACancelledOneIsNeverReported) {
  Engine engine;
  int calls = 0;
  WebResult seen;
  WebRequest failed = engine.web().Get("http://127.0.0.1:9/", [&](const WebResult& r) {
    ++calls;
    seen = r;
  });
  WebRequest cancelled = engine.web().Get("http://127.0.0.1:9/other", [&](const WebResult&) { ++calls; });
  // Cancelled before the tick that would deliver its failure.
  engine.web().Cancel(cancelled);
  EXPECT_FALSE(failed.done());  // never reported from inside Send
  LogCapture log;
  engine.Tick(1.0 / 60);
  // Both callbacks raise the same counter, so a report for the cancelled request would make this
  // 2.
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(failed.done());
  EXPECT_FALSE(failed.succeeded());
  EXPECT_EQ(seen.status, 0);
  EXPECT_EQ(seen.error, "refused: this build has no web backend");
  EXPECT_EQ(engine.web().inFlight(), 0u);
  EXPECT_EQ(log.Problems(), 1);
}

TEST(RefusingBackends, AVideoFailsToOpenWithItsName) {
  RefusingVideoBackend backend;
  // Neither bytes nor a file is given; the name alone must reach the error text.
  auto stream = backend.Open({.name = "promo.mp4", .bytes = nullptr, .file = {}}, {});
  EXPECT_EQ(stream->status(), VideoStreamStatus::Failed);
  EXPECT_EQ(stream->error(), "promo.mp4: this build has no video decoder");
  EXPECT_TRUE(stream->finished());
}

}  // namespace
}  // namespace engine
