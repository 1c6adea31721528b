/*
 * Checks how the folder for saved data is chosen and then made. ResolveDataFolder turns the given
 * sources into a path, and PrepareDataFolder also creates that path on disk. An empty path means
 * that nothing can be kept beyond memory, and the log says so in one line.
 */
#include "engine/core/data_folder.h"

#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The product's folder name; the engine knows none of its own.
constexpr const char* kFolderName = "a-game";

TEST(DataFolder, IsResolvedFromTheCommandLineThenXdgThenHome) {
  struct Case {
    DataFolderSources sources;
    fs::path expected;
  };
  // The command line's folder is taken as it stands, while the product's name is added below the
  // XDG folder or below .local/share in the home folder.
  const Case cases[] = {
      {{"/saves", "/xdg", "/home/p", kFolderName}, "/saves"},
      {{"", "/xdg", "/home/p", kFolderName}, "/xdg/a-game"},
      {{"", "", "/home/p", kFolderName}, "/home/p/.local/share/a-game"},
      {{"", "relative/xdg", "/home/p", kFolderName}, "/home/p/.local/share/a-game"},  // XDG ignores relative paths
      {{"", "", "", kFolderName}, ""},
      // Without the product's name nothing is put loose in the data home.
      {{"/saves", "/xdg", "/home/p", ""}, "/saves"},
      {{"", "/xdg", "/home/p", ""}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sources.commandLine + "|" + c.sources.xdgDataHome + "|" + c.sources.home + "|" +
                 c.sources.folderName);
    EXPECT_EQ(ResolveDataFolder(c.sources), c.expected);
  }
}

class PreparedFolder : public ::testing::Test {
 protected:
  testing::TempFolder temp_;
  // Refers to the path of temp_, so temp_ has to stay declared first: members are initialised in
  // the order of their declaration.
  const fs::path& root_ = temp_.path();
  LogCapture log_;
};

TEST_F(PreparedFolder, IsCreatedWithItsParents) {
  const fs::path folder = PrepareDataFolder({.xdgDataHome = (root_ / "a" / "b").string(), .folderName = kFolderName});
  EXPECT_EQ(folder, root_ / "a" / "b" / kFolderName);
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_EQ(log_.Lines().size(), 0u) << log_.Joined();
}

TEST_F(PreparedFolder, ThatCannotBeCreatedGivesOneLineAndMemoryOnly) {
  // The temporary stream closes at the end of this statement, so the file is on disk before the
  // loop.
  std::ofstream(root_ / "file") << "x";
  // One path is itself a file, the other has a file as its parent; neither can become a folder.
  const std::string cases[] = {(root_ / "file").string(), (root_ / "file" / "below").string()};
  for (const std::string& blocked : cases) {
    SCOPED_TRACE(blocked);
    log_.Clear();
    EXPECT_EQ(PrepareDataFolder({.commandLine = blocked}), fs::path());
    EXPECT_EQ(log_.Lines().size(), 1u) << log_.Joined();
    EXPECT_TRUE(log_.Contains(blocked)) << log_.Joined();
  }
  log_.Clear();
  EXPECT_EQ(PrepareDataFolder({}), fs::path());
  EXPECT_EQ(log_.Count("memory"), 1) << log_.Joined();
}

}  // namespace
}  // namespace engine
