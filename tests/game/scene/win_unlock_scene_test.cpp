// The unlock moment in the shipped game: a won run that completes a skill's progress. The win
// screen names the skill in the player's language, and none of its panels, labels or buttons
// covers the celebrating rider as the live camera frames it, from the moment the win camera has
// settled until the next button is in.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/data_manager.h"
#include "game/player/cam.h"
#include "game/player/character.h"
#include "game/player/player.h"
#include "game/skills/b_skill_action.h"
#include "game/skills/prediction_manager.h"
#include "game/ui/menu_win.h"
#include "gameutils/i18n/i18n_manager.h"
#include "gameutils/root/ov_manager.h"
#include "tests/game/scene/scene_world.h"

namespace Orvane::test {
namespace {

std::string Describe(const engine::Rect& r) {
  std::ostringstream out;
  out << "[" << static_cast<int>(r.x) << ", " << static_cast<int>(r.y) << " " << static_cast<int>(r.width) << "x"
      << static_cast<int>(r.height) << "]";
  return out.str();
}

// The rider's figure on screen (pixels, origin bottom-left): the rectangle round the corners of
// its meshes' bounds as the live camera projects them.
engine::Rect RiderOnScreen(const engine::Camera& camera, const Character& rider, float width, float height) {
  float left = std::numeric_limits<float>::max(), bottom = left, right = -left, top = -left;
  for (const engine::MeshRenderer* mesh : rider.gameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
    const engine::Bounds b = mesh->worldBounds();
    for (int corner = 0; corner < 8; ++corner) {
      const engine::Vec3 p{corner & 1 ? b.max().x : b.min().x, corner & 2 ? b.max().y : b.min().y,
                           corner & 4 ? b.max().z : b.min().z};
      const engine::Vec3 s = camera.WorldToScreenPoint(p, width, height);
      left = std::min(left, s.x), right = std::max(right, s.x);
      bottom = std::min(bottom, s.y), top = std::max(top, s.y);
    }
  }
  return {left, bottom, right - left, top - bottom};
}

class WinUnlock : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world_.scene);
    world_.platform.RunFor(0.5);
    // The skills before the tornado are the player's, and one win is missing to the tornado,
    // which takes three (34 each).
    std::vector<engine::Ref<BSkillAction>>& locked = PredictionManager::Instance->skills;
    while (!locked.empty() && locked.front()->gameObject().name() != "Spin") locked.front()->UnlockSkill();
    ASSERT_FALSE(locked.empty());
    next_ = locked.front().Get();
    OVBehaviour::DATAMANAGER->SetCurrentUnlockPercentage(68);
  }

  // Rides the level to the deck chair.
  void WinTheRun() {
    Game& game = world_.game();
    game.SetState(Game::States::Playing);
    for (int frame = 0; frame < 60 * 40 && game.state() == Game::States::Playing; ++frame) world_.platform.Step();
    ASSERT_EQ(game.state(), Game::States::Win);
  }

  MenuWin& win() const { return static_cast<MenuWin&>(*world_.game().menuWin); }
  std::string Title() const { return win().tSkillTitle->text(); }
  // The win screen's images and labels in sight that cover part of the rider.
  std::string PiecesOverTheRider() const {
    const engine::Camera* camera = OVBehaviour::CAM->_cameraBrain->gameObject().GetComponent<engine::Camera>();
    const engine::Rect rider = RiderOnScreen(*camera, *OVBehaviour::PLAYER->character(), 1248, 2688);
    std::ostringstream out;
    const auto check = [&](const engine::Component& piece, float alpha) {
      const engine::GameObject& object = piece.gameObject();
      const auto* rect = object.GetComponent<engine::RectTransform>();
      // The screen's own dimming layer lies over everything on purpose.
      if (&object == &win().gameObject() || !rect || alpha < 0.1f) return;
      const engine::Rect r = rect->worldRect();
      if (r.width > 0 && r.height > 0 && Overlap(r, rider)) out << object.name() << " " << Describe(r) << " ";
    };
    for (const engine::Image* image : win().gameObject().GetComponentsInChildren<engine::Image>()) check(*image, image->color().a);
    for (const engine::Text* text : win().gameObject().GetComponentsInChildren<engine::Text>())
      if (!text->text().empty()) check(*text, text->color().a);
    if (out.tellp() > 0) out << "over the rider at " << Describe(rider);
    return out.str();
  }

  engine::testing::TempFolder assets_;
  RealGame world_{ShippedAssetsWithFixtureLevel(assets_)};
  BSkillAction* next_ = nullptr;
};

TEST_F(WinUnlock, TheWinScreenNamesTheUnlockedSkillAndLeavesTheCelebratingRiderInSight) {
  WinTheRun();
  EXPECT_EQ(Title(), "New skill");
  std::string covered;
  int coveredAt = -1;
  int framed = 0;
  bool named = false;
  for (int frame = 0; frame < 60 * 5 && !win().nextShown(); ++frame) {
    world_.platform.Step();
    if (!named && next_->isUnlocked) {
      named = true;
      EXPECT_EQ(Title(), "New skill: Tornado") << "at the unlock";
    }
    // The win camera's sweep in from the ending view passes close by the rider; from where it
    // settles the rider stands framed for the celebration.
    if (OVBehaviour::CAM->_cameraBrain->IsBlending()) continue;
    ++framed;
    if (const std::string over = PiecesOverTheRider(); covered.empty() && !over.empty())
      covered = over, coveredAt = frame;
  }
  EXPECT_TRUE(named) << "the win did not unlock the tornado";
  EXPECT_GT(framed, 60 * 2) << "the win camera settles early in the screen's chain";
  EXPECT_TRUE(win().nextShown());
  EXPECT_EQ(covered, "") << "from frame " << coveredAt << " of the win screen";
  EXPECT_EQ(Title(), "New skill: Tornado") << "the name stays until the screen goes";
}

// The name and its frame follow the player's language.
TEST_F(WinUnlock, TheUnlockedSkillIsNamedInThePlayersLanguage) {
  GameUtils::I18nManager* i18n = world_.services->i18nManager();
  ASSERT_NE(i18n, nullptr);
  i18n->SetLanguage("FR");
  WinTheRun();
  EXPECT_EQ(Title(), "Nouvelle figure");
  for (int frame = 0; frame < 60 * 5 && !next_->isUnlocked; ++frame) world_.platform.Step();
  EXPECT_EQ(Title(), "Nouvelle figure : Tornade");
}

}  // namespace
}  // namespace Orvane::test
