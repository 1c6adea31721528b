// Storage that fails under the store: read-only media and write-protected files are read and
// never written, a disk filled by the store's own WAL keeps taking commits, and a WAL that
// SQLite would drop in silence is reported and kept aside.

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "engine/core/log.h"
#include "engine/backends/desktop/desktop_backends.h"
#include "engine/backends/desktop/sqlite_files.h"
#include "tests/engine/prefs/prefs_fixture.h"
#include "tests/support/small_filesystem.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::OpenStore;
using testing::ReadBytes;
using testing::SmallFilesystem;
using testing::StoredValues;
using testing::TempFolder;
using testing::WriteBytes;

// A macro and not a function, because GTEST_SKIP returns from the function it stands in, and that
// has to be the test body.
#define SKIP_UNLESS_MOUNTED(filesystem) \
  if (!(filesystem).mounted()) GTEST_SKIP() << (filesystem).whyNot()

// The store closes on return, which writes both values, so a caller may change permissions or
// remount right afterwards.
void SaveProgress(const fs::path& folder, int level) {
  Preferences prefs(OpenPreferenceStore(folder));
  prefs.SetInt("LEVEL1", level);
  prefs.SetInt("GEMS1", 113);
}

TEST(ReadOnlyMedium, IsPlayedFromItsSavedValuesWithOneLineAndNothingWritten) {
  TempFolder folder;
  SmallFilesystem medium(folder / "data", 1 << 20);
  SKIP_UNLESS_MOUNTED(medium);
  // The save is made and closed while the medium is still writable.
  SaveProgress(medium.path(), 7);
  ASSERT_TRUE(medium.SetReadOnly(true));

  LogCapture log;
  {
    Preferences prefs(OpenPreferenceStore(medium.path()));
    EXPECT_EQ(prefs.GetInt("LEVEL1"), 7);
    EXPECT_EQ(prefs.GetInt("GEMS1"), 113);
    EXPECT_FALSE(prefs.persistent());
    // The last pass sets 8 + 59 = 67. That value lives in memory, and sixty refused commits add no
    // log line.
    for (int frame = 0; frame < 60; ++frame) {
      prefs.SetInt("LEVEL1", 8 + frame);
      prefs.CommitIfChanged();
    }
    EXPECT_EQ(prefs.GetInt("LEVEL1"), 67);
    prefs.Save();
    // A store that is known not to persist does not count as one whose writes are failing.
    EXPECT_FALSE(prefs.writeFailing());
  }
  ASSERT_EQ(log.Lines().size(), 1u) << log.Joined();
  EXPECT_TRUE(log.Contains("will not be kept")) << log.Joined();

  ASSERT_TRUE(medium.SetReadOnly(false));
  // The file still holds 7, the value from before the medium became read-only.
  EXPECT_EQ(StoredValues(medium.path() / kPreferenceFileName).at("LEVEL1"), PreferenceValue(7));
}

// Runs `scenario` as an unprivileged user: root writes through permission bits, so a
// write-protected file protects nothing from it. Returns the scenario's failure text.
std::string RunUnprivileged(const fs::path& folder, const std::function<std::string()>& scenario) {
  // Without root the permission bits already apply, so the scenario runs in this process.
  if (geteuid() != 0) return scenario();
  constexpr uid_t kNobody = 65534;
  // Hands over the folder itself and not its contents, so the scenario has to create its own
  // files.
  if (chown(folder.c_str(), kNobody, kNobody) != 0) return "cannot hand the folder to an unprivileged user";
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    // The child keeps the write end and sends its failure text through it; empty text means
    // success.
    close(pipeEnds[0]);
    // The group is dropped first, because after setuid the process would no longer have the right
    // to change it.
    std::string failure = (setgid(kNobody) == 0 && setuid(kNobody) == 0) ? scenario() : "cannot drop root";
    if (write(pipeEnds[1], failure.data(), failure.size()) < 0) _exit(2);
    // _exit ends the child here, without returning into the test runner or running destructors
    // that belong to the parent, such as the one of the temporary folder.
    _exit(0);
  }
  // While the parent held a write end open, read would not reach end of file and the loop below
  // would hang.
  close(pipeEnds[1]);
  std::string failure;
  char buffer[256];
  // Drains the pipe before waiting, so a child with a long message cannot block on a full pipe.
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) failure.append(buffer, n);
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // A crashed child may have sent nothing, which would look like success; the exit status tells
  // the two apart.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? failure : "the scenario did not finish";
}

TEST(WriteProtectedFile, IsReadAndTheStoreWritesAgainOnceTheFileIsWritable) {
  TempFolder folder;
  // Failures are returned as text because an expectation that failed in the forked child would not
  // reach the parent's test result.
  const std::string failure = RunUnprivileged(folder.path(), [&]() -> std::string {
    const fs::path file = folder / kPreferenceFileName;
    SaveProgress(folder.path(), 5);
    // The store is closed by now, so the protection meets a finished file at the next opening.
    chmod(file.c_str(), 0444);
    {
      Preferences prefs(OpenPreferenceStore(folder.path()));
      if (prefs.GetInt("LEVEL1") != 5) return "a write-protected save was not read";
      if (prefs.persistent()) return "a write-protected save was taken as writable";
      // This value is meant to be lost: the file is still read-only when the store closes.
      prefs.SetInt("LEVEL1", 6);
    }
    chmod(file.c_str(), 0644);
    SaveProgress(folder.path(), 9);
    Preferences prefs(OpenPreferenceStore(folder.path()));
    if (prefs.GetInt("LEVEL1") != 9) return "progress saved after the file became writable again was lost";
    return "";
  });
  EXPECT_EQ(failure, "");
}

TEST(DiskFilledByTheWal, KeepsTakingEveryFramesCommit) {
  TempFolder folder;
  // 400 frames of at least 3000 bytes make about 1.2 MB, more than twice this disk, so the WAL
  // space has to be reused along the way.
  SmallFilesystem disk(folder / "data", 512 * 1024);
  SKIP_UNLESS_MOUNTED(disk);
  const fs::path file = disk.path() / kPreferenceFileName;
  LogCapture log;
  Preferences prefs(OpenPreferenceStore(disk.path()));
  prefs.SetInt("LEVEL1", 0);
  prefs.SetString("RUN1", std::string(3000, 'a'));
  prefs.Save();
  // Each frame rewrites the same few keys, so the file stays small while every commit
  // appends its pages to the WAL, far beyond the disk's size between two checkpoints.
  for (int frame = 0; frame < 400; ++frame) {
    prefs.SetInt("LEVEL1", frame);
    // The letter changes from frame to frame, so each commit really has new data to write.
    prefs.SetString("RUN1", std::string(3000, static_cast<char>('a' + frame % 26)));
    prefs.CommitIfChanged();
    // Asserted inside the loop to name the first frame that fails.
    ASSERT_FALSE(prefs.writeFailing()) << "frame " << frame << ": " << log.Joined();
  }
  EXPECT_EQ(StoredValues(file).at("LEVEL1"), PreferenceValue(399));
  EXPECT_EQ(log.Lines().size(), 0u) << log.Joined();
}

TEST(FullDisk, IsReportedOnceAndTheNewestValuesLandWhenSpaceReturns) {
  TempFolder folder;
  SmallFilesystem disk(folder / "data", 256 * 1024);
  SKIP_UNLESS_MOUNTED(disk);
  const fs::path file = disk.path() / kPreferenceFileName;
  LogCapture log;
  Preferences prefs(OpenPreferenceStore(disk.path()));
  prefs.SetInt("LEVEL1", 1);
  prefs.CommitIfChanged();
  // Fill what is left of the disk.
  {
    std::FILE* filler = std::fopen((disk.path() / "filler").c_str(), "w");
    const std::string block(4096, 'f');
    // stdio buffers writes, so the flush after each block is what makes a full disk show up and
    // end the loop.
    while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {}
    std::fclose(filler);
  }
  // New values in each round, yet the failure is to be logged once.
  for (int level = 2; level <= 40; ++level) {
    prefs.SetInt("LEVEL1", level);
    prefs.SetString("RUN1", std::string(6000, static_cast<char>('a' + level % 26)));
    prefs.CommitIfChanged();
  }
  EXPECT_TRUE(prefs.writeFailing());
  EXPECT_EQ(log.Count("cannot write"), 1) << log.Joined();

  fs::remove(disk.path() / "filler");
  // LEVEL1 is not set again here. That 40 still reaches the file shows that values from failed
  // commits stay pending and go out with the next one.
  prefs.SetInt("GEMS1", 252);
  prefs.CommitIfChanged();
  EXPECT_FALSE(prefs.writeFailing()) << log.Joined();
  const PreferenceMap stored = StoredValues(file);
  EXPECT_EQ(stored.at("LEVEL1"), PreferenceValue(40));
  EXPECT_EQ(stored.at("GEMS1"), PreferenceValue(252));
}

// A save with one committed value in the file and a newer one still in the WAL, copied while
// its store is open (closing would checkpoint the WAL and delete it).
void WriteSaveWithWal(const fs::path& folder) {
  TempFolder source;
  // Declared after `source`, so the store closes before its folder is removed.
  Preferences prefs(OpenStore(source / kPreferenceFileName));
  prefs.SetInt("checkpointed", 1);
  prefs.Save();
  prefs.SetInt("in wal", 2);
  // Commits into the WAL without a checkpoint, while the Save above has put the first value into
  // the main file.
  prefs.CommitIfChanged();
  fs::copy_file(source / kPreferenceFileName, folder / kPreferenceFileName);
  fs::copy_file(WalOf(source / kPreferenceFileName), WalOf(folder / kPreferenceFileName));
}

TEST(UnreadableWal, IsReportedInOneLineAndKeptAside) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& file)> damage;
    bool checkpointedValueSurvives;
  };
  // With the database gone or empty, its WAL has nothing to apply to and both values are lost. A
  // garbled WAL header leaves the main file whole, so "checkpointed" survives.
  const std::vector<Case> cases = {
      {"database deleted", [](const fs::path& file) { fs::remove(file); }, false},
      {"database emptied", [](const fs::path& file) { WriteBytes(file, ""); }, false},
      {"WAL header garbled",
       [](const fs::path& file) {
         std::string wal = ReadBytes(WalOf(file));
         // Byte 9 lies inside the 32-byte WAL header, and XOR with a nonzero value is sure to
         // change it.
         wal[9] ^= 0x5a;
         WriteBytes(WalOf(file), wal);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const fs::path file = folder / kPreferenceFileName;
    WriteSaveWithWal(folder.path());
    c.damage(file);
    // Taken after the damage and before the store opens, since the copy kept aside must equal what
    // was found.
    const std::string walBytes = ReadBytes(WalOf(file));
    LogCapture log;

    Preferences prefs(OpenPreferenceStore(folder.path()));

    ASSERT_EQ(log.Lines().size(), 1u) << log.Joined();
    EXPECT_TRUE(log.Contains("WAL")) << log.Joined();
    EXPECT_EQ(prefs.HasKey("checkpointed"), c.checkpointedValueSurvives);
    EXPECT_TRUE(prefs.persistent());
    bool keptAside = false;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("prefs.db.damaged-") && name.ends_with("-wal")) keptAside = ReadBytes(entry.path()) == walBytes;
    }
    EXPECT_TRUE(keptAside);
  }
}

// The counterpart to the test above: the same pair of files, undamaged, yields the newer value and
// no log line.
TEST(SoundWal, IsReplayedWithoutAWord) {
  TempFolder folder;
  WriteSaveWithWal(folder.path());
  LogCapture log;
  Preferences prefs(OpenPreferenceStore(folder.path()));
  EXPECT_EQ(prefs.GetInt("in wal"), 2);
  EXPECT_EQ(log.Lines().size(), 0u) << log.Joined();
}

}  // namespace
}  // namespace engine
