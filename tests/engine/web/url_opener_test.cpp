/*
 * Checks which addresses UrlOpener hands to its launcher, and how SpawnLauncher starts and reaps
 * real child processes. In the opener tests a recording launcher stores each argument list, so no
 * browser starts and the lists can be compared exactly. A refusal has two signs that are checked
 * together: a false result and a single logged problem.
 */
#include "engine/web/url_opener.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/backends/desktop/process_launcher.h"
#include "tests/support/recording_launcher.h"

namespace engine {
namespace {

using testing::RecordingUrlOpener;

TEST(UrlOpener, OpensWebAddressesAsOneArgumentOfXdgOpen) {
  std::vector<std::vector<std::string>> launched;
  UrlOpener opener = RecordingUrlOpener(launched);
  LogCapture log;
  // Full of characters a shell would act on. It has to arrive unchanged as one argument, which
  // works only if no shell reads it on the way.
  const std::string tricky = "https://example.com/?a=1;rm$(id)&b='x'|`y`";
  EXPECT_TRUE(opener.Open("https://example.com/game"));
  // The scheme is matched without regard to case, and the address is passed on as it was written.
  EXPECT_TRUE(opener.Open("HTTP://example.com"));
  EXPECT_TRUE(opener.Open(tricky));
  const std::vector<std::vector<std::string>> expected = {
      {"xdg-open", "https://example.com/game"},
      {"xdg-open", "HTTP://example.com"},
      {"xdg-open", tricky},
  };
  EXPECT_EQ(launched, expected);
  EXPECT_EQ(log.Problems(), 0);
}

TEST(UrlOpener, RefusesEverythingElseWithOneLogLine) {
  std::vector<std::vector<std::string>> launched;
  UrlOpener opener = RecordingUrlOpener(launched);
  // Beyond foreign schemes, the list has an argument that looks like an option, a scheme with no
  // host, an address with a space and an empty one.
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "market://details?id=x",
                          "-h", "http://", "https://example.com/a b", ""}) {
    SCOPED_TRACE(url);
    LogCapture log;
    EXPECT_FALSE(opener.Open(url));
    EXPECT_EQ(log.Problems(), 1);
  }
  EXPECT_TRUE(launched.empty());

  LogCapture log;
  opener.Open("file:///etc/passwd");
  EXPECT_TRUE(log.Contains(
      "refusing to open 'file:///etc/passwd': only http and https addresses open in the browser"))
      << log.Joined();
}

TEST(UrlOpener, WithoutABrowserLauncherRefusesEveryAddressWithOneLogLine) {
  UrlOpener opener;
  // Both a web address and a file address, since each must give one line and not one per reason to
  // refuse.
  for (const char* url : {"https://example.com/game", "file:///etc/passwd"}) {
    SCOPED_TRACE(url);
    LogCapture log;
    EXPECT_FALSE(opener.Open(url));
    EXPECT_EQ(log.Problems(), 1);
  }
  LogCapture log;
  opener.Open("https://example.com/game?key=secret");
  // The logged address stops before the query, so the value of `key` stays out of the log.
  EXPECT_TRUE(log.Contains("cannot open 'https://example.com/game': this build has no browser launcher")) << log.Joined();
}

TEST(SpawnLauncher, StartsAProgramAndReapsItOnceFinished) {
  SpawnLauncher launcher;
  ASSERT_TRUE(launcher.Launch({"true"}));
  // A child stays listed until it is reaped, even if it has already exited by now.
  ASSERT_EQ(launcher.unreapedChildren().size(), 1u);
  // Waits for the exit without collecting it, so that the reaping left to test is the launcher's.
  siginfo_t info{};
  ASSERT_EQ(waitid(P_PID, static_cast<id_t>(launcher.unreapedChildren().front()), &info,
                   WEXITED | WNOWAIT),
            0);
  launcher.ReapFinished();
  EXPECT_TRUE(launcher.unreapedChildren().empty());
}

TEST(SpawnLauncher, ReportsAProgramThatCannotStart) {
  SpawnLauncher launcher;
  LogCapture log;
  EXPECT_FALSE(launcher.Launch({"/nonexistent/splash-rider-opener", "https://example.com/"}));
  // An empty argument list names no program. It fails in the same way, which makes two logged
  // problems, and neither failure leaves a child to reap.
  EXPECT_FALSE(launcher.Launch({}));
  EXPECT_EQ(log.Problems(), 2) << log.Joined();
  EXPECT_TRUE(launcher.unreapedChildren().empty());
}

}  // namespace
}  // namespace engine
