#pragma once
// Runs splash-rider (or any command) through the shell and collects what it says and how it
// ended, for tests of the program as a user runs it.

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace engine::testing {

struct ProgramRun {
  /// The exit code; -1 when the program did not exit normally (a signal, a crash).
  int exitCode = -1;
  /// What the program wrote on stderr (stdout is dropped).
  std::string errors;
};

/// Runs `command` (a shell command line) and waits for it.
inline ProgramRun RunCommand(const std::string& command) {
  ProgramRun run;
  FILE* pipe = popen((command + " 2>&1 1>/dev/null").c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe)) run.errors += buffer;
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

/// Runs the built splash-rider with `arguments` (shell words, quoted by the caller).
inline ProgramRun RunSplashRider(const std::string& arguments) {
  return RunCommand(std::string("'") + SR_BINARY_DIR + "/app/splash-rider' " + arguments);
}

}  // namespace engine::testing
