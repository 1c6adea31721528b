// The authoring check of map templates.

#include "game/core/map_templates.h"

#include "tests/game/game_world.h"

namespace Orvane::test {
namespace {

TEST(MapTemplates, ValidTemplatesPass) {
  GameWorld world;
  // Both are templates the game tests build levels from. The failure text checks for an empty list
  // first, because front() on an empty vector is undefined.
  for (const char* path : {"Maps/Map0", "Maps/Map1"}) {
    MapProblems result = ValidateMapTemplate(world.engine.resources(), path);
    EXPECT_TRUE(result.ok()) << path << ": " << (result.problems.empty() ? "" : result.problems.front());
  }
}

// A template with one fault must give exactly one problem, without follow-up lines. The last two
// cases can't be read as templates at all, and there the problem has to carry the path or file
// name.
TEST(MapTemplates, EachStructuralFaultIsNamed) {
  struct Case {
    const char* path;
    const char* problem;
  };
  const Case cases[] = {
      {"Invalid/NoMapComponent", "the root has no Map component"},
      {"Invalid/NoSpawnPoint", "no direct child \"SpawnPoint\""},
      {"Invalid/PosEndingOutsideFinalZone", "no \"PosEnding\" below \"_FinalZone\""},
      {"Invalid/FinalZoneNotDirect", "no direct child \"_FinalZone\""},
      {"Invalid/NoCheckSuccess", "nothing tagged \"CheckSuccess\""},
      {"Maps/Map4", "Maps/Map4"},
      {"Maps/Map6", "Map6"},
  };
  GameWorld world;
  for (const Case& c : cases) {
    MapProblems result = ValidateMapTemplate(world.engine.resources(), c.path);
    // An ASSERT, since the next line calls front(). It also ends the loop, so later cases don't
    // run after a wrong count.
    ASSERT_EQ(result.problems.size(), 1u) << c.path;
    EXPECT_NE(result.problems.front().find(c.problem), std::string::npos) << c.path << ": " << result.problems.front();
  }
}

// The star stands for the number in plain decimal: 12 matches neither the 1 it begins with nor
// "012" with a leading zero. Text after the star must match too, and a pattern without a star
// matches no number here.
TEST(MapTemplates, NumberedNames) {
  EXPECT_TRUE(MatchesNumberedName("Map12", "Map*", 12));
  EXPECT_FALSE(MatchesNumberedName("Map12", "Map*", 1));
  EXPECT_FALSE(MatchesNumberedName("Map012", "Map*", 12));
  EXPECT_TRUE(MatchesNumberedName("Level3_final", "Level*_final", 3));
  EXPECT_FALSE(MatchesNumberedName("Map3", "Map", 3));
}

}  // namespace
}  // namespace Orvane::test
