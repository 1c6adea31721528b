/*
 * Exercises the shop screen end to end in a headless scene: tests tap slots by object path, then
 * read back labels, gem balance, stored preferences, camera priority and the children of the
 * player's head container. Slots refuse taps while the shop closes, so purchase tests open it
 * first and let the opening animation finish. Effects that depend on deferred destruction or on
 * the shrink need frames to be run before they are checked. The restart test instead builds two
 * worlds in turn on one data folder, so the second sees just what the first stored.
 */
#include <gtest/gtest.h>

#include "engine/camera/virtual_camera.h"
#include "game/core/data_manager.h"
#include "game/economy/b_slot_item.h"
#include "game/economy/menu_shop.h"
#include "gameutils/i18n/i18n_manager.h"
#include "gameutils/root/ov_manager.h"
#include "tests/game/ui/screens_world.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_backends.h"

namespace Orvane {
namespace {

using testing::ScreensWorld;

constexpr const char* kShop = "Canvas/Shop";

class ShopTest : public ::testing::Test {
 protected:
  explicit ShopTest(std::filesystem::path dataFolder = {}) : world(std::move(dataFolder)) {}

  MenuShop& shop() { return *world.Object(kShop).GetComponent<MenuShop>(); }
  // Slots are numbered from 1 as in the scene paths. The component is dereferenced unchecked, so n
  // must name a slot that exists there.
  BSlotItem& slot(int n) {
    return *world.Object(std::string(kShop) + "/Slots/Slot" + std::to_string(n)).GetComponent<BSlotItem>();
  }
  // One label shows either the price or the ownership state, so it tells unsold, possessed and
  // equipped apart.
  std::string label(int n) { return slot(n).priceLabel()->text(); }
  void Tap(int n) { world.Press(std::string(kShop) + "/Slots/Slot" + std::to_string(n)); }
  // Calls Display directly instead of pressing the Home button, then waits 0.3 s, by which time
  // the panel has reached full scale.
  void Open() {
    shop().Display();
    world.RunFor(0.3);
  }
  /// Names of the head container's children that stay after this frame.
  std::vector<std::string> Heads() {
    // Equipping replaces the worn copy, and the old one remains a child until its destruction
    // completes. Skipping objects marked as destroying gives the right answer even within the
    // frame of the tap.
    std::vector<std::string> names;
    for (const auto& child : world.Object("Player/Head").transform().children())
      if (!child->isDestroying()) names.push_back(child->name());
    return names;
  }
  // The fixture expects 2 while the shop is closed and 20 while it is open.
  int shopCameraPriority() { return world.Object("Cameras/Shop").GetComponent<engine::VirtualCamera>()->priority(); }

  // Declared before the world so that it is constructed first and destroyed last, covering the
  // scene's setup and teardown.
  engine::LogCapture log;
  ScreensWorld world;
};

TEST_F(ShopTest, DefaultSlotIsEquippedAtStartAndTheOthersShowTheirPrice) {
  EXPECT_EQ(label(1), "Equipped");
  EXPECT_EQ(label(2), "50");
  EXPECT_EQ(label(3), "50");
  EXPECT_EQ(label(4), "10");
  EXPECT_EQ(slot(2).slotID(), "Slot2Crown");
  ASSERT_EQ(Heads(), std::vector<std::string>{"Cap"});
  // A copy keeps the template's local pose under the head container.
  const engine::Transform& cap = world.Object("Player/Head/Cap").transform();
  EXPECT_EQ(cap.localPosition(), (engine::Vec3{0, 0.5f, 0}));
  EXPECT_EQ(cap.localScale(), (engine::Vec3{2, 2, 2}));
  // Owned from the start, but a free purchase is not stored.
  EXPECT_FALSE(world.engine.prefs().HasKey("Slot1Cap1"));
}

TEST_F(ShopTest, BuyingPaysRecordsEquipsAndLeavesExactlyOneSlotEquipped) {
  Open();
  // Empty sprites are enough, since the checks compare which sprite object is shown and not its
  // contents.
  const auto possessed = std::make_shared<engine::Sprite>(), selected = std::make_shared<engine::Sprite>(),
             validated = std::make_shared<engine::Sprite>();
  for (int n : {1, 2}) {
    slot(n).defaultColor = possessed;
    slot(n).selectedColor = selected;
    slot(n).validateIcon = validated;
  }
  auto sprite = [&](int n, const char* part) {
    return world.Object(std::string(kShop) + "/Slots/Slot" + std::to_string(n) + "/" + part).GetComponent<engine::Image>()->sprite();
  };
  world.SetGems(50);
  Tap(2);  // the balance equals the price
  EXPECT_EQ(world.gems(), 0);
  EXPECT_EQ(label(2), "Equipped");
  EXPECT_EQ(sprite(2, "Back"), selected);
  EXPECT_EQ(sprite(2, "Gem"), validated);
  EXPECT_EQ(label(1), "Possessed");
  EXPECT_EQ(sprite(1, "Back"), possessed);
  EXPECT_EQ(label(3), "50");
  // The key is the slot ID "Slot2Crown" followed by 1. Because the ID includes the slot's name,
  // slot 3 selling the same crown keeps its own record.
  EXPECT_EQ(world.engine.prefs().GetInt("Slot2Crown1", 0), 1);
  EXPECT_EQ(Heads(), std::vector<std::string>{"Crown"});

  // Short of diamonds: nothing happens.
  world.SetGems(49);
  // 49 is one short of the price of 50, the nearest failing balance.
  Tap(3);
  EXPECT_EQ(world.gems(), 49);
  EXPECT_EQ(label(3), "50");
  EXPECT_FALSE(slot(3).isBought());

  // The same item in a slot of another name is bought separately.
  world.SetGems(60);
  Tap(3);
  // 60 - 50 leaves 10, exactly the price of slot 4, which is bought next.
  EXPECT_EQ(world.gems(), 10);
  EXPECT_EQ(world.engine.prefs().GetInt("Slot3Crown1", 0), 1);
  EXPECT_EQ(label(3), "Equipped");
  EXPECT_EQ(label(2), "Possessed");

  // A colour item is sold and shown equipped but leaves the head alone.
  world.Frame();
  Tap(4);
  EXPECT_EQ(world.gems(), 0);
  EXPECT_EQ(label(4), "Equipped");
  EXPECT_EQ(label(3), "Possessed");
  // The crown from slot 3 is still worn although that slot now reads "Possessed".
  EXPECT_EQ(Heads(), std::vector<std::string>{"Crown"});
}

TEST_F(ShopTest, TappingAPossessedOrEquippedSlotEquipsAFreshCopyWithoutPaying) {
  Open();
  world.SetGems(7);
  // The reference turns false once its object is destroyed, which shows that the cap was rebuilt
  // even though the new one has the same name.
  engine::Ref<engine::GameObject> first = &world.Object("Player/Head/Cap");
  Tap(1);
  EXPECT_EQ(world.gems(), 7);
  EXPECT_EQ(label(1), "Equipped");
  world.Frame();
  EXPECT_FALSE(first);  // replaced, not kept
  ASSERT_EQ(Heads(), std::vector<std::string>{"Cap"});
  // Two taps in one frame still leave one head.
  Tap(1);
  Tap(1);
  EXPECT_EQ(Heads().size(), 1u);
  world.Frame();
  // This counts raw children without the destroying filter, so it holds only after the frame has
  // removed the replaced copies.
  EXPECT_EQ(world.Object("Player/Head").transform().childCount(), 1);
}

TEST_F(ShopTest, OpeningSwitchesTheCameraAndHidesTheShopButtonAndAStateChangeClosesIt) {
  world.RunFor(0.25);
  EXPECT_FALSE(world.Shown(kShop));  // Home closed it at start
  EXPECT_EQ(shopCameraPriority(), 2);
  world.Press("Canvas/Home/Shop");
  EXPECT_TRUE(world.Shown(kShop));
  EXPECT_EQ(shopCameraPriority(), 20);
  EXPECT_FALSE(world.Shown("Canvas/Home/Shop"));
  world.RunFor(0.3);
  EXPECT_EQ(world.Object(kShop).transform().localScale(), (engine::Vec3{1, 1, 1}));

  world.Press("Canvas/Home/Play");  // any state change
  world.RunFor(0.1);
  EXPECT_TRUE(world.Shown(kShop));  // still shrinking
  // 0.1 + 0.15 gives 0.25 s since the state change, enough for the shrink to end and deactivate
  // the panel.
  world.RunFor(0.15);
  EXPECT_FALSE(world.Shown(kShop));
  EXPECT_EQ(shopCameraPriority(), 2);
  EXPECT_TRUE(world.Object("Canvas/Home/Shop").activeSelf());
}

TEST_F(ShopTest, CloseControlClosesAndAQuickReopenStaysOpen) {
  Open();
  world.Press("Canvas/Shop/Close");
  world.RunFor(0.1);
  shop().Display();  // while the shrink runs
  // Runs well past the moment the interrupted shrink would have ended. If its completion still
  // fired, it would hide the reopened shop and the checks below would fail.
  world.RunFor(0.5);
  EXPECT_TRUE(world.Shown(kShop));
  EXPECT_EQ(shopCameraPriority(), 20);
  EXPECT_EQ(world.Object(kShop).transform().localScale(), (engine::Vec3{1, 1, 1}));
  world.Press("Canvas/Shop/Close");
  world.RunFor(0.25);
  EXPECT_FALSE(world.Shown(kShop));
}

TEST_F(ShopTest, SlotsIgnoreTapsWhileTheShopIsClosing) {
  Open();
  // Twice the price of slot 2, so a refused purchase can't be put down to a lack of gems.
  world.SetGems(100);
  world.Press("Canvas/Shop/Close");
  world.Frame();
  Tap(2);
  EXPECT_EQ(world.gems(), 100);
  EXPECT_FALSE(slot(2).isBought());
}

TEST_F(ShopTest, OpeningShowsTheSlotsStatesInTheLanguageOfTheMoment) {
  world.SetGems(50);
  Open();
  Tap(2);
  EXPECT_EQ(label(2), "Equipped");
  shop().Hide();
  world.RunFor(0.25);
  OVBehaviour::OVMANAGER->i18nManager()->SetLanguage("FR");  // as the settings panel would
  // The language changed while the shop was closed, so the labels must be refreshed on opening.
  // The price of slot 3 is a number and stays the same.
  Open();
  EXPECT_EQ(label(1), "Possédé");
  EXPECT_EQ(label(2), "Équipé");
  EXPECT_EQ(label(3), "50");
  EXPECT_TRUE(slot(2).isEquipped());
  EXPECT_FALSE(slot(1).isEquipped());
}

// Holds no world of its own, because the test needs two in sequence. The folder is a member and so
// outlives both.
class ShopRestartTest : public ::testing::Test {
 protected:
  engine::LogCapture log;
  engine::testing::TempFolder folder;
};

TEST_F(ShopRestartTest, BoughtSlotsStayBoughtAndTheEquippedOneIsWornAgain) {
  SR_SKIP_WITHOUT(sqlite);
  {
    // The inner scope destroys this world before the second one opens the same folder.
    ScreensWorld world(folder.path());
    MenuShop& shop = *world.Object(kShop).GetComponent<MenuShop>();
    shop.Display();
    world.RunFor(0.3);
    world.SetGems(80);
    world.Press("Canvas/Shop/Slots/Slot2");
    world.Frame();
  }
  ScreensWorld world(folder.path());
  auto text = [&](int n) {
    return world.Object(std::string(kShop) + "/Slots/Slot" + std::to_string(n)).GetComponent<BSlotItem>()->priceLabel()->text();
  };
  // 80 - 50 = 30, so the balance survives along with the purchase.
  EXPECT_EQ(world.gems(), 30);
  EXPECT_EQ(text(2), "Equipped");
  EXPECT_EQ(text(1), "Possessed");
  EXPECT_EQ(text(3), "50");
  // The list below does not filter out objects being destroyed, so a frame runs first to let them
  // go.
  world.Frame();
  std::vector<std::string> heads;
  for (const auto& child : world.Object("Player/Head").transform().children()) heads.push_back(child->name());
  EXPECT_EQ(heads, std::vector<std::string>{"Crown"});
}

}  // namespace
}  // namespace Orvane
