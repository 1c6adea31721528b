// Bad files and failing storage: a damaged file is moved aside, odd rows are skipped, and a
// folder or disk that cannot take writes is reported once while the game keeps its values.

#include "engine/backends/desktop/sqlite_store.h"
#include "engine/backends/desktop/desktop_backends.h"

#include <algorithm>
#include <cctype>
#include <random>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "tests/engine/prefs/prefs_fixture.h"
#include "tests/support/test_backends.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::IntegrityCheck;
using testing::OpenStore;
using testing::ReadBytes;
using testing::StoredValues;
using testing::TempFolder;
using testing::WriteBytes;

// The same seed gives the same bytes on each run, so a failing case can be repeated.
std::string RandomBytes(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(count, '\0');
  for (char& b : bytes) b = static_cast<char>(random() & 0xff);
  return bytes;
}

// prefs.db.damaged-YYYYMMDD-HHMMSS, with -N appended when that name was taken.
bool IsDamagedCopyName(const std::string& name) {
  const std::string prefix = "prefs.db.damaged-";
  const std::string pattern = "dddddddd-dddddd";
  // The length check comes first because the loop below indexes `name` up to the end of the
  // pattern.
  if (name.rfind(prefix, 0) != 0 || name.size() < prefix.size() + pattern.size()) return false;
  // isdigit is undefined for negative values other than EOF, which a plain char may hold, hence
  // the cast.
  auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = name[prefix.size() + i];
    // A 'd' in the pattern demands a digit, and the one other character demands a dash.
    if (pattern[i] == 'd' ? !digit(c) : c != '-') return false;
  }
  const std::string rest = name.substr(prefix.size() + pattern.size());
  // Accepts nothing more, or a dash with at least one digit: "-2" passes, a bare "-" does not.
  // "-wal" fails as well, so a WAL that was moved aside is not counted as another damaged copy.
  return rest.empty() || (rest.size() > 1 && rest[0] == '-' && std::all_of(rest.begin() + 1, rest.end(), digit));
}

std::vector<fs::path> DamagedCopies(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (IsDamagedCopyName(entry.path().filename().string())) found.push_back(entry.path());
  }
  return found;
}

// A real preference file of several pages, checkpointed so that all of it is in the file.
std::string ValidFileBytes(const fs::path& file) {
  {
    // The inner scope closes the store before the bytes are read and the file is removed.
    Preferences prefs(OpenStore(file));
    for (int i = 0; i < 200; ++i) prefs.SetString("key" + std::to_string(i), std::string(100, 'v'));
    prefs.Save();
  }
  std::string bytes = ReadBytes(file);
  fs::remove(file);
  return bytes;
}

// Each test gets its own temporary folder, where file() is the path that
// OpenPreferenceStore(folder) uses.
class DamagedFile : public ::testing::Test {
 protected:
  fs::path file() const { return folder_ / kPreferenceFileName; }
  TempFolder folder_;
};

TEST_F(DamagedFile, IsMovedAsideWithOneLogLineAndAFreshStoreStarts) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  const std::string valid = ValidFileBytes(folder_ / "source.db");
  // The cases go from no SQLite header at all to files whose header is sound. Seven bytes are
  // fewer than the 100 of a header. The last two keep a valid first page, so looking at the header
  // alone would miss the damage.
  const std::vector<Case> cases = {
      {"random bytes", RandomBytes(8192, 1)},
      {"a few random bytes", RandomBytes(7, 2)},
      {"text", "volume=0.5\nmusic=on\n"},
      {"a real file cut after its first page", valid.substr(0, 4096)},
      {"a real file with its second half overwritten",
       valid.substr(0, valid.size() / 2) + RandomBytes(valid.size() - valid.size() / 2, 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the store and the damaged copy left by the previous case, so that exactly one copy
    // can be expected below.
    for (const auto& entry : fs::directory_iterator(folder_.path())) fs::remove(entry.path());
    WriteBytes(file(), c.bytes);
    LogCapture log;

    // Held by pointer so that the store can be closed before its file is examined.
    auto prefs = std::make_unique<Preferences>(OpenPreferenceStore(folder_.path()));

    EXPECT_EQ(log.Lines().size(), 1u) << log.Joined();
    EXPECT_EQ(log.Count(file().string() + " is damaged"), 1) << log.Joined();
    const auto copies = DamagedCopies(folder_.path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(log.Contains(copies[0].string()));
    // The copy must match byte for byte: the damaged file is moved, not repaired or rewritten.
    EXPECT_EQ(ReadBytes(copies[0]), c.bytes);
    EXPECT_TRUE(prefs->persistent());
    // Nothing is salvaged, even from the cases whose first page is still a real one.
    EXPECT_FALSE(prefs->HasKey("key0"));
    prefs->SetInt("fresh", 1);
    // Closing writes the pending value without a call to Save; the next line finds it in the file.
    prefs.reset();
    EXPECT_EQ(StoredValues(file()).at("fresh"), PreferenceValue(1));
    EXPECT_EQ(IntegrityCheck(file()), "ok");
  }
}

TEST_F(DamagedFile, AnEarlierDamagedCopyIsNeverOverwritten) {
  // The rounds can fall within one second and so ask for the same time stamp, which is when the -N
  // suffix is needed. Each round also overwrites the fresh store that the last one left.
  for (unsigned round = 0; round < 3; ++round) {
    WriteBytes(file(), RandomBytes(4096, round));
    LogCapture log;
    Preferences prefs(OpenPreferenceStore(folder_.path()));
  }
  EXPECT_EQ(DamagedCopies(folder_.path()).size(), 3u);
}

TEST_F(DamagedFile, ItsWalFollowsItAsideAndTheIndexIsDropped) {
  WriteBytes(file(), RandomBytes(4096, 5));
  // A WAL is tied to its database by name alone, so one left here would sit beside the fresh
  // prefs.db as if it belonged to it.
  WriteBytes(folder_ / "prefs.db-wal", "wal of the damaged file");
  WriteBytes(folder_ / "prefs.db-shm", "index");
  LogCapture log;
  { Preferences prefs(OpenPreferenceStore(folder_.path())); }
  const auto copies = DamagedCopies(folder_.path());
  ASSERT_EQ(copies.size(), 1u);
  // The WAL takes the full name of the damaged copy plus "-wal", which keeps the pair together
  // under SQLite's naming.
  EXPECT_EQ(ReadBytes(copies[0].string() + "-wal"), "wal of the damaged file");
  EXPECT_EQ(IntegrityCheck(file()), "ok");
}

TEST_F(DamagedFile, AnEmptyFileIsANewDatabaseNotADamagedOne) {
  // SQLite treats a file of zero bytes as an empty database.
  WriteBytes(file(), "");
  LogCapture log;
  Preferences prefs(OpenPreferenceStore(folder_.path()));
  EXPECT_EQ(log.Lines().size(), 0u) << log.Joined();
  EXPECT_TRUE(DamagedCopies(folder_.path()).empty());
}

TEST(SqliteStoreRows, OfAnUnknownKindAreSkippedWithOneLineAndKeptInTheFile) {
  TempFolder folder;
  const fs::path file = folder / kPreferenceFileName;
  { Preferences(OpenStore(file)).SetInt("good", 1); }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // The columns are key, kind and value. The rows carry an unknown kind, text under the integer
  // kind 0, 2^40, which does not fit a 32-bit int, and an integer under the string kind 2.
  ASSERT_EQ(sqlite3_exec(db,
                         "INSERT INTO prefs VALUES('kind9', 9, 1), ('int as text', 0, 'x'), "
                         "('int too large', 0, 1099511627776), ('string as int', 2, 5)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  LogCapture log;
  {
    Preferences prefs(OpenStore(file));
    EXPECT_EQ(prefs.GetInt("good"), 1);
    EXPECT_FALSE(prefs.HasKey("kind9"));
    EXPECT_FALSE(prefs.HasKey("int too large"));
    // A write and a save after loading show that storing new values does not purge the skipped
    // rows.
    prefs.SetInt("written after", 2);
    prefs.Save();
  }
  EXPECT_EQ(log.Lines().size(), 1u) << log.Joined();
  EXPECT_TRUE(log.Contains("ignored 4 entries")) << log.Joined();

  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* count = nullptr;
  sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &count, nullptr);
  ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
  // Six rows: "good", the four that were skipped, and "written after".
  EXPECT_EQ(sqlite3_column_int(count, 0), 6);
  sqlite3_finalize(count);
  sqlite3_close(db);
}

TEST(SqliteStoreFullDisk, IsReportedOnceValuesStayInMemoryAndAreWrittenWhenSpaceReturns) {
  TempFolder folder;
  const fs::path file = folder / kPreferenceFileName;
  LogCapture log;
  // The store is held to 64 KiB, while the loop below asks for 30 values of 8 KiB, 240 KiB in all,
  // so commits start to fail partway.
  Preferences prefs(OpenStore(file, 64 * 1024));
  prefs.SetString("before", "kept");
  prefs.CommitIfChanged();
  ASSERT_FALSE(prefs.writeFailing());

  for (int frame = 0; frame < 30; ++frame) {
    prefs.SetString("big" + std::to_string(frame), std::string(8192, 'x'));
    prefs.SetInt("frame", frame);
    prefs.CommitIfChanged();
  }
  EXPECT_TRUE(prefs.writeFailing());
  EXPECT_EQ(log.Lines().size(), 1u) << log.Joined();
  EXPECT_EQ(log.Count("full"), 1) << log.Joined();
  EXPECT_EQ(prefs.GetInt("frame"), 29);
  EXPECT_EQ(prefs.GetString("big29").size(), 8192u);
  // A failed batch is all or nothing: the frame counter of the failing frames is absent.
  const PreferenceMap onDisk = StoredValues(file);
  ASSERT_TRUE(onDisk.contains("before"));
  // -1 stands for no stored frame, which makes big0 the first key that must be absent.
  const int lastStoredFrame = onDisk.contains("frame") ? std::get<int>(onDisk.at("frame")) : -1;
  EXPECT_LT(lastStoredFrame, 29);
  // The first failing frame set its big value and its counter in one batch. If frame 4 was the
  // last one stored, big5 must be missing along with counter 5.
  EXPECT_EQ(onDisk.contains("big" + std::to_string(lastStoredFrame + 1)), false);

  // Removing the large values is what makes room; the save that follows must carry both the
  // deletions and the values held back in memory.
  for (int frame = 0; frame < 30; ++frame) prefs.DeleteKey("big" + std::to_string(frame));
  EXPECT_TRUE(prefs.Save());
  EXPECT_FALSE(prefs.writeFailing());
  EXPECT_EQ(log.Count("works again"), 1) << log.Joined();
  const PreferenceMap after = StoredValues(file);
  // "before" and "frame" are left, the latter at 29, although it was set while writes were
  // failing.
  EXPECT_EQ(after.size(), 2u);
  EXPECT_EQ(after.at("frame"), PreferenceValue(29));
  EXPECT_EQ(IntegrityCheck(file), "ok");
}

// Writes a counter every frame, and once more when the application pauses.
class FramePrefsWriter final : public Component {
 public:
  void Update() override { engine()->prefs().SetInt("frames", ++frames_); }
  void OnApplicationPause(bool paused) override {
    // Reacts to pausing and not to resuming, so the stored text is the frame count at the pause.
    if (paused) engine()->prefs().SetString("paused at", std::to_string(frames_));
  }

 private:
  int frames_ = 0;
};

TEST(UnwritableFolder, IsReportedOnceAndTheGameRunsOnWithItsValuesInMemory) {
  TempFolder folder;
  // Tests run as root, which writes through any permission bits; a folder whose parent is a
  // regular file cannot be created or written by anyone.
  WriteBytes(folder / "file", "not a folder");
  const fs::path unwritable = folder / "file" / "data";
  LogCapture log;
  Engine engine(engine::testing::WithTestBackends(engine::EngineConfig{.seed = 1, .dataFolder = unwritable}));
  engine.scene().CreateGameObject("counter")->AddComponent<FramePrefsWriter>();
  // Each of the 120 frames changes a value, yet the log may hold one line at the end, not one per
  // frame.
  for (int i = 0; i < 120; ++i) engine.Tick(1.0 / 60.0);
  engine.SetPaused(true);
  engine.Quit();

  EXPECT_EQ(log.Lines().size(), 1u) << log.Joined();
  EXPECT_TRUE(log.Contains((unwritable / kPreferenceFileName).string())) << log.Joined();
  EXPECT_TRUE(log.Contains("memory")) << log.Joined();
  EXPECT_FALSE(engine.prefs().persistent());
  // The values set before and during the pause stay readable after Quit.
  EXPECT_EQ(engine.prefs().GetInt("frames"), 120);
  EXPECT_EQ(engine.prefs().GetString("paused at"), "120");
}

}  // namespace
}  // namespace engine
