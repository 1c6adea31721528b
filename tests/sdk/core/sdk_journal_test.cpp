// The SDK journal: one JSON line per call with game time, SDK, operation and arguments,
// several writers in one file, masked secrets, and runs that keep nothing on disk.

#include "sdk/core/sdk_journal.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_backends.h"

namespace sdk {
namespace {

using Json = nlohmann::json;

// A blank or half-written line makes Json::parse throw and fails the calling test. A file that
// does not exist gives an empty list, since the first getline already fails.
std::vector<Json> ReadLines(const std::filesystem::path& file) {
  std::vector<Json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
  return lines;
}

TEST(SdkJournal, EveryCallIsOneLineStampedWithGameTime) {
  engine::testing::TempFolder folder;
  engine::Engine engine(engine::testing::WithTestBackends(engine::EngineConfig{.seed = 1, .dataFolder = folder.path()}));
  {
    // Two writers are open on the same file at once. The inner scope closes both before the file
    // is read back, so the checks below do not depend on when a line reaches the disk.
    SdkJournal ads(engine);
    SdkJournal rating(engine);
    ads.Write("ads", "Initialize", {{"sdkKey", SdkJournal::Mask("abcdef")}, {"userId", ""}});
    // At half scale the one-second tick moves game time by 0.5, the stamp expected on the "Show"
    // line.
    engine.time().SetTimeScale(0.5f);
    engine.Tick(1.0);
    rating.Write("rating", "Show", {{"force", false}});
    ads.Write("ads", "OnInterstitialDisplayed");
    // "caf\xC3" ends with the first byte of a two-byte UTF-8 sequence. A strict JSON dump throws
    // on that; the journal must write U+FFFD in its place and keep the line.
    ads.Write("ads", "OnAdRevenuePaid", {{"revenue", 0.0125}, {"network", "caf\xC3"}});
    // The count belongs to the writer, not the file: three lines from `ads` here, four in the file
    // with the one from `rating`.
    EXPECT_EQ(ads.lineCount(), 3);
  }
  std::ifstream raw(folder / SdkJournal::FILE_NAME);
  std::string first;
  std::getline(raw, first);
  // Compared as raw text because a parsed object sorts its keys and would hide the order in which
  // the members are written.
  EXPECT_EQ(first, R"({"time":0.0,"sdk":"ads","operation":"Initialize","arguments":{"sdkKey":"<set>","userId":""}})");
  const auto lines = ReadLines(folder / SdkJournal::FILE_NAME);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_DOUBLE_EQ(lines[1]["time"].get<double>(), 0.5);
  EXPECT_EQ(lines[1]["sdk"], "rating");
  EXPECT_EQ(lines[2]["arguments"], Json::object());
  EXPECT_EQ(lines[3]["arguments"]["revenue"], 0.0125);
  EXPECT_EQ(lines[3]["arguments"]["network"], "caf\xEF\xBF\xBD") << "broken text is replaced, not fatal";
}

TEST(SdkJournal, ALaterRunAppendsAndAnEmptyFolderWritesNothing) {
  engine::testing::TempFolder folder;
  // The engine and the journal are both gone at the end of each pass, so the second pass must
  // append to a file it finds: one line plus one gives two.
  for (int run = 0; run < 2; ++run) {
    engine::Engine engine(engine::testing::WithTestBackends(engine::EngineConfig{.seed = 1, .dataFolder = folder.path()}));
    SdkJournal(engine).Write("social", "Init", {{"run", run}});
  }
  EXPECT_EQ(ReadLines(folder / SdkJournal::FILE_NAME).size(), 2u);

  // Without a data folder the journal accepts the call but counts no line and has no path.
  engine::Engine memoryOnly({.seed = 1});
  SdkJournal journal(memoryOnly);
  journal.Write("haptics", "Play");
  EXPECT_EQ(journal.lineCount(), 0);
  EXPECT_TRUE(journal.path().empty());
}

TEST(SdkJournal, AJournalGrownPastItsLimitIsMovedAsideWhenTheNextRunOpensIt) {
  engine::testing::TempFolder folder;
  engine::Engine engine({.seed = 1, .dataFolder = folder.path()});
  const std::filesystem::path current = folder / SdkJournal::FILE_NAME;
  const std::filesystem::path older = folder / (std::string(SdkJournal::FILE_NAME) + ".1");
  for (int run = 0; run < 3; ++run) {
    // The limit is applied on opening, not while writing. A line here takes about 87 bytes with
    // its newline, so the third one passes 200, yet the four lines of a run stay together. Run 1
    // moves run 0 aside, then run 2 moves run 1 over it.
    SdkJournal journal(folder.path(), engine.time(), /*rotateAboveBytes=*/200);
    for (int call = 0; call < 4; ++call) journal.Write("ads", "ShowInterstitial", {{"run", run}, {"call", call}});
  }
  // Each run writes four lines (more than 200 bytes): the next run starts a fresh file and
  // keeps the one before as .1, so the folder never holds more than two runs of journal.
  const std::vector<Json> lines = ReadLines(current);
  // Stops the test before front() is called on an empty list.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines.front()["arguments"]["run"], 2);
  ASSERT_EQ(ReadLines(older).size(), 4u);
  EXPECT_EQ(ReadLines(older).front()["arguments"]["run"], 1);
}

TEST(SdkJournal, SecretsAreNeverWrittenAsTheyAre) {
  // The mask tells only whether a value was given; neither its text nor its length shows.
  EXPECT_EQ(SdkJournal::Mask(""), "<empty>");
  EXPECT_EQ(SdkJournal::Mask("q7x2mk4v9tzs"), "<set>");
}

}  // namespace
}  // namespace sdk
