// The five screen prefabs of assets/Prefabs/Screens, nested into a minimal game scene the way
// the game scene nests them: they build without a problem logged, the game's state machine
// drives them, every button does its job, and every word on them is a localisation key of
// all six languages.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/game.h"
#include "game/core/map.h"
#include "game/economy/currency_manager.h"
#include "game/economy/menu_shop.h"
#include "game/skills/b_skill_action.h"
#include "game/skills/skills_registration.h"
#include "game/track/minigame.h"
#include "game/track/track_registration.h"
#include "game/ui/menu_game.h"
#include "game/ui/menu_win.h"
#include "gameutils/i18n/i18n_element.h"
#include "gameutils/i18n/i18n_manager.h"
#include "gameutils/root/ov_manager.h"
#include "tests/game/economy/economy_world.h"
#include "tests/support/temp_folder.h"

namespace Orvane {
namespace {

namespace fs = std::filesystem;

const char* const kScreens[] = {"MenuHome", "MenuGame", "MenuLose", "MenuWin", "MenuShop"};
const char* const kLanguages[] = {"EN", "FR", "DE", "ES", "IT", "PT"};

fs::path Repo(const std::string& relative) { return fs::path(SR_SOURCE_DIR) / relative; }

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// An assets folder with the real screens, sprites and string tables, and the few fixtures a
// headless game needs around them (a one-level map, a head skin, a quiet services config).
class ScreenAssets {
 public:
  ScreenAssets() {
    const fs::path root = folder_.path();
    fs::create_directories(root / "Prefabs");
    fs::create_directories(root / "Sprites");
    // Copies: the resource loader refuses links that lead outside its root.
    for (const char* folder : {"Prefabs/Screens", "Sprites/UI", "I18n", "I18nBase"})
      fs::copy(Repo(std::string("assets/") + folder), root / folder, fs::copy_options::recursive);
    Write(root / "OVConfigData.json", R"({"SoundEffect": false, "Vibration": false})");
    Write(root / "Prefabs/TestHead.json", R"({"name": "TestHead"})");
    Write(root / "Maps/Map0.json", R"({"name": "Map0", "components": [{"type": "Map"}], "children": [
      {"name": "SpawnPoint", "transform": {"position": [0, 0, 5]}},
      {"name": "_FinalZone", "children": [{"name": "PosEnding", "transform": {"position": [0, 0, 600]}}]}]})");
  }
  std::string root() const { return folder_.path().string(); }

 private:
  engine::testing::TempFolder folder_;
};

// The game object with its singletons, a player with a head and four skills, and the five
// screens as nested prefabs. The scene reaches into them only through overrides (the skills
// of the skill buttons, the visuals of the shop's items) and through paths to their objects
// (the game's menus, the locked-skill list).
engine::Json GameScene() {
  engine::Json skillOverrides = engine::Json::array();
  for (const auto& [button, skill] : {std::pair{"Jump", "SkillJump"}, std::pair{"Roll", "SkillRoll"},
                                      std::pair{"Spin", "SkillTornado"}, std::pair{"Boost", "SkillRampBoost"}})
    skillOverrides.push_back({{"path", std::string("Skills/") + button}, {"component", "BSkillAction"},
                              {"field", "skill"}, {"value", std::string("Player/Skills/") + skill}});
  engine::Json itemOverrides = engine::Json::array();
  for (int i = 1; i <= 8; ++i)
    itemOverrides.push_back({{"path", "Sheet/Items/Head" + std::to_string(i)}, {"component", "SkinItem"},
                             {"field", "visual"}, {"value", "Prefabs/TestHead"}});

  engine::Json scene = engine::Json::parse(R"({"name": "Game",
    "components": [
      {"type": "Game", "menuHome": "MenuHome", "menuGame": "MenuGame", "menuLose": "MenuLose",
       "menuWin": "MenuWin", "menuShop": "MenuShop"},
      {"type": "DataManager"},
      {"type": "ResourcesManager", "numberMaps": 1},
      {"type": "CurrencyManager"},
      {"type": "CurrencyItem", "currencyType": "Gem", "iconCurrency": "Sprites/UI/Diamond"},
      {"type": "Cam", "CMGame": "Cameras/Game", "CMGameSpeed": "Cameras/Speed", "CMEnding": "Cameras/Ending",
       "CMWin": "Cameras/Win", "CMShop": "Cameras/Shop"},
      {"type": "PredictionManager", "skills": ["MenuGame/Skills/Jump", "MenuGame/Skills/Roll",
                                               "MenuGame/Skills/Spin", "MenuGame/Skills/Boost"]}],
    "children": [
      {"name": "Player", "components": [{"type": "Player", "_skinHeadContainer": "Player/Head"}],
       "children": [
         {"name": "Head"},
         {"name": "Skills", "children": [
           {"name": "SkillJump", "components": [{"type": "SkillJump", "icon": "Sprites/UI/SkillJump", "winAmountToUnlock": 1}]},
           {"name": "SkillRoll", "components": [{"type": "SkillRoll", "icon": "Sprites/UI/SkillRoll", "winAmountToUnlock": 3}]},
           {"name": "SkillTornado", "components": [{"type": "SkillTornado", "icon": "Sprites/UI/SkillTornado", "winAmountToUnlock": 4}]},
           {"name": "SkillRampBoost", "components": [{"type": "SkillRampBoost", "icon": "Sprites/UI/SkillRampBoost", "winAmountToUnlock": 5}]}]}]},
      {"prefab": "Prefabs/Screens/MenuHome"},
      {"prefab": "Prefabs/Screens/MenuGame"},
      {"prefab": "Prefabs/Screens/MenuLose"},
      {"prefab": "Prefabs/Screens/MenuWin"},
      {"prefab": "Prefabs/Screens/MenuShop"},
      {"name": "Cameras", "children": [
        {"name": "Game", "components": [{"type": "VirtualCamera", "priority": 10}]},
        {"name": "Speed", "active": false, "components": [{"type": "VirtualCamera", "priority": 10}]},
        {"name": "Ending", "active": false, "components": [{"type": "VirtualCamera", "priority": 10}]},
        {"name": "Win", "active": false, "components": [{"type": "VirtualCamera", "priority": 10}]},
        {"name": "Shop", "components": [{"type": "VirtualCamera", "priority": 2}]}]}]})");
  scene["children"][2]["overrides"] = skillOverrides;
  scene["children"][5]["overrides"] = itemOverrides;
  return scene;
}

class ScreenPrefabsTest : public ::testing::Test {
 protected:
  ScreenPrefabsTest() : world({}, assets.root()) {
    RegisterSkillsComponents(world.engine.components());
    RegisterTrackComponents(world.engine.components());
    world.Spawn(engine::Json::parse(R"({"name": "Services", "components": [
      {"type": "OVManager", "ovConfig": "OVConfigData"}, {"type": "OVDataManager"},
      {"type": "I18nResourcesManager"}, {"type": "I18nManager", "i18NResourcesManager": ""}]})"));
    world.Spawn(GameScene());
    world.RunFor(0.3);  // Home; the shop's closing shrink at scene start has ended
  }
  void Play() {
    Press("MenuHome/bPlay");
    world.Frame();  // the skill buttons' first frame
  }

  Game& game() { return *OVBehaviour::GAME; }
  engine::GameObject& At(const std::string& path) {
    engine::GameObject* o = world.engine.scene().Find("Game/" + path);
    if (!o) ADD_FAILURE() << "no object Game/" << path;
    return o ? *o : *world.engine.scene().Find("Game");
  }
  bool Shown(const std::string& path) { return At(path).activeInHierarchy(); }
  void Press(const std::string& path) {
    engine::Button* button = At(path).GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << path;
    ASSERT_TRUE(At(path).activeInHierarchy()) << path << " is pressed while hidden";
    button->Press();
  }
  std::string TextOf(const std::string& path) { return At(path).GetComponent<engine::Text>()->text(); }
  engine::RectTransform& RectAt(const std::string& path) { return *At(path).GetComponent<engine::RectTransform>(); }
  /// Screen pixels per reference unit.
  float PixelsPerUnit() { return RectAt("MenuWin").pixelsPerUnit().y; }
  engine::Vec2 ScreenCentre() { return RectAt("MenuWin").worldRect().center(); }
  int Gems() { return CurrencyManager::Instance->GetCurrency(CurrencyManager::CurrencyType::Gem); }
  std::string ShownScreens() {
    std::string out;
    for (const char* screen : kScreens)
      if (Shown(screen)) out.append(out.empty() ? "" : " ").append(screen);
    return out;
  }

  /// Warnings and errors of the game's side; this scene's services root is bare on purpose.
  std::string GameProblems() const {
    std::string out;
    for (const engine::LogCapture::Line& line : log.Lines())
      if (line.level >= engine::LogLevel::Warning && !line.text.starts_with("[GameUtils]")) out += line.text + "\n";
    return out;
  }

  ScreenAssets assets;
  engine::LogCapture log;
  testing::EconomyWorld world;
};

TEST_F(ScreenPrefabsTest, EveryScreenBuildsQuietlyAndHomeShowsTheLevelAndTheBalance) {
  for (const char* screen : kScreens) {
    EXPECT_TRUE(world.engine.resources().Load<engine::Prefab>(std::string("Prefabs/Screens/") + screen)) << screen;
    EXPECT_NE(At(screen).GetComponent<engine::Canvas>(), nullptr) << screen;
  }
  EXPECT_EQ(log.Problems(), 0) << log.Joined();
  EXPECT_EQ(ShownScreens(), "MenuHome");
  EXPECT_EQ(TextOf("MenuHome/Level/Number"), "1");
  EXPECT_EQ(TextOf("MenuHome/Level/Label"), "Level");

  CurrencyManager::Instance->AddCurrency(CurrencyManager::CurrencyType::Gem, 1234);
  world.RunFor(0.5);
  EXPECT_EQ(TextOf("MenuHome/Balance/Count"), "1,234");
  // The balance's icon is the currency's.
  EXPECT_EQ(At("MenuHome/Balance/Icon").GetComponent<engine::Image>()->sprite()->name, "Diamond");
}

TEST_F(ScreenPrefabsTest, EveryWordOnTheScreensIsAKeyOfAllSixLanguages) {
  std::set<std::string> keys;
  for (const char* screen : kScreens)
    for (engine::Text* label : At(screen).GetComponentsInChildren<engine::Text>(true))
      if (auto* element = label->gameObject().GetComponent<GameUtils::I18nElement>())
        keys.insert(element->key().empty() ? label->text() : element->key());  // not woken yet: still authored
  ASSERT_GE(keys.size(), 15u);
  for (const char* language : kLanguages) {
    engine::Json table = engine::Json::object();
    for (const char* folder : {"assets/I18n/", "assets/I18nBase/"})
      table.update(engine::Json::parse(std::ifstream(Repo(folder + std::string(language) + ".json"))));
    for (const std::string& key : keys) EXPECT_TRUE(table.contains(key)) << language << " lacks \"" << key << "\"";
  }
}

TEST_F(ScreenPrefabsTest, HomeButtonsStartTheRunAndTheShopOpensSellsAHeadAndCloses) {
  Press("MenuHome/bShop");
  auto* shop = At("MenuShop").GetComponent<MenuShop>();
  world.RunFor(0.3);
  EXPECT_TRUE(shop->isOpen());
  EXPECT_FALSE(Shown("MenuHome/bShop"));  // the shop hides its own button while open
  EXPECT_EQ(shop->bHeadSlots().size(), 8u);
  EXPECT_TRUE(shop->bHeadSlots()[0]->isEquipped());  // the free head, owned from the start
  EXPECT_EQ(shop->bHeadSlots()[0]->priceLabel(), At("MenuShop/Sheet/Slots/Slot1/Price").GetComponent<engine::Text>());
  EXPECT_EQ(TextOf("MenuShop/Sheet/Slots/Slot1/Price"), "Equipped");
  EXPECT_EQ(TextOf("MenuShop/Sheet/Slots/Slot2/Price"), "120");
  CurrencyManager::Instance->AddCurrency(CurrencyManager::CurrencyType::Gem, 150);
  Press("MenuShop/Sheet/Slots/Slot2");
  EXPECT_EQ(Gems(), 30);
  EXPECT_TRUE(shop->bHeadSlots()[1]->isEquipped());
  EXPECT_EQ(TextOf("MenuShop/Sheet/Slots/Slot1/Price"), "Owned");
  world.Frame();  // the replaced head goes at the end of the frame
  EXPECT_EQ(world.engine.scene().Find("Game/Player/Head")->transform().childCount(), 1);

  Press("MenuShop/Sheet/bClose");
  world.RunFor(0.3);
  EXPECT_FALSE(Shown("MenuShop"));
  EXPECT_TRUE(Shown("MenuHome/bShop"));

  Press("MenuHome/bSetting");  // no settings panel in this scene: one warning, nothing else
  Press("MenuHome/bPlay");      // no ad layer: the run starts at once
  EXPECT_EQ(game().state(), Game::States::Playing);
  EXPECT_EQ(ShownScreens(), "MenuGame");
  EXPECT_EQ(TextOf("MenuGame/Level/Number"), "1");
}

TEST_F(ScreenPrefabsTest, SkillBarShowsTheUnlockedSkillsInTutorialOrderAndBackAbandonsTheRun) {
  Play();
  const char* const bar[] = {"Jump", "Roll", "Spin", "Boost"};
  engine::Transform& skills = At("MenuGame/Skills").transform();
  ASSERT_EQ(skills.childCount(), 4);
  for (int i = 0; i < 4; ++i) {
    engine::GameObject& button = skills.GetChild(i).gameObject();
    EXPECT_EQ(button.name(), bar[i]);
    EXPECT_EQ(button.activeSelf(), i == 0) << bar[i] << ": only the jump is unlocked at first";
    // The scene's override reached the nested button: its icon is its skill's.
    EXPECT_NE(button.GetComponent<BSkillAction>()->skill.Get(), nullptr) << bar[i];
  }
  EXPECT_EQ(At("MenuGame/Skills/Jump/Icon").GetComponent<engine::Image>()->sprite()->name, "SkillJump");
  EXPECT_FALSE(Shown("MenuGame/Skills/Jump/Lock"));
  EXPECT_EQ(At("MenuGame/Skills/Jump").GetComponent<BSkillAction>()->skillID(), "JumpSkillJump");

  game().map()->currentGems = 7;
  CurrencyManager::Instance->SetCurrency(CurrencyManager::CurrencyType::Gem, 10);
  Press("MenuGame/bBack");
  EXPECT_EQ(Gems(), 3);
  EXPECT_EQ(game().state(), Game::States::Home);
  EXPECT_EQ(ShownScreens(), "MenuHome");
}

TEST_F(ScreenPrefabsTest, MinigamePanelOpensWithAFreshZoneAndItsTapEndsTheSlowMotion) {
  Play();
  At("MenuGame").GetComponent<MenuGame>()->ActiveQTE();
  EXPECT_FALSE(Shown("MenuGame/Skills"));
  world.RunFor(1.05);
  ASSERT_TRUE(Shown("MenuGame/Minigame"));
  EXPECT_FLOAT_EQ(world.engine.time().timeScale(), Minigame::SLOW_MOTION);
  // The zone spans a fifth of the gauge, centred on the drawn fraction of the zone fill.
  const float gauge = At("MenuGame/Minigame/Gauge/Fill").GetComponent<engine::RectTransform>()->sizeDelta().x;
  const float z = At("MenuGame/Minigame/Gauge/ZoneFill").GetComponent<engine::Image>()->fillAmount();
  auto* zone = At("MenuGame/Minigame/Gauge/Zone").GetComponent<engine::RectTransform>();
  EXPECT_FLOAT_EQ(zone->sizeDelta().x, gauge / 5);
  EXPECT_NEAR(zone->anchoredPosition().x, gauge * z - gauge / 2, 1e-3);
  world.RunFor(0.1);
  const engine::Image& fill = *At("MenuGame/Minigame/Gauge/Fill").GetComponent<engine::Image>();
  EXPECT_EQ(fill.type(), engine::ImageType::Filled);  // drawn up to the gauge's value only
  EXPECT_GT(fill.fillAmount(), 0.0f);

  Press("MenuGame/Minigame/bUnlock");  // at the start of the gauge: a miss
  world.RunFor(0.2);
  EXPECT_FLOAT_EQ(world.engine.time().timeScale(), 1.0f);
  world.RunFor(1.0);
  EXPECT_FALSE(Shown("MenuGame/Minigame"));
  EXPECT_EQ(GameProblems(), "");
}

TEST_F(ScreenPrefabsTest, LoseRetriesAndWinFillsTheProgressThenNextGrantsTheRunAndGoesHome) {
  Play();
  game().Lose();
  EXPECT_EQ(ShownScreens(), "MenuLose");
  Press("MenuLose/Panel/bRetry");
  EXPECT_EQ(ShownScreens(), "MenuHome");

  Play();
  game().map()->currentGems = 5;
  const int before = Gems();
  game().Win();
  EXPECT_EQ(ShownScreens(), "MenuWin");
  world.RunFor(4.0);  // the whole chain: progress, result panel, count, next button
  EXPECT_EQ(TextOf("MenuWin/Prediction/Percentage"), "34");  // the roll takes three wins
  EXPECT_EQ(TextOf("MenuWin/Background/Gems"), "5");
  EXPECT_EQ(At("MenuWin/Prediction/Icon").GetComponent<engine::Image>()->sprite()->name, "SkillRoll");
  EXPECT_FLOAT_EQ(At("MenuWin/bNext").transform().localScale().x, 1.0f);

  Press("MenuWin/bNext");
  world.RunFor(1.0);
  EXPECT_EQ(Gems(), before + 5);
  EXPECT_EQ(ShownScreens(), "MenuHome");
  EXPECT_EQ(TextOf("MenuHome/Level/Number"), "2");
  EXPECT_EQ(GameProblems(), "");  // the diamonds found a balance to fly to
}

float Distance(engine::Vec2 a, engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// UI objects stand where their RectTransform puts them, so these read positions on screen. The
// panel fills at its anchor, high on the screen above the celebrating rider, and settles a
// little higher.
TEST_F(ScreenPrefabsTest, WinProgressPanelFillsFromTheLeftAtItsAnchorAboveTheRiderThenMovesUpToItsPlace) {
  Play();
  game().Win();
  world.Frame();
  engine::RectTransform& panel = RectAt("MenuWin/Prediction");
  const engine::Rect screen = RectAt("MenuWin").worldRect();
  const engine::Vec2 anchor{ScreenCentre().x, screen.y + 0.78f * screen.height};
  EXPECT_LT(Distance(panel.position(), anchor), 1.0f);

  world.RunFor(1.0);  // popped in (0.2 s) and filled (0.75 s): 0 -> 34
  ASSERT_EQ(TextOf("MenuWin/Prediction/Percentage"), "34");
  EXPECT_FLOAT_EQ(At("MenuWin/Prediction/Slider").GetComponent<engine::Slider>()->value(), 66.0f);  // still missing
  const engine::Rect bar = RectAt("MenuWin/Prediction/Slider").worldRect();
  const engine::Rect fill = RectAt("MenuWin/Prediction/Slider/Fill").worldRect();
  EXPECT_NEAR(fill.x, bar.x, 0.5f) << "the progress starts at the bar's left end";
  EXPECT_NEAR(fill.width, 0.34f * bar.width, 0.5f);
  EXPECT_LT(Distance(panel.position(), anchor), 1.0f);

  world.RunFor(0.8);  // 1.8 s: moved up and shrunk (1.2 ... 1.7 s)
  EXPECT_NEAR(panel.position().y - anchor.y, 20 * PixelsPerUnit(), 1.0f);
  EXPECT_NEAR(panel.position().x, ScreenCentre().x, 1.0f);
  EXPECT_NEAR(panel.worldRect().height, 0.8f * 320 * PixelsPerUnit(), 1.0f);
  // Below the ribbon that says the level is complete.
  EXPECT_LT(panel.worldRect().max().y, RectAt("MenuWin/Ribbon").worldRect().y);
}

TEST_F(ScreenPrefabsTest, NextBurstsDiamondSizedSpritesAroundTheCentreThatFlyToTheBalance) {
  Play();
  game().map()->currentGems = 5;
  game().Win();
  world.RunFor(4.0);
  Press("MenuWin/bNext");  // no ad layer: the burst starts at once
  const engine::Vec2 balance = RectAt("MenuWin/Balance/Icon").position();  // every screen's balance is here
  std::vector<engine::Ref<engine::RectTransform>> diamonds;
  for (const auto& child : At("Player").transform().children())
    if (child->name() == "MoneySprite" && child->transform().childCount() == 1)
      diamonds.emplace_back(child->transform().GetChild(0).gameObject().GetComponent<engine::RectTransform>());
  ASSERT_EQ(diamonds.size(), static_cast<size_t>(MenuWin::BURST_SPRITES));
  world.RunFor(0.3);  // the burst around the centre is over
  std::vector<float> fromBalance;
  for (const auto& d : diamonds) {
    ASSERT_TRUE(d);
    EXPECT_NEAR(d->worldRect().width, 120 * PixelsPerUnit(), 1.0f) << "a diamond, not a full-screen canvas";
    EXPECT_LE(Distance(d->position(), ScreenCentre()), 300 * PixelsPerUnit() + 1.0f);
    fromBalance.push_back(Distance(d->position(), balance));
  }
  world.RunFor(0.45);  // every flight (0.5 ... 1 s) is under way
  for (size_t i = 0; i < diamonds.size(); ++i) {
    ASSERT_TRUE(diamonds[i]);
    EXPECT_LT(Distance(diamonds[i]->position(), balance), fromBalance[i]) << i;
  }
  world.RunFor(0.6);
  for (const auto& d : diamonds) EXPECT_FALSE(d && !d->gameObject().isDestroying()) << "arrived and gone";
}

// The diamonds land on the balance the player sees, which pulses as they arrive; a hidden
// screen's balance is no target.
TEST_F(ScreenPrefabsTest, TheLandingDiamondsPulseTheBalanceOnScreen) {
  Play();
  game().Win();
  world.RunFor(4.0);
  Press("MenuWin/bNext");
  float shownPulse = 1, hiddenHomePulse = 1;
  for (int frame = 0; frame < 120; ++frame) {
    world.Frame();
    for (const char* screen : {"MenuWin", "MenuHome"}) {
      const float scale = At(std::string(screen) + "/Balance/Icon").transform().localScale().x;
      if (Shown(screen)) shownPulse = std::max(shownPulse, scale);
    }
    if (!Shown("MenuHome"))
      hiddenHomePulse = std::max(hiddenHomePulse, At("MenuHome/Balance/Icon").transform().localScale().x);
  }
  EXPECT_EQ(ShownScreens(), "MenuHome");
  EXPECT_GT(shownPulse, 1.1f) << "the balance on screen pulses";
  EXPECT_FLOAT_EQ(hiddenHomePulse, 1.0f) << "no pulse on the hidden home screen's balance";
}

TEST_F(ScreenPrefabsTest, ThePraiseOfTheMinigameIsInThePlayersLanguage) {
  OVBehaviour::OVMANAGER->i18nManager()->SetLanguage("DE");
  Play();
  At("MenuGame").GetComponent<MenuGame>()->ActiveQTE();
  world.RunFor(1.05);
  auto* minigame = At("MenuGame/Minigame").GetComponent<Minigame>();
  ASSERT_TRUE(minigame->gameObject().activeInHierarchy());
  const std::set<std::string> german = {"Schön!", "Unglaublich!", "Super!", "Exzellent!"};
  std::set<std::string> shown;
  for (int i = 0; i < 16; ++i) {
    minigame->TextSuccesQTE();
    shown.insert(TextOf("MenuGame/Minigame/Praise"));
  }
  for (const std::string& text : shown) EXPECT_TRUE(german.contains(text)) << text;
  EXPECT_GE(shown.size(), 2u);
}

}  // namespace
}  // namespace Orvane
