#pragma once
// Starting helper programs (the browser opener) without a shell: the program and each argument
// are separate strings, so nothing in them is ever parsed as shell syntax. Launch never waits
// for the child; finished children are reaped on later calls (no SIGCHLD handler, which would
// be process-wide state).

#include <string>
#include <vector>

namespace engine {

class ProcessLauncher {
 public:
  virtual ~ProcessLauncher() = default;
  /// Starts `argv[0]`, looked up in PATH, with `argv` as its argument vector (not retained).
  /// Returns false, after one log line, when it could not start. Never waits for it.
  virtual bool Launch(const std::vector<std::string>& argv) = 0;
};

/// posix_spawnp with the child's standard input on /dev/null.
class SpawnLauncher final : public ProcessLauncher {
 public:
  SpawnLauncher() = default;
  /// Reaps the children that have finished; any still running are left to the system.
  ~SpawnLauncher() override;
  SpawnLauncher(const SpawnLauncher&) = delete;
  SpawnLauncher& operator=(const SpawnLauncher&) = delete;

  /// Reaps finished children first, then starts the new one.
  bool Launch(const std::vector<std::string>& argv) override;
  /// Collects the exit status of every child that has finished, without waiting.
  void ReapFinished();
  /// Process ids of children started and not yet reaped.
  const std::vector<int>& unreapedChildren() const { return children_; }

 private:
  std::vector<int> children_;
};

}  // namespace engine
