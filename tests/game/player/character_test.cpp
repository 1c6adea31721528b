// The rider's animator contract.

#include "game/player/character.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "tests/game/game_world.h"

namespace Orvane::test {
namespace {

// The fixture's own controller must give an empty list; a copy damaged in three places must give
// one entry per damage.
TEST(Character, TheFixtureRiderKeepsTheContractAndAWrongOneIsNamed) {
  GameWorld world;
  engine::LogCapture log;
  world.Start();
  EXPECT_FALSE(log.Contains("animator lacks")) << log.Joined();
  EXPECT_TRUE(Character::BrokenRiderContract(*world.rider().controller()).empty());

  nlohmann::json doc = world.engine.resources().Load<engine::JsonAsset>("Animators/Rider")->document;
  auto& params = doc["parameters"];
  // erase() already returns the element after the removed one, so the iterator advances only in
  // the other branch.
  for (auto it = params.begin(); it != params.end();)
    it = (*it)["name"] == "Hit" ? params.erase(it) : it + 1;
  for (auto& p : params)
    if (p["name"] == "JumpValue" || p["name"] == "Win") p = {{"name", p["name"]}, {"type", "Bool"}};
  auto broken = engine::AnimatorController::FromJson(doc, "broken rider");
  ASSERT_TRUE(broken) << log.Joined();
  // A missing parameter and one of the wrong type read alike: the name with the type it needs, not
  // the Bool found.
  EXPECT_EQ(Character::BrokenRiderContract(*broken), (std::vector<std::string>{"Hit (Trigger)", "JumpValue (Int)", "Win (Trigger)"}));
}

}  // namespace
}  // namespace Orvane::test
