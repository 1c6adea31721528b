/*
 * Checks the format of device ids and how one is kept in a file between runs. Loading returns a
 * valid stored id; otherwise it makes one from the supplied random bits and tries to store it. If
 * storing fails, the caller still gets a valid id, but the next call makes a new one. Tests pass
 * different counter starts to tell a stored id from a fresh one.
 */
#include "engine/device/device_id.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/log.h"
#include "tests/engine/device/scratch_folder.h"

namespace engine {
namespace {

using testing::FreshScratchFolder;
using testing::ReadFile;
using testing::WriteFile;

// A counter, so each test knows exactly which ids it will get.
RandomBits CountingBits(std::uint64_t start) {
  // The counter lives inside the returned function, so each call to CountingBits starts its own
  // sequence. Multiplying by an odd constant modulo 2^64 keeps different counts different.
  return [next = start]() mutable { return next++ * 0x9E3779B97F4A7C15ull; };
}

TEST(DeviceId, FormatsBitsAsAVersionFourUuid) {
  // The version digit is overwritten, so c becomes 4. The top two bits of the second half become
  // 10, so f (1111) turns into b (1011). All-zero input shows the same fixed bits as 4 and 8.
  EXPECT_EQ(MakeDeviceId(0x0123456789abcdefull, 0xfedcba9876543210ull), "01234567-89ab-4def-bedc-ba9876543210");
  EXPECT_EQ(MakeDeviceId(0, 0), "00000000-0000-4000-8000-000000000000");
  EXPECT_EQ(MakeDeviceId(~0ull, ~0ull), "ffffffff-ffff-4fff-bfff-ffffffffffff");
  RandomBits bits = SystemEntropy();
  std::set<std::string> seen;
  for (int i = 0; i < 64; ++i) {
    // Drawn in its own statement because C++ doesn't fix the order in which two calls in one
    // argument list run.
    std::uint64_t high = bits();
    std::string id = MakeDeviceId(high, bits());
    EXPECT_TRUE(IsDeviceId(id)) << id;
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 64u);
}

TEST(DeviceId, RecognisesOnlyWellFormedIds) {
  EXPECT_TRUE(IsDeviceId("01234567-89ab-4def-bedc-ba9876543210"));
  const char* rejected[] = {
      "",
      "01234567-89AB-4DEF-BEDC-BA9876543210",   // upper case
      "01234567-89ab-1def-bedc-ba9876543210",   // version 1
      "01234567-89ab-4def-7edc-ba9876543210",   // not the RFC 4122 variant
      "01234567089ab-4def-bedc-ba9876543210",   // dash missing
      "01234567-89ab-4def-bedc-ba987654321",    // short
      "01234567-89ab-4def-bedc-ba98765432100",  // long
      "0123456g-89ab-4def-bedc-ba9876543210",   // not hex
  };
  for (const char* text : rejected) EXPECT_FALSE(IsDeviceId(text)) << text;
}

TEST(DeviceId, IsMadeOnceAndReadBackOnLaterRuns) {
  std::filesystem::path file = FreshScratchFolder() / "nested" / "data" / "device-id";
  LogCapture capture;
  std::string first = LoadOrCreateDeviceId(file, CountingBits(1));
  EXPECT_TRUE(IsDeviceId(first));
  EXPECT_EQ(ReadFile(file), first + "\n");
  // A start of 100 would give another id, so getting the first one back shows that it came from
  // the file. The missing parent folders were created by the first call.
  EXPECT_EQ(LoadOrCreateDeviceId(file, CountingBits(100)), first);
  // No temporary file may stay behind beside the finished one.
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
  EXPECT_EQ(capture.Lines().size(), 0u) << capture.Joined();
}

TEST(DeviceId, ToleratesSurroundingWhitespaceInTheFile) {
  std::filesystem::path file = FreshScratchFolder() / "device-id";
  WriteFile(file, "  01234567-89ab-4def-bedc-ba9876543210\r\n\n");
  LogCapture capture;
  EXPECT_EQ(LoadOrCreateDeviceId(file, CountingBits(1)), "01234567-89ab-4def-bedc-ba9876543210");
  EXPECT_EQ(capture.Problems(), 0);
}

TEST(DeviceId, ADamagedFileIsReplacedWithOneLogLine) {
  // An empty file counts as damaged, unlike a missing one, which is filled without a log line. A
  // valid id followed by other words is refused too.
  const std::string damaged[] = {
      "",
      "garbage",
      "01234567-89ab-4def-bedc",
      "01234567-89AB-4DEF-BEDC-BA9876543210",
      std::string("\0\xff\x01\x02", 4),
      "01234567-89ab-4def-bedc-ba9876543210 trailing words",
      std::string(10000, 'a'),
  };
  std::filesystem::path file = FreshScratchFolder() / "device-id";
  for (const std::string& content : damaged) {
    WriteFile(file, content);
    // A new capture per round, so the count of 1 belongs to this content alone.
    LogCapture capture;
    std::string id = LoadOrCreateDeviceId(file, CountingBits(7));
    EXPECT_TRUE(IsDeviceId(id));
    EXPECT_EQ(ReadFile(file), id + "\n");
    EXPECT_EQ(capture.Problems(), 1) << content.substr(0, 40);
    EXPECT_TRUE(capture.Contains("damaged")) << capture.Joined();
    // The replacement must be readable again, or each run would get a new id.
    EXPECT_EQ(LoadOrCreateDeviceId(file, CountingBits(50)), id);
  }
}

TEST(DeviceId, AFileThatCannotBeReplacedGivesAnIdForThisRunOnly) {
  std::filesystem::path folder = FreshScratchFolder();
  // A folder where the file should be: unreadable as an id, and rename cannot replace it.
  std::filesystem::create_directories(folder / "device-id" / "inside");
  LogCapture capture;
  std::string first = LoadOrCreateDeviceId(folder / "device-id", CountingBits(1));
  std::string second = LoadOrCreateDeviceId(folder / "device-id", CountingBits(2));
  EXPECT_TRUE(IsDeviceId(first));
  // Nothing was stored, so the second call draws from its own counter and the ids differ.
  EXPECT_NE(first, second);
  EXPECT_EQ(capture.Problems(), 2) << capture.Joined();
  EXPECT_EQ(capture.Count("this run only"), 2) << capture.Joined();
}

TEST(DeviceId, AnUnwritableDataFolderGivesAnIdForThisRunOnly) {
  std::filesystem::path folder = FreshScratchFolder();
  WriteFile(folder / "not-a-folder", "a file where the data folder should be");
  LogCapture capture;
  // The parent path is a regular file, so the folder can't be created and the id has nowhere to
  // go.
  std::string id = LoadOrCreateDeviceId(folder / "not-a-folder" / "device-id", CountingBits(1));
  EXPECT_TRUE(IsDeviceId(id));
  EXPECT_EQ(capture.Problems(), 1) << capture.Joined();
  EXPECT_TRUE(capture.Contains("cannot store")) << capture.Joined();
}

}  // namespace
}  // namespace engine
