// The trace on disk while the run is still going: what a crash or a kill would leave behind.

#include "app/trace_writer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/engine.h"
#include "platform/headless/headless_platform.h"
#include "tests/support/temp_folder.h"

namespace app {
namespace {

int LinesOnDisk(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  int lines = 0;
  while (std::getline(in, line)) ++lines;
  return lines;
}

TEST(TraceWriter, EveryLineIsOnDiskBeforeTheRunEnds) {
  engine::testing::TempFolder folder;
  const std::filesystem::path file = folder / "trace.jsonl";
  engine::Engine engine;
  platform::HeadlessPlatform headless(engine, {.frameSeconds = 0.05});
  TraceWriter trace(file.string());
  ASSERT_TRUE(trace.ok());
  for (int frame = 0; frame < 10; ++frame) {
    headless.Step();
    trace.AfterFrame(engine);
  }
  // 0.5 s of frames: the first frame's line and one at each 0.1 s, read while the writer is
  // still open.
  EXPECT_EQ(LinesOnDisk(file), 6);
}

}  // namespace
}  // namespace app
