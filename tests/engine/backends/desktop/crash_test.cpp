// A writer process killed with SIGKILL at a different moment each round: every value it
// reported as committed is in the file afterwards, and the file passes the integrity check.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>

#include "engine/core/log.h"
#include "tests/engine/prefs/prefs_fixture.h"

namespace engine {
namespace {

using testing::IntegrityCheck;
using testing::OpenStore;
using testing::TempFolder;

constexpr int kIntKeys = 13;
constexpr int kStringKeys = 11;

// Frame n writes its number under one int key and one string key (plus a float every
// frame), so the newest frame that wrote a key is known for any frame count.
std::string IntKey(int frame) { return "int/" + std::to_string(frame % kIntKeys); }
std::string StringKey(int frame) { return "string/" + std::to_string(frame * 7 % kStringKeys); }

[[noreturn]] void RunWriter(const std::filesystem::path& file, int firstFrame, int reportFd) {
  std::string error;
  auto store = SqliteStore::Open({.path = file}, error);
  if (!store) _exit(3);
  Preferences prefs(std::move(store));
  for (int frame = firstFrame; frame < firstFrame + 100000; ++frame) {
    prefs.SetInt(IntKey(frame), frame);
    prefs.SetString(StringKey(frame), std::to_string(frame));
    prefs.SetFloat("progress", static_cast<float>(frame));
    prefs.CommitIfChanged();
    if (prefs.writeFailing()) _exit(4);
    if (write(reportFd, &frame, sizeof frame) != sizeof frame) _exit(5);
  }
  _exit(0);
}

bool ReadReport(int fd, int& frame) {
  auto* bytes = reinterpret_cast<char*>(&frame);
  std::size_t got = 0;
  while (got < sizeof frame) {
    const ssize_t n = read(fd, bytes + got, sizeof frame - got);
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  return true;
}

// Newest committed frame per key, from the reports of every round so far.
struct Committed {
  std::map<std::string, int> newest;
  void Add(int frame) {
    newest[IntKey(frame)] = frame;
    newest[StringKey(frame)] = frame;
    newest["progress"] = frame;
  }
};

int FrameOf(const PreferenceValue& value) {
  if (const int* i = std::get_if<int>(&value)) return *i;
  if (const float* f = std::get_if<float>(&value)) return static_cast<int>(*f);
  return std::stoi(std::get<std::string>(value));
}

TEST(KilledWriter, NeverLosesACommittedValueAndLeavesASoundFile) {
  TempFolder folder;
  const std::filesystem::path file = folder / kPreferenceFileName;
  LogCapture log;
  Committed committed;
  int nextFrame = 0;
  for (int round = 0; round < 50; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      RunWriter(file, nextFrame, fds[1]);
    }
    close(fds[1]);
    // Round 0 kills before the first commit; later rounds let up to 150 frames through.
    const int reports = round * 37 % 151;
    for (int i = 0; i < reports; ++i) {
      int frame = 0;
      ASSERT_TRUE(ReadReport(fds[0], frame)) << "the writer stopped early";
      committed.Add(frame);
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer exit code " << WEXITSTATUS(status);
    nextFrame += 1000;

    // A kill before the writer opened the file leaves no file, which is sound too.
    if (std::filesystem::exists(file)) {
      ASSERT_EQ(IntegrityCheck(file), "ok");
    }
    const PreferenceMap stored = OpenStore(file)->LoadAll();
    for (const auto& [key, frame] : committed.newest) {
      ASSERT_TRUE(stored.contains(key)) << key;
      EXPECT_GE(FrameOf(stored.at(key)), frame) << key;
    }
  }
  EXPECT_EQ(log.Problems(), 0) << log.Joined();
}

}  // namespace
}  // namespace engine
