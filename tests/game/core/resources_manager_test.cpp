// Choice, loading and caching of the level templates.

#include "game/core/resources_manager.h"

#include <set>

#include "tests/game/game_world.h"

namespace Orvane::test {
namespace {

std::string PlayedTemplate(GameWorld& world, int level) {
  world.engine.prefs().SetInt("LEVEL1", level);
  // Without this GetMap would hand back the template chosen earlier, whatever level is now stored.
  // An empty name in the result means that no template was found.
  world.resources().SetMapLast(nullptr);
  auto map = world.resources().GetMap();
  return map ? map->document().value("name", "") : "";
}

TEST(ResourcesManager, LevelsPlayTheirTemplateThenDrawAboveIgnoreFirstMapRandom) {
  // The fixture has numberMaps 4 and ignoreFirstMapRandom 2.
  GameWorld world;
  world.Start();
  EXPECT_EQ(PlayedTemplate(world, 1), "Map0");
  // Level 4 is the last with a template of its own, as numberMaps is 4.
  EXPECT_EQ(PlayedTemplate(world, 4), "Map3");
  std::set<std::string> drawn;
  // Levels 5 to 11 all lie above numberMaps. Sixty-four draws make it practically certain that
  // both allowed templates turn up; Map0 and Map1 are the two left out.
  for (int i = 0; i < 64; ++i) drawn.insert(PlayedTemplate(world, 5 + i % 7));
  EXPECT_EQ(drawn, (std::set<std::string>{"Map2", "Map3"}));
}

TEST(ResourcesManager, AChoiceIsKeptUntilAWinClearsIt) {
  GameWorld world;
  // Level 9 is a random draw, so choosing again on a retry would soon show up as a different
  // template.
  world.engine.prefs().SetInt("LEVEL1", 9);
  world.Start();
  auto first = world.resources().mapLast();
  ASSERT_TRUE(first);
  for (int retry = 0; retry < 8; ++retry) {
    world.Play();
    world.game().Lose();
    world.game().SetState(Game::States::Home);
    EXPECT_EQ(world.resources().mapLast(), first);
    EXPECT_EQ(world.map()->gameObject().name(), first->document().value("name", ""));
  }
  world.Play();
  world.game().Win();
  EXPECT_EQ(world.resources().mapLast(), nullptr);
}

TEST(ResourcesManager, ATemplateLoadsOnceAndIndicesWrapAround) {
  GameWorld world;
  world.Start();
  auto a = world.resources()._GetMap(1);
  EXPECT_EQ(world.resources()._GetMap(1), a);
  // Indices wrap over the 4 maps: 5 becomes 1, and -3 + 4 is 1 as well. In C++ -3 % 4 is -3, so a
  // bare remainder would not do.
  EXPECT_EQ(world.resources()._GetMap(5), a);
  // A damaged level counter must not index outside the cache.
  EXPECT_EQ(world.resources()._GetMap(-3), a);
  // A stored level below 1 reads as level 1.
  EXPECT_EQ(PlayedTemplate(world, 0), "Map0");
  EXPECT_EQ(PlayedTemplate(world, -6), "Map0");
}

TEST(ResourcesManager, GetCountIsTheUnbrokenRunFromZeroAcrossSubfolders) {
  GameWorld world;
  world.Start();
  EXPECT_EQ(world.resources().GetCount("Counting/Gap", "Map*"), 2);
  EXPECT_EQ(world.resources().GetCount("Counting/Nested", "Map*"), 3);
  EXPECT_EQ(world.resources().GetCount("Counting/Nested", "Other*"), 0);
  // Map4 is missing, so the count stops at 4 although Map5 and Map6 exist.
  EXPECT_EQ(world.resources().GetCount("Maps", "Map*"), 4);
  EXPECT_EQ(world.resources().GetCount("Nowhere", "Map*"), 0);
}

}  // namespace
}  // namespace Orvane::test
