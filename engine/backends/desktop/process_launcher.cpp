/*
 * Spawns helper programs and keeps their process ids until waitpid has collected them. A launch
 * first clears out finished children, then builds the argument array, spawns with posix_spawnp and
 * records the new id; the destructor makes one last pass without blocking.
 */
#include "engine/backends/desktop/process_launcher.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"

extern char** environ;

namespace engine {

namespace {

// posix_spawn wants mutable, null-terminated char arrays; these point into `argv`.
std::vector<char*> ArgumentPointers(std::vector<std::string>& argv) {
  // The pointers stay valid only while the strings in argv are neither changed nor destroyed.
  std::vector<char*> pointers;
  pointers.reserve(argv.size() + 1);
  for (std::string& argument : argv) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  return pointers;
}

class FileActions {
 public:
  FileActions() { posix_spawn_file_actions_init(&actions_); }
  ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;
  void OpenStandardInputFromDevNull() {
    posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  }
  const posix_spawn_file_actions_t* get() const { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

bool HasFinished(int pid) {
  int status = 0;
  // WNOHANG makes waitpid return 0 while the child still runs, so its id stays listed. A collected
  // id must leave the list, as the system may give that number to another process.
  const pid_t result = waitpid(pid, &status, WNOHANG);
  // -1 means it is not our child any more (reaped elsewhere): nothing left to wait for.
  return result == pid || result == -1;
}

}  // namespace

SpawnLauncher::~SpawnLauncher() { ReapFinished(); }

bool SpawnLauncher::Launch(const std::vector<std::string>& argv) {
  ReapFinished();
  if (argv.empty() || argv.front().empty()) {
    log::Warning("web: cannot start a program without a name");
    return false;
  }
  std::vector<std::string> arguments = argv;
  std::vector<char*> pointers = ArgumentPointers(arguments);
  FileActions actions;
  actions.OpenStandardInputFromDevNull();
  pid_t pid = 0;
  // posix_spawnp returns the error number instead of setting errno, so strerror gets the result
  // itself.
  const int error = posix_spawnp(&pid, pointers[0], actions.get(), nullptr, pointers.data(), environ);
  if (error != 0) {
    log::Warning("web: cannot start " + argv.front() + ": " + std::strerror(error));
    return false;
  }
  children_.push_back(pid);
  return true;
}

void SpawnLauncher::ReapFinished() { std::erase_if(children_, HasFinished); }

}  // namespace engine
