#include "engine/backends/desktop/desktop_backends.h"

#include <gtest/gtest.h>

#include "engine/backends/desktop/interface_reachability.h"
#include "engine/backends/desktop/linux_probe.h"
#include "engine/backends/desktop/xdg_open_launcher.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "tests/engine/web/local_server.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

// The desktop set holds a backend for every library the build has and leaves the others to
// the engine's refusing ones; the machine's own parts (interfaces, Linux's files, xdg-open)
// are always there.
TEST(DesktopBackends, HoldWhatTheBuildHasAndLeaveTheRestToTheRefusingOnes) {
  testing::TempFolder folder;
  const DesktopLibraries built = DesktopLibrariesBuiltIn();
  EngineBackends backends = DesktopBackends(folder.path());
  ASSERT_NE(backends.preferences, nullptr);
  EXPECT_EQ(backends.preferences->persistent(), built.sqlite);
  EXPECT_EQ(backends.web != nullptr, built.curl);
  EXPECT_EQ(backends.video != nullptr, built.ffmpeg);
  EXPECT_NE(dynamic_cast<InterfaceReachability*>(backends.reachability.get()), nullptr);
  EXPECT_NE(dynamic_cast<LinuxProbe*>(backends.deviceProbe.get()), nullptr);
  EXPECT_NE(dynamic_cast<XdgOpenLauncher*>(backends.browser.get()), nullptr);
}

TEST(DesktopBackends, AnEngineOnThemKeepsItsSavesInTheDataFolderAndReachesALocalServer) {
  testing::TempFolder folder;
  // Before the engine, so the engine's connection closes before the server stops.
  testing::LocalServer server;
  {
    Engine engine({.seed = 1, .dataFolder = folder.path(), .backends = DesktopBackends(folder.path())});
    engine.prefs().SetInt("LEVEL1", 4);
    engine.Tick(1.0 / 60);
  }
  Engine again({.seed = 1, .dataFolder = folder.path(), .backends = DesktopBackends(folder.path())});
  EXPECT_EQ(again.prefs().GetInt("LEVEL1"), DesktopLibrariesBuiltIn().sqlite ? 4 : 0);

  LogCapture log;
  WebRequest request = again.web().Get(server.Url("/hello"));
  for (int round = 0; round < 200 && !request.done(); ++round) {
    again.web().WaitForActivity(0.05);
    again.Tick(1.0 / 60);
  }
  ASSERT_TRUE(request.done());
  EXPECT_EQ(request.succeeded(), DesktopLibrariesBuiltIn().curl) << log.Joined();
}

}  // namespace
}  // namespace engine
