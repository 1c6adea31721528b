/*
 * Checks the description of the device and, above all, where its unique id is kept.
 * CollectDeviceInfo joins what the probe reads, the product's names, the build's version and an id
 * that is drawn from random bits once and then reused. The id lives in a file in the data folder,
 * or in the preferences store if there is no folder but the store lasts, or else for one run only.
 * The later tests go through Engine, which collects the description once and hands out the same
 * object again.
 */
#include "engine/device/device_info.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/backends/desktop/linux_probe.h"
#include "engine/backends/desktop/sqlite_store.h"
#include "tests/engine/device/scratch_folder.h"
#include "tests/support/test_product.h"

namespace engine {
namespace {

using testing::FreshScratchFolder;
using testing::ReadFile;
using testing::WriteFile;

TEST(DeviceInfo, CombinesTheProbeTheKeptIdTheBuildAndTheProduct) {
  std::filesystem::path folder = FreshScratchFolder();
  std::filesystem::path root = folder / "root";
  // The fake root replaces the system's own files, so the results are fixed: 1500.4 MHz becomes
  // 1500, and 2097152 kB / 1024 gives 2048 MB.
  WriteFile(root / "proc/cpuinfo", "processor : 0\nmodel name : Test CPU\ncpu MHz : 1500.4\n");
  WriteFile(root / "proc/meminfo", "MemTotal: 2097152 kB\n");
  // Only LANG is set, so the language can come from nowhere else; de_CH.UTF-8 is cut down to de.
  LinuxProbe probe({.root = root, .environment = [](std::string_view name) -> std::optional<std::string> {
                      if (name == "LANG") return "de_CH.UTF-8";
                      return std::nullopt;
                    }});
  LogCapture capture;
  // Counts the draws: one id takes two, so a count still at 2 after both calls shows that the
  // second id was read from the file.
  std::uint64_t counter = 0;
  RandomBits bits = [&counter] { return ++counter; };
  const ProductInfo product = testing::TestProduct();
  DeviceInfo first = CollectDeviceInfo(probe, product, folder / "data", bits);
  DeviceInfo second = CollectDeviceInfo(probe, product, folder / "data", bits);

  EXPECT_EQ(first.processorName, "Test CPU");
  EXPECT_EQ(first.processorMhz, 1500);
  EXPECT_EQ(first.memoryMb, 2048);
  EXPECT_EQ(first.language, "de");
  EXPECT_TRUE(IsDeviceId(first.uniqueId));
  EXPECT_EQ(second.uniqueId, first.uniqueId);
  EXPECT_EQ(ReadFile(folder / "data" / kDeviceIdFileName), first.uniqueId + "\n");
  EXPECT_EQ(first.appVersion, SR_VERSION);
  EXPECT_EQ(first.packageId, product.packageId);
  EXPECT_EQ(first.productName, product.productName);
  EXPECT_EQ(counter, 2u) << "only the first run draws random bits";
  EXPECT_EQ(capture.Problems(), 0) << capture.Joined();
}

TEST(DeviceInfo, WithoutADataFolderTheIdLastsOneRunAndNoFileIsWritten) {
  std::filesystem::path folder = FreshScratchFolder();
  const std::filesystem::path was = std::filesystem::current_path();
  // A file name joined to an empty folder is a relative path, so a stray write would land in the
  // working directory; an empty folder there makes it visible.
  std::filesystem::current_path(folder);
  LinuxProbe probe({.root = folder / "root", .environment = [](std::string_view) { return std::nullopt; }});
  LogCapture capture;
  std::uint64_t counter = 0;
  DeviceInfo info = CollectDeviceInfo(probe, testing::TestProduct(), {}, [&counter] { return ++counter; });
  // The working directory belongs to the whole process, so it is put back before other tests run.
  std::filesystem::current_path(was);
  EXPECT_TRUE(IsDeviceId(info.uniqueId));
  EXPECT_FALSE(std::filesystem::exists(folder / kDeviceIdFileName));
  EXPECT_TRUE(std::filesystem::is_empty(folder)) << "nothing written in the working directory";
}

// The engine collects the description once per run, so whoever asks (the log, the services'
// root, their web requests) gets the same device and the same id.
TEST(EngineDevice, IsCollectedOnceAndTheIdIsKeptInTheDataFolder) {
  const std::filesystem::path folder = FreshScratchFolder();
  std::string id;
  {
    Engine engine({.seed = 1, .dataFolder = folder});
    const DeviceInfo& first = engine.device();
    id = first.uniqueId;
    // The same address, not just equal contents, shows that nothing was collected again.
    EXPECT_EQ(&engine.device(), &first);
    EXPECT_TRUE(IsDeviceId(id)) << id;
    EXPECT_EQ(ReadFile(folder / kDeviceIdFileName), id + "\n");
  }
  // The seed differs from the first run, so an equal id must come from the file and not from
  // repeating the same random draws.
  Engine nextRun({.seed = 2, .dataFolder = folder});
  EXPECT_EQ(nextRun.device().uniqueId, id);
}

TEST(EngineDevice, WithoutADataFolderOneRunHasOneIdAndAnotherRunAnother) {
  Engine run;
  const std::string id = run.device().uniqueId;
  EXPECT_TRUE(IsDeviceId(id)) << id;
  EXPECT_EQ(run.device().uniqueId, id);
  // Both engines have the same default configuration, so the id must not follow from that alone.
  Engine otherRun;
  EXPECT_NE(otherRun.device().uniqueId, id);
}

// The engine names no product itself: the device carries what the program named, or nothing.
TEST(EngineDevice, CarriesTheProductTheProgramNamedAndNoneOfItsOwn) {
  const ProductInfo product = testing::TestProduct();
  Engine named({.seed = 1, .product = product});
  EXPECT_EQ(named.product().dataFolderName, product.dataFolderName);
  EXPECT_EQ(named.device().packageId, product.packageId);
  EXPECT_EQ(named.device().productName, product.productName);
  Engine unnamed({.seed = 1});
  EXPECT_EQ(unnamed.device().packageId, "");
  EXPECT_EQ(unnamed.device().productName, "");
}

// A platform whose preferences last but that has no data folder (a browser page) keeps the id
// in the store: two visits with different seeds are one device, and a damaged value is
// replaced once.
TEST(EngineDevice, WithoutADataFolderALastingStoreKeepsTheId) {
  const std::filesystem::path file = FreshScratchFolder() / "prefs.db";
  // Opens the same database file for each visit and hands the store to a new engine; no data
  // folder is set, so the store is the only lasting place for the id.
  auto visit = [&file](std::uint64_t seed) {
    std::string error;
    EngineConfig config{.seed = seed};
    config.backends.preferences = SqliteStore::Open({.path = file}, error);
    EXPECT_NE(config.backends.preferences, nullptr) << error;
    return std::make_unique<Engine>(std::move(config));
  };
  std::string id;
  {
    // The block ends the visit: engine and store are gone before the next one opens the file.
    auto first = visit(1);
    id = first->device().uniqueId;
    EXPECT_TRUE(IsDeviceId(id)) << id;
    EXPECT_EQ(first->prefs().GetString(kDeviceIdPreferenceKey), id);
  }
  {
    auto second = visit(2);
    EXPECT_EQ(second->device().uniqueId, id);
    // Leaves a value that fails the id check for the third visit to find.
    second->prefs().SetString(kDeviceIdPreferenceKey, "not an id");
  }
  // Starts after the damage is done, so the one problem counted below belongs to the third visit.
  LogCapture capture;
  auto third = visit(3);
  const std::string replaced = third->device().uniqueId;
  EXPECT_TRUE(IsDeviceId(replaced)) << replaced;
  EXPECT_NE(replaced, id);
  EXPECT_EQ(capture.Problems(), 1) << capture.Joined();
  // The new id must be written back, or the next visit would replace it again.
  EXPECT_EQ(third->prefs().GetString(kDeviceIdPreferenceKey), replaced);
}

}  // namespace
}  // namespace engine
