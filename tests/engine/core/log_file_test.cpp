/*
 * Checks the log sink that writes to a file in the data folder. OpenLogFileIn creates missing
 * folders, moves a file that has grown past the limit to the older name, and otherwise appends to
 * it; on failure it returns null and logs one problem. The sink is destroyed before a test reads
 * the file or opens it again.
 */
#include "engine/core/log_file.h"

#include <gtest/gtest.h>

#include "tests/engine/device/scratch_folder.h"

namespace engine {
namespace {

using testing::FreshScratchFolder;
using testing::ReadFile;
using testing::WriteFile;

// The product's log file name; the engine knows none of its own.
constexpr const char* kLogName = "a-game.log";
constexpr const char* kOlderLogName = "a-game.log.1";

// Lines reach the file only through the log itself, as they do in the game.
void LogThrough(FileLogSink& sink, std::string_view line) {
  LogCapture quiet;
  log::AddSink(&sink);
  log::Info(line);
  // The log was given a plain pointer and the caller owns the sink, so it must be taken out before
  // the caller destroys it.
  log::RemoveSink(&sink);
}

TEST(LogFile, OpensInTheDataFolderAndAppendsAcrossRuns) {
  std::filesystem::path folder = FreshScratchFolder() / "not" / "made" / "yet";
  {
    // The block stands for one run: leaving it destroys the sink, so the next one opens a file
    // that is already there.
    std::unique_ptr<FileLogSink> sink = OpenLogFileIn(folder, kLogName);
    ASSERT_NE(sink, nullptr);
    LogThrough(*sink, "first run");
  }
  {
    std::unique_ptr<FileLogSink> sink = OpenLogFileIn(folder, kLogName);
    ASSERT_NE(sink, nullptr);
    LogThrough(*sink, "second run");
  }
  EXPECT_EQ(ReadFile(folder / kLogName), "[info] first run\n[info] second run\n");
  EXPECT_FALSE(std::filesystem::exists(folder / kOlderLogName));
}

TEST(LogFile, RotatesOnlyAFileLargerThanTheLimit) {
  struct Case {
    std::size_t existingBytes;
    bool rotated;
  };
  // A file of exactly 100 bytes is at the limit and stays; 101 bytes is the first size that
  // rotates.
  for (Case c : {Case{100, false}, Case{101, true}, Case{5000, true}}) {
    std::filesystem::path folder = FreshScratchFolder();
    std::string old(c.existingBytes, 'x');
    WriteFile(folder / kLogName, old);
    // Rotation has to replace this older file, and without rotation it must stay untouched.
    WriteFile(folder / kOlderLogName, "older still");
    {
      std::unique_ptr<FileLogSink> sink = OpenLogFileIn(folder, kLogName, 100);
      ASSERT_NE(sink, nullptr);
      LogThrough(*sink, "new");
    }
    std::string current = ReadFile(folder / kLogName);
    std::string previous = ReadFile(folder / kOlderLogName);
    EXPECT_EQ(current, c.rotated ? "[info] new\n" : old + "[info] new\n") << c.existingBytes;
    EXPECT_EQ(previous, c.rotated ? old : "older still") << c.existingBytes;
  }
}

TEST(LogFile, AFolderThatCannotHoldTheFileGivesNullAndOneLine) {
  std::filesystem::path folder = FreshScratchFolder();
  // A plain file at the folder's path means that no folder can be made there.
  WriteFile(folder / "occupied", "a file where the data folder should be");
  LogCapture capture;
  EXPECT_EQ(OpenLogFileIn(folder / "occupied", kLogName), nullptr);
  EXPECT_EQ(capture.Problems(), 1) << capture.Joined();
  EXPECT_TRUE(capture.Contains("cannot open")) << capture.Joined();
}

}  // namespace
}  // namespace engine
