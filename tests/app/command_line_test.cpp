// `splash-rider` with a bad option: one line naming it, exit code 2, and nothing done on this
// machine first (no data folder made, so no launch counted and no log or save written).

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"

namespace {

using engine::testing::ProgramRun;
using engine::testing::RunSplashRider;

TEST(CommandLine, ABadOptionIsOneLineAndExitCodeTwoBeforeAnythingIsWritten) {
  engine::testing::TempFolder folder;
  // Mode 0500 lets the owner list and enter this folder but create nothing in it, so a trace file
  // there fails with permission denied. The last line of the test gives the write permission back
  // while the folder still exists.
  std::filesystem::create_directory(folder / "locked");
  ::chmod((folder / "locked").c_str(), 0500);
  // Under root the last case is swapped for a negative --seconds, so the table keeps its length
  // and still checks a message.
  const bool runAsRoot = ::geteuid() == 0;  // root writes anywhere: that case says nothing then
  std::ofstream(folder / "unknown.json") << R"({"Interstitial": 30})";
  const std::string f = folder.path().string();
  struct Case {
    std::string arguments;
    std::string line;
  };
  // Each line is the message without the program's name and the newline, which the loop adds. The
  // seconds cases fail in different ways: nan and inf are texts that C number parsing accepts,
  // while 1e300 is finite but far above the limit. /dev/zero never ends, so only a size limit
  // (4194304 bytes, 4 MiB) can stop the reading.
  const Case cases[] = {
      {"--headless --seconds nan", "--seconds takes a number of seconds from 0 to 10000000, not 'nan'"},
      {"--headless --seconds inf", "--seconds takes a number of seconds from 0 to 10000000, not 'inf'"},
      {"--headless --seconds 1e300", "--seconds takes a number of seconds from 0 to 10000000, not '1e300'"},
      {"--screenshot " + f + "/shot.png --at inf", "--at takes a number of seconds from 0 to 10000000, not 'inf'"},
      {"--headless --assets /nonexistent", "--assets: '/nonexistent' holds no game (no readable Scenes/Game.json)"},
      {"--font-dir /nonexistent", "--font-dir: no readable DejaVuSans.ttf in '/nonexistent'"},
      {"--headless --trace /nonexistent/trace.jsonl", "--trace: cannot write '/nonexistent/trace.jsonl' (no such folder)"},
      {"--headless --trace " + f, "--trace: cannot write '" + f + "' (it is a folder)"},
      {"--headless --script /nonexistent/script.json", "--script: cannot read /nonexistent/script.json"},
      {"--screenshot /nonexistent/shot.png", "--screenshot: cannot write '/nonexistent/shot.png' (no such folder)"},
      {"--headless --config " + f + "/unknown.json", "--config " + f + "/unknown.json: unknown member config.Interstitial"},
      {"--headless --config /dev/zero", "--config: /dev/zero: larger than 4194304 bytes"},
      {runAsRoot ? "--headless --seconds -1" : "--headless --trace " + f + "/locked/trace.jsonl",
       runAsRoot ? "--seconds takes a number of seconds from 0 to 10000000, not '-1'" : "--trace: cannot write '" + f + "/locked/trace.jsonl' (permission denied)"},
  };
  for (const Case& c : cases) {
    // The cases share this path and the test never creates it, so a case that made the folder
    // would fail the later ones too: look at the first failure.
    const std::filesystem::path data = folder / "data";
    const ProgramRun run = RunSplashRider(c.arguments + " --data-dir '" + data.string() + "'");
    EXPECT_EQ(run.exitCode, 2) << c.arguments;
    // Compares the whole error text, so an extra line fails as surely as a wrong one.
    EXPECT_EQ(run.errors, "splash-rider: " + c.line + "\n") << c.arguments;
    EXPECT_FALSE(std::filesystem::exists(data)) << c.arguments << ": the data folder was made";
  }
  ::chmod((folder / "locked").c_str(), 0700);
}

}  // namespace
