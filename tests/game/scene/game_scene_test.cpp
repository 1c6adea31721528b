// The shipped game scene, loaded as the executable loads it: it reaches Home with its five
// screens and its phase cameras, dresses the rider, opens the shop on the rider, and the
// rider's animator answers every parameter of the contract with a pose of its own. Then the
// executable itself runs the scene headless.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/ui/button.h"
#include "game/core/map.h"
#include "game/core/resources_manager.h"
#include "game/economy/b_slot_item.h"
#include "game/skills/b_skill_action.h"
#include "game/economy/menu_shop.h"
#include "game/player/cam.h"
#include "game/player/player.h"
#include "game/skills/b_skill_action.h"
#include "engine/physics/rigidbody.h"
#include "game/player/character.h"
#include "game/player/fx_effect.h"
#include "game/player/player.h"
#include "gameutils/data/ov_data_manager.h"
#include "gameutils/root/ov_manager.h"
#include "gameutils/sound/sound_manager.h"
#include "game/skills/b_skill_action.h"
#include "game/skills/prediction_manager.h"
#include "game/track/minigame.h"
#include "game/ui/menu_game.h"
#include "game/ui/menu_home.h"
#include "tests/game/scene/scene_world.h"

namespace Orvane::test {
namespace {

std::string ActiveScreens(Game& game) {
  std::string out;
  for (AMenu* m : {game.menuHome.Get(), static_cast<AMenu*>(game.menuGame.Get()), game.menuLose.Get(),
                   static_cast<AMenu*>(game.menuWin.Get()), static_cast<AMenu*>(game.menuShop.Get())})
    if (m && m->gameObject().activeSelf()) out += (out.empty() ? "" : " ") + m->gameObject().name();
  return out;
}

bool FirstMapIsShipped() { return std::filesystem::exists(RealAssetsRoot() + "/Maps/Map0.json"); }

TEST(GameScene, ReachesHomeWithItsScreensCamerasAndDressedRider) {
  RealGame world;
  ASSERT_TRUE(world.scene);
  ASSERT_NE(world.services, nullptr);
  world.platform.RunFor(0.5);  // the shop's closing shrink (0.2 s) has run

  Game& game = world.game();
  EXPECT_EQ(game.state(), Game::States::Home);
  ASSERT_TRUE(game.menuHome && game.menuGame && game.menuLose && game.menuWin && game.menuShop);
  EXPECT_EQ(ActiveScreens(game), "MenuHome");

  ResourcesManager& resources = *OVBehaviour::RESOURCESMANAGER;
  EXPECT_EQ(resources.numberMaps, 20);
  EXPECT_EQ(resources.ignoreFirstMapRandom, 5);
  // The first level is built when its template ships; without it the game stays at Home.
  EXPECT_EQ(game.map() != nullptr, FirstMapIsShipped());

  Cam& cam = *OVBehaviour::CAM;
  ASSERT_TRUE(cam._cameraBrain && cam.CMGame && cam.CMGameSpeed && cam.CMEnding && cam.CMWin && cam.CMShop);
  EXPECT_EQ(cam._cameraBrain->liveCamera(), cam.CMGame.Get());
  EXPECT_EQ(cam.CMShop->priority(), Cam::SHOP_PRIORITY_CLOSED);
  EXPECT_TRUE(cam.CMShop->gameObject().activeSelf());
  for (engine::VirtualCamera* phase : {cam.CMGame.Get(), cam.CMGameSpeed.Get(), cam.CMEnding.Get(), cam.CMWin.Get()}) {
    EXPECT_GT(phase->priority(), Cam::SHOP_PRIORITY_CLOSED) << phase->gameObject().name();
    EXPECT_LT(phase->priority(), Cam::SHOP_PRIORITY_OPEN) << phase->gameObject().name();
    EXPECT_EQ(phase->gameObject().activeSelf(), phase == cam.CMGame.Get()) << phase->gameObject().name();
    EXPECT_NE(phase->follow(), nullptr) << phase->gameObject().name();
  }

  Player& player = *OVBehaviour::PLAYER;
  ASSERT_TRUE(player.fxEffect);
  const FxEffect& fx = *player.fxEffect;
  for (const auto& effect : {fx.explosionWater, fx.roundHitYellow, fx.sparkleAreaYellow, fx.NovaPink, fx.hitFX, fx.tornadoFX})
    EXPECT_TRUE(effect);
  ASSERT_NE(player.character(), nullptr);
  ASSERT_TRUE(player.water1 && player.water2 && player.psSpeed && player._colForJetSki && player.colForCharacter);
  // The default skin (owned from the start) is on the rider's head.
  ASSERT_TRUE(player._skinHeadContainer);
  ASSERT_EQ(player._skinHeadContainer->transform().childCount(), 1);
  EXPECT_EQ(player._skinHeadContainer->transform().GetChild(0).gameObject().name(), "Cap");

  // The skill bar, which starts with the first run: jump from the start, the other three
  // locked, in the order wins unlock them.
  game.SetState(Game::States::Playing);
  world.platform.Step();
  auto& menuGame = static_cast<MenuGame&>(*game.menuGame);
  ASSERT_TRUE(menuGame.buttonsList && menuGame.QTE && menuGame.darkScreenTutorial);
  std::string unlocked;
  int buttons = 0;
  for (const auto& child : menuGame.buttonsList->transform().children()) {
    const BSkillAction* button = child->GetComponent<BSkillAction>();
    ASSERT_NE(button, nullptr) << child->name();
    ASSERT_TRUE(button->skill) << child->name();
    ++buttons;
    if (child->activeSelf()) unlocked += child->name();
  }
  EXPECT_EQ(buttons, 4);
  EXPECT_EQ(unlocked, "Jump");
  ASSERT_TRUE(PredictionManager::Instance);
  std::string next;
  for (const auto& button : PredictionManager::Instance->skills) next += button->gameObject().name() + " ";
  EXPECT_EQ(next, "Spin Roll Boost ");
  EXPECT_NE(menuGame.QTE->GetComponent<Minigame>(), nullptr);
}

TEST(GameScene, PlaysItsMusicFromTheStartAsThePlayersSwitchAllows) {
  RealGame world;
  world.platform.RunFor(0.5);
  GameUtils::SoundManager* sound = world.services->soundManager();
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->PlayingMusic(), "MainTheme");

  world.services->dataManager()->ToggleSoundMusic();
  sound->CheckStartStopMusic();
  world.platform.RunFor(0.1);
  EXPECT_EQ(sound->PlayingMusic(), "");
}

TEST(GameScene, EachTrickStartsWithItsOwnCueOnce) {
  struct Case {
    const char* button;
    const char* clip;
  };
  for (const Case c : {Case{"Jump", "Jump"}, Case{"Roll", "Roll"}, Case{"Spin", "Tornado"}}) {
    SCOPED_TRACE(c.button);
    RealGame world;
    world.platform.RunFor(0.5);
    world.game().SetState(Game::States::Playing);
    world.platform.RunFor(0.2);
    engine::GameObject* button = world.Find(std::string("Game/MenuGame/Skills/") + c.button);
    ASSERT_NE(button, nullptr);
    button->GetComponent<BSkillAction>()->UnlockSkill();
    world.platform.Step();
    button->GetComponent<engine::Button>()->Press();
    world.platform.Step();
    int voices = 0;
    for (const auto& voice : world.platform.audio().voices()) voices += voice.clip->name() == c.clip;
    EXPECT_EQ(voices, 1);
  }
}

TEST(GameScene, ShopOpensOnTheRiderWithEightSkinsOneOwned) {
  RealGame world;
  ASSERT_TRUE(world.scene);
  world.platform.RunFor(0.5);
  Game& game = world.game();
  auto& home = static_cast<MenuHome&>(*game.menuHome);
  ASSERT_TRUE(home.bShop);
  home.bShop->Press();
  world.platform.RunFor(0.5);

  EXPECT_EQ(ActiveScreens(game), "MenuHome MenuShop");
  Cam& cam = *OVBehaviour::CAM;
  EXPECT_EQ(cam.CMShop->priority(), Cam::SHOP_PRIORITY_OPEN);
  EXPECT_EQ(cam._cameraBrain->liveCamera(), cam.CMShop.Get());

  auto* shop = dynamic_cast<MenuShop*>(game.menuShop.Get());
  ASSERT_NE(shop, nullptr);
  const auto& slots = shop->bHeadSlots();
  ASSERT_EQ(slots.size(), 8u);
  int owned = 0;
  int cheapestForSale = 0;
  for (const auto& slot : slots) {
    ASSERT_TRUE(slot->item) << slot->gameObject().name();
    EXPECT_TRUE(slot->item->visual) << slot->gameObject().name();
    if (slot->isBought()) {
      ++owned;
    } else if (cheapestForSale == 0 || slot->price < cheapestForSale) {
      cheapestForSale = slot->price;
    }
  }
  EXPECT_EQ(owned, 1);
  // Priced for a few wins' diamonds, not the first one's.
  EXPECT_GE(cheapestForSale, 100);
  EXPECT_LE(cheapestForSale, 300);
}

TEST(GameScene, TheOpenShopShowsOneBalanceAndSaysWhenASkinCostsTooMuch) {
  RealGame world;
  world.platform.RunFor(0.5);
  Game& game = world.game();
  auto& home = static_cast<MenuHome&>(*game.menuHome);
  ASSERT_TRUE(home.levelBanner && home.balance);
  home.bShop->Press();
  world.platform.RunFor(0.5);
  EXPECT_FALSE(home.balance->activeSelf());
  EXPECT_FALSE(home.levelBanner->activeSelf());

  auto* shop = dynamic_cast<MenuShop*>(game.menuShop.Get());
  ASSERT_TRUE(shop && shop->notice);
  EXPECT_FALSE(shop->notice->activeInHierarchy());
  BSlotItem& dearest = *shop->bHeadSlots().back();
  ASSERT_FALSE(dearest.isBought());
  dearest.gameObject().GetComponent<engine::Button>()->Press();
  world.platform.Step();
  EXPECT_TRUE(shop->notice->activeInHierarchy());
  EXPECT_FALSE(dearest.isBought());
  world.platform.RunFor(MenuShop::NOTICE_SECONDS + 0.1);
  EXPECT_FALSE(shop->notice->activeInHierarchy());

  shop->Hide();
  world.platform.RunFor(0.5);
  EXPECT_TRUE(home.balance->activeSelf());
  EXPECT_TRUE(home.levelBanner->activeSelf());
}

// One rider pose: the local rotation of every joint, rounded to whole degrees.
std::string PoseOf(engine::GameObject& rider) {
  std::ostringstream out;
  for (const char* joint : {"Rig/Body", "Rig/Body/Head", "Rig/Body/ArmL", "Rig/Body/ArmR", "Rig/LegL", "Rig/LegR"}) {
    engine::Transform* t = rider.transform().Find(joint);
    if (!t) return std::string("missing ") + joint;
    const engine::Vec3 e = t->localEulerAngles();
    const engine::Vec3 p = t->localPosition();
    out << joint << ' ' << std::lround(e.x) << ' ' << std::lround(e.y) << ' ' << std::lround(e.z) << ' '
        << std::lround(p.y * 10) << ';';
  }
  return out.str();
}

TEST(RiderAnimator, EveryContractParameterLeadsToAPoseOfItsOwn) {
  RealGame world;
  ASSERT_TRUE(world.scene);
  world.platform.RunFor(0.1);
  engine::Animator& anim = *OVBehaviour::PLAYER->character()->anim();
  engine::GameObject& rider = anim.gameObject();

  const auto step = [&world] { world.platform.Step(); };
  struct Case {
    std::string name;
    std::function<void(engine::Animator&)> set;
    std::string state;
  };
  std::vector<Case> cases = {
      {"ride", [](engine::Animator&) {}, "Ride"},
      {"hit", [](engine::Animator& a) { a.SetTrigger("Hit"); }, "HitBack"},
      {"hit forward", [](engine::Animator& a) { a.SetTrigger("HitForward"); }, "HitForward"},
      {"final leap", [](engine::Animator& a) { a.SetTrigger("JumpEnd"); }, "FinalLeap"},
      {"leap, challenge passed", [](engine::Animator& a) { a.SetTrigger("JumpEnd"); a.SetBool("CheckSuccess", true); }, "Cheer"},
      {"landing", [&](engine::Animator& a) { a.SetTrigger("JumpEnd"); step(); a.SetTrigger("Land"); }, "Landed"},
      // The win follows the landing in the chair, as the ending plays it.
      {"win", [&](engine::Animator& a) { a.SetTrigger("JumpEnd"); step(); a.SetTrigger("Land"); step(); a.SetTrigger("Win"); },
       "Victory"},
  };
  for (int k = 0; k < 4; ++k) {
    cases.push_back({"jump " + std::to_string(k),
                     [k](engine::Animator& a) { a.SetInteger("JumpValue", k); a.SetBool("Jump", true); },
                     "Jump" + std::to_string(k)});
    cases.push_back({"air style " + std::to_string(k),
                     [k](engine::Animator& a) { a.SetInteger("AirStyleValue", k); a.SetTrigger("AirStyle"); },
                     "AirStyle" + std::to_string(k)});
  }

  std::map<std::string, std::string> poseOwner;
  for (const Case& c : cases) {
    anim.Rebind();
    world.platform.Step();
    c.set(anim);
    world.platform.RunFor(0.4);  // into the pose, before the one-shot air styles end
    EXPECT_EQ(anim.currentStateName(), c.state) << c.name;
    const std::string pose = PoseOf(rider);
    EXPECT_EQ(pose.find("missing"), std::string::npos) << pose;
    const auto [it, fresh] = poseOwner.emplace(pose, c.name);
    EXPECT_TRUE(fresh) << c.name << " looks like " << it->second;
  }
  // The one-shot air styles and a finished jump return to riding.
  anim.Rebind();
  anim.SetInteger("AirStyleValue", 2);
  anim.SetTrigger("AirStyle");
  world.platform.RunFor(1.5);
  EXPECT_EQ(anim.currentStateName(), "Ride");
  anim.SetBool("Jump", true);
  world.platform.RunFor(0.3);
  anim.SetBool("Jump", false);
  world.platform.RunFor(0.3);
  EXPECT_EQ(anim.currentStateName(), "Ride");
}

// The riding phases of one run, as the camera and the rider show them.
struct Phases {
  std::vector<std::string> cameras;
  std::vector<std::string> riderStates;
  void Note(const std::string& camera, const std::string& rider) {
    if (cameras.empty() || cameras.back() != camera) cameras.push_back(camera);
    if (riderStates.empty() || riderStates.back() != rider) riderStates.push_back(rider);
  }
};

TEST(GameScene, AWonRunMovesThroughEveryPhaseCameraAndTheRidersEndingPoses) {
  engine::testing::TempFolder assets;
  RealGame world(ShippedAssetsWithFixtureLevel(assets));
  ASSERT_TRUE(world.scene);
  world.platform.RunFor(0.5);
  Game& game = world.game();
  ASSERT_NE(game.map(), nullptr);
  game.SetState(Game::States::Playing);

  Cam& cam = *OVBehaviour::CAM;
  engine::Animator& rider = *OVBehaviour::PLAYER->character()->anim();
  auto& menuGame = static_cast<MenuGame&>(*game.menuGame);
  Minigame* minigame = menuGame.QTE->GetComponent<Minigame>();
  ASSERT_NE(minigame, nullptr);
  Phases phases;
  bool tapped = false;
  for (int frame = 0; frame < 60 * 30 && game.state() == Game::States::Playing; ++frame) {
    world.platform.Step();
    phases.Note(cam._cameraBrain->liveCamera()->gameObject().name(), std::string(rider.currentStateName()));
    // The tap button turns green while the gauge is inside the zone.
    if (!tapped && menuGame.QTE->activeInHierarchy() && minigame->bUnlockColor->color().g > 0.5f &&
        minigame->bUnlockColor->color().r < 0.5f) {
      minigame->bUnlock->Press();
      tapped = true;
    }
  }
  world.platform.RunFor(0.5);
  phases.Note(cam._cameraBrain->liveCamera()->gameObject().name(), std::string(rider.currentStateName()));

  EXPECT_TRUE(tapped);
  EXPECT_EQ(game.state(), Game::States::Win);
  EXPECT_EQ(ActiveScreens(game), "MenuWin");
  ASSERT_TRUE(game.menuWin->multiplier);
  EXPECT_TRUE(game.menuWin->multiplier->activeSelf());
  EXPECT_EQ(phases.cameras, (std::vector<std::string>{"CMGame", "CMGameSpeed", "CMGame", "CMEnding", "CMWin"}));
  EXPECT_EQ(phases.riderStates, (std::vector<std::string>{"Ride", "FinalLeap", "Cheer", "Landed", "Victory"}));
}

struct ProgramRun {
  int exitCode = -1;
  std::string output;
};

ProgramRun RunSplashRider(const engine::testing::TempFolder& folder, const std::string& arguments) {
  std::ofstream(folder / "overlay.json") << LOCAL_ONLY_OVERLAY;
  const std::string command = std::string("'") + SR_BINARY_DIR + "/app/splash-rider' " + arguments + " --data-dir '" +
                              (folder / "data").string() + "' --config '" + (folder / "overlay.json").string() +
                              "' 2>&1";
  ProgramRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[1024];
  while (fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// The home screen's hint tells each sample how it plays: steering by a drag, or, in the
// one-line variant that cannot steer, tapping the tricks.
TEST(GameScene, TheHomeHintSpeaksOfDraggingOnlyToPlayersWhoSteer) {
  struct Case {
    const char* sample;
    const char* shown;
    const char* hidden;
  };
  for (const Case c : {Case{"", "Hint", "HintOneLine"}, Case{"Tutorial", "Hint", "HintOneLine"},
                       Case{"OneLine", "HintOneLine", "Hint"}}) {
    RealGame world(RealAssetsRoot(), c.sample);
    world.platform.RunFor(0.1);
    engine::GameObject* shown = world.engine.scene().Find(std::string("Game/MenuHome/") + c.shown);
    engine::GameObject* hidden = world.engine.scene().Find(std::string("Game/MenuHome/") + c.hidden);
    ASSERT_TRUE(shown && hidden) << c.sample;
    EXPECT_TRUE(shown->activeInHierarchy()) << "sample '" << c.sample << "'";
    EXPECT_FALSE(hidden->activeInHierarchy()) << "sample '" << c.sample << "'";
  }
}

// A hard landing sinks the jet ski almost a unit under the surface for a moment; a barrel roll
// pressed then dives from there and must stay in the level's water and come back up (through a
// water body one unit thick it fell for ever).
TEST(GameScene, ABarrelRollFromUnderTheSurfaceComesBackUp) {
  RealGame world;
  ASSERT_TRUE(world.scene);
  world.platform.RunFor(0.5);
  world.game().SetState(Game::States::Playing);
  world.platform.RunFor(1);  // on the first level's steering lines, nothing ahead
  engine::GameObject* roll = world.Find("Game/MenuGame/Skills/Roll");
  ASSERT_NE(roll, nullptr);
  roll->GetComponent<BSkillAction>()->UnlockSkill();
  Player& player = *OVBehaviour::PLAYER;
  const engine::Vec3 at = player.transform().position();
  player.transform().SetPosition({at.x, -0.9f, at.z});
  player.body()->SetVelocity({0, -10, Player::INITIAL_SPEED});
  roll->GetComponent<engine::Button>()->Press();
  ASSERT_EQ(player.state(), Player::States::Roll);
  world.platform.RunFor(2);
  EXPECT_GT(player.transform().position().y, -0.5f) << "back at the surface";
  EXPECT_EQ(world.game().state(), Game::States::Playing);
}

// The real player on the real first map: without a finger on the screen the jet ski rides
// straight into the first obstacle and the run is lost.
TEST(GameScene, ARunWithoutInputLosesAtTheFirstObstacleOfTheFirstMap) {
  RealGame world;
  ASSERT_TRUE(world.scene);
  world.platform.RunFor(0.5);
  world.game().SetState(Game::States::Playing);
  for (int i = 0; i < 60 * 30 && world.game().state() == Game::States::Playing; ++i) world.platform.Step();
  EXPECT_EQ(world.game().state(), Game::States::Lose);
  ASSERT_NE(world.game().map(), nullptr);
  EXPECT_LT(OVBehaviour::PLAYER->transform().position().z, 200) << "lost at an early obstacle";
}

TEST(SplashRider, PlaysTheRealSceneHeadlessForThreeSeconds) {
  engine::testing::TempFolder folder;
  const ProgramRun run = RunSplashRider(folder, "--headless --seconds 3");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("OVManager : Initialize !"), std::string::npos) << run.output;
  // The scene and every prefab it names load; the only error allowed is a level template
  // that has not shipped yet.
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("[error]") == std::string::npos) continue;
    if (!FirstMapIsShipped() && line.find("Maps/Map0") != std::string::npos) continue;
    ADD_FAILURE() << line;
  }
}

}  // namespace
}  // namespace Orvane::test
