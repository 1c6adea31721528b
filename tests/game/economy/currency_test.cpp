/*
 * Checks the gem balance from its stored value up to the labels and buttons that use it.
 * AddCurrency clamps, stores and announces a change, while SetCurrency stores the value as given
 * and announces nothing, and many tests use that difference to prepare a balance unnoticed.
 * Displays follow the announcements: a plain label changes at once and a counting label runs up
 * over several frames. Buttons pay and grant through the same manager. The manager is a singleton
 * and its event is static, so each fixture has to remove its listener again.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/data_manager.h"
#include "game/economy/currency_button.h"
#include "game/economy/currency_display.h"
#include "game/economy/currency_item.h"
#include "game/economy/currency_manager.h"
#include "tests/game/economy/economy_world.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_backends.h"

namespace Orvane {
namespace {

using Type = CurrencyManager::CurrencyType;
using testing::EconomyWorld;
using testing::StoreAndCurrencies;

class CurrencyTest : public ::testing::Test {
 protected:
  // The frame runs the manager's Start before the listener is added, so gemEvents counts just what
  // a test causes.
  CurrencyTest() {
    world.Spawn(StoreAndCurrencies());
    world.Frame();
    events = CurrencyManager::onCurrencyValueChange.Add(engine::Ref<engine::Object>(manager()), [this](Type t) {
      if (t == Type::Gem) ++gemEvents;
    });
  }
  // The event is static and outlives the fixture, and the listener captures this. Left in place,
  // it would be called on a destroyed object by the next test.
  ~CurrencyTest() override { CurrencyManager::onCurrencyValueChange.Remove(events); }

  CurrencyManager* manager() { return CurrencyManager::Instance.Get(); }
  // INT_MIN as the default tells a key that was never written from a stored 0.
  int StoredGems() { return world.engine.prefs().GetInt("CURRENCY_GEM1", INT_MIN); }

  engine::LogCapture log;
  EconomyWorld world;
  engine::ListenerId events = 0;
  int gemEvents = 0;
};

TEST_F(CurrencyTest, AddClampsIntoRangeStoresUnderTheVersionedKeyAndAnnounces) {
  struct Case {
    int start;
    int add;
    int expected;
  };
  // The sum has to be clamped without overflowing: INT_MAX - 2 + 10 does not fit an int and ends
  // at INT_MAX, and 5 + INT_MIN ends at 0.
  const Case cases[] = {
      {0, 7, 7},                          // a balance never stored starts at 0
      {3, -5, 0},                         // never below 0
      {INT_MAX - 2, 10, INT_MAX},         // never wraps past the top
      {INT_MAX, INT_MAX, INT_MAX},        // not even with the largest amount
      {-10, 0, 0},                        // adding 0 re-clamps a value set out of range
      {5, INT_MIN, 0},
  };
  for (const Case& c : cases) {
    // Silent and unclamped, so a start of -10 really gets in and adds no event.
    manager()->SetCurrency(Type::Gem, c.start);
    const int before = gemEvents;
    manager()->AddCurrency(Type::Gem, c.add);
    EXPECT_EQ(manager()->GetCurrency(Type::Gem), c.expected) << c.start << " + " << c.add;
    EXPECT_EQ(StoredGems(), c.expected);
    // Exactly one event per call, even where the balance does not move, as with INT_MAX + INT_MAX.
    EXPECT_EQ(gemEvents, before + 1);
  }
}

TEST_F(CurrencyTest, SetStoresAnyValueSilentlyAndSceneStartBringsItBack) {
  EXPECT_EQ(manager()->GetCurrency(Type::Gem), 0);
  EXPECT_EQ(manager()->KeyOf(Type::Gem), "CURRENCY_GEM");
  manager()->SetCurrency(Type::Gem, -10);
  EXPECT_EQ(manager()->GetCurrency(Type::Gem), -10);
  EXPECT_EQ(gemEvents, 0);
  // The amount counts as a signed change: -10 + 0 stays below 0 and is refused, while -10 + 10
  // reaches 0 and passes. A price is therefore passed as a negative amount.
  EXPECT_FALSE(manager()->CanBuy(Type::Gem, 0));
  EXPECT_TRUE(manager()->CanBuy(Type::Gem, 10));
}

TEST(CurrencyPersistence, BalanceSurvivesARestartAndIsReclampedAtStart) {
  SR_SKIP_WITHOUT(sqlite);
  engine::LogCapture log;
  // Outlives all three worlds, which one after another open the same data. The inner blocks close
  // each world before the next one starts.
  engine::testing::TempFolder folder;
  {
    EconomyWorld world(folder.path());
    world.Spawn(StoreAndCurrencies());
    world.Frame();
    CurrencyManager::Instance->AddCurrency(Type::Gem, 12);
    world.Frame();  // committed at the end of the frame
  }
  {
    EconomyWorld world(folder.path());
    world.Spawn(StoreAndCurrencies());
    world.Frame();
    EXPECT_EQ(CurrencyManager::Instance->GetCurrency(Type::Gem), 12);
    CurrencyManager::Instance->SetCurrency(Type::Gem, -4);
    world.Frame();
  }
  EconomyWorld world(folder.path());
  world.Spawn(StoreAndCurrencies());
  // Read before any frame: the balance is loaded as stored while the object is spawned, and
  // clamped only later, by Start.
  EXPECT_EQ(CurrencyManager::Instance->GetCurrency(Type::Gem), -4);
  world.Frame();  // Start re-clamps every declared currency
  EXPECT_EQ(CurrencyManager::Instance->GetCurrency(Type::Gem), 0);
}

TEST_F(CurrencyTest, SecondManagerDestroysItselfAndTheFirstStays) {
  CurrencyManager* first = manager();
  // Held by a Ref because the object destroys itself; it reads false afterwards instead of
  // dangling.
  engine::Ref<engine::GameObject> second =
      world.Spawn(engine::Json::parse(R"({"name": "Again", "components": [{"type": "CurrencyManager"}]})"));
  EXPECT_TRUE(log.Contains("A singleton can only be instantiated once!"));
  // The error is logged while spawning, but the object is checked after a frame, which gives its
  // destruction time to finish.
  world.Frame();
  EXPECT_EQ(manager(), first);
  EXPECT_FALSE(second);
}

TEST(CurrencyIcons, FirstItemOfTheTypeGivesTheIconAndAMissingItemIsReported) {
  engine::LogCapture log;
  EconomyWorld world;
  world.Spawn(engine::Json::parse(R"({"name": "Currencies", "components": [{"type": "CurrencyManager"},
    {"type": "CurrencyItem", "currencyType": "Gem"}, {"type": "CurrencyItem", "currencyType": "Gem"}]})"));
  auto items = world.engine.scene().Find("Currencies")->GetComponents<CurrencyItem>();
  ASSERT_EQ(items.size(), 2u);
  // Two separate sprites, so comparing pointers tells which of the two items answered.
  items[0]->iconCurrency = std::make_shared<engine::Sprite>();
  items[1]->iconCurrency = std::make_shared<engine::Sprite>();
  EXPECT_EQ(CurrencyManager::Instance->GetCurrencyIcon(Type::Gem), items[0]->iconCurrency);
  EXPECT_EQ(CurrencyManager::Instance->GetCurrencyIcon(Type::None), nullptr);
  EXPECT_TRUE(log.Contains("There isn't currency item : None on the currency manager component"));
}

// Displays --------------------------------------------------------------------------------

engine::Json DisplayFixture(const char* counterText) {
  engine::Json doc = engine::Json::parse(R"({"name": "Hud", "children": [
    {"name": "Plain", "components": [{"type": "Text"}]},
    {"name": "Counter", "components": [{"type": "Text"}]},
    {"name": "Display", "components": [{"type": "CurrencyDisplay", "currencyType": "Gem",
      "textDisplay": "Plain", "tmpDisplay": "Counter"}]}
  ]})");
  // Child 1 is Counter and its component 0 the Text. These positions follow the literal above and
  // must change with it.
  doc["children"][1]["components"][0]["text"] = counterText;
  return doc;
}

class CurrencyDisplayTest : public CurrencyTest {
 protected:
  // The number a counting label shows, without its group separators.
  static int Shown(const engine::Text* label) {
    std::string digits = label->text();
    // "1,234" becomes 1234; without this stoi would stop at the comma and return 1. An empty label
    // makes stoi throw, so use this just for labels that hold a number.
    std::erase(digits, ',');
    return std::stoi(digits);
  }
  engine::Text* Label(const char* name) {
    return world.engine.scene().Find(std::string("Hud/") + name)->GetComponent<engine::Text>();
  }
};

TEST_F(CurrencyDisplayTest, PlainLabelShowsTwoDigitsAndGroupsAtOnce) {
  world.Spawn(DisplayFixture("0"));
  EXPECT_EQ(Label("Plain")->text(), "00");  // enabling refreshed it
  manager()->AddCurrency(Type::Gem, 7);
  // No frame runs between the change and the check: the plain label is set within the announcement
  // itself.
  EXPECT_EQ(Label("Plain")->text(), "07");
  manager()->AddCurrency(Type::Gem, 1227);
  EXPECT_EQ(Label("Plain")->text(), "1,234");
}

TEST_F(CurrencyDisplayTest, CounterCountsUpAndAnInterruptionContinuesFromWhereItWas) {
  world.Spawn(DisplayFixture("0"));
  world.Frame();
  manager()->AddCurrency(Type::Gem, 1000);
  world.RunFor(0.05);
  const int reached = Shown(Label("Counter"));
  // These are assertions because the rest only means something if the count was caught midway.
  ASSERT_GT(reached, 0);
  ASSERT_LT(reached, 1000);
  // A second change restarts the count from the number on screen, not from the old balance.
  manager()->AddCurrency(Type::Gem, 234);
  world.Frame();
  const int next = Shown(Label("Counter"));
  EXPECT_GE(next, reached);
  EXPECT_LT(next, 1234);
  // The interrupted count must have reached its new target, 1000 + 234, by now.
  world.RunFor(0.2);
  EXPECT_EQ(Label("Counter")->text(), "1,234");
}

// The counting label has to hold a number to count from. An empty one stays empty, while the plain
// label beside it still shows the new balance.
TEST_F(CurrencyDisplayTest, CounterThatDoesNotHoldANumberNeverCounts) {
  world.Spawn(DisplayFixture(""));
  manager()->AddCurrency(Type::Gem, 50);
  world.RunFor(0.5);
  EXPECT_EQ(Label("Counter")->text(), "");
  EXPECT_EQ(Label("Plain")->text(), "50");
}

TEST_F(CurrencyDisplayTest, OtherCurrenciesAreIgnored) {
  world.Spawn(DisplayFixture("0"));
  world.RunFor(0.3);
  // The silent change leaves the label out of date on purpose: had the None event caused a
  // refresh, it would show 09 and not 00.
  manager()->SetCurrency(Type::Gem, 9);
  manager()->AddCurrency(Type::None, 3);
  world.RunFor(0.3);
  EXPECT_EQ(Label("Plain")->text(), "00");
  EXPECT_EQ(Label("Counter")->text(), "0");
}

TEST(CurrencyWithoutManager, DisplaysAndButtonsReportAndDisableThemselves) {
  engine::LogCapture log;
  EconomyWorld world;
  world.Spawn(engine::Json::parse(R"({"name": "Lonely", "children": [
    {"name": "Display", "components": [{"type": "CurrencyDisplay", "currencyType": "Gem"}]},
    {"name": "Buy", "components": [{"type": "Button"}, {"type": "CurrencyButton", "value": 5, "typeEarned": "Gem"}]}
  ]})"));
  world.Frame();
  // One report from the display and one from the button.
  EXPECT_EQ(log.Count("There is no Currency manager in this scene"), 2);
  auto* display = world.engine.scene().Find("Lonely/Display")->GetComponent<CurrencyDisplay>();
  auto* button = world.engine.scene().Find("Lonely/Buy")->GetComponent<engine::Button>();
  EXPECT_FALSE(display->enabled());
  button->Press();  // nothing wired, nothing breaks
  world.Frame();
}

// Buttons ---------------------------------------------------------------------------------

engine::Json ButtonFixture(const char* obtainableBy, int price) {
  engine::Json doc = engine::Json::parse(R"({"name": "Offer", "children": [
    {"name": "Value", "components": [{"type": "Text"}]},
    {"name": "Price", "components": [{"type": "Text"}]},
    {"name": "Rewarded", "components": [{"type": "Image"}]},
    {"name": "Icon", "components": [{"type": "Image"}]},
    {"name": "Buy", "components": [{"type": "Image"}, {"type": "Button"},
      {"type": "CurrencyButton", "value": 25, "textValue": "Value", "typeEarned": "Gem",
       "rewardedIcon": "Rewarded", "typeNeeded": "Gem", "currencyIcon": "Icon", "priceText": "Price"}]}
  ]})");
  // A reference into the document, so the two writes below change it. Child 4 is Buy and its
  // component 2 the CurrencyButton.
  auto& button = doc["children"][4]["components"][2];
  button["obtainableBy"] = obtainableBy;
  button["priceCurrency"] = price;
  return doc;
}

class CurrencyButtonTest : public CurrencyTest {
 protected:
  // Finds inactive parts as well, which the tests need in order to look at hidden icons and to
  // switch the button back on.
  engine::GameObject* Part(const char* name) { return world.engine.scene().Find(std::string("Offer/") + name); }
  engine::Button* Buy() { return Part("Buy")->GetComponent<engine::Button>(); }
};

TEST_F(CurrencyButtonTest, CurrencyPriceShowsThePriceAndPaysBeforeGranting) {
  world.Spawn(ButtonFixture("Currency", 10));
  EXPECT_EQ(Part("Value")->GetComponent<engine::Text>()->text(), "25");
  EXPECT_EQ(Part("Price")->GetComponent<engine::Text>()->text(), "10");
  EXPECT_TRUE(Part("Price")->activeSelf());
  EXPECT_TRUE(Part("Icon")->activeSelf());
  EXPECT_FALSE(Part("Rewarded")->activeSelf());

  manager()->SetCurrency(Type::Gem, 9);
  Buy()->Press();  // short by one: ignored
  EXPECT_EQ(manager()->GetCurrency(Type::Gem), 9);
  // SetCurrency announces nothing, so 0 events means that the refused press neither paid nor
  // granted.
  EXPECT_EQ(gemEvents, 0);

  manager()->SetCurrency(Type::Gem, 10);
  Buy()->Press();  // exactly the price: paid to 0, then granted
  EXPECT_EQ(manager()->GetCurrency(Type::Gem), 25);
  // One event for the payment, 10 - 10 = 0, and one for the grant, 0 + 25 = 25.
  EXPECT_EQ(gemEvents, 2);
}

TEST_F(CurrencyButtonTest, ClickActionIsAddedOnceHoweverOftenTheButtonIsEnabled) {
  world.Spawn(ButtonFixture("Inter", 0));
  EXPECT_FALSE(Part("Price")->activeSelf());
  EXPECT_FALSE(Part("Icon")->activeSelf());
  // Together with the spawn the button is enabled four times. If each added the action again, one
  // press would grant 4 * 25 = 100 in four events.
  for (int i = 0; i < 3; ++i) {
    Part("Buy")->SetActive(false);
    Part("Buy")->SetActive(true);
  }
  Buy()->Press();  // no ad layer in this scene: the continuation comes at once
  EXPECT_EQ(manager()->GetCurrency(Type::Gem), 25);
  EXPECT_EQ(gemEvents, 1);
}

TEST_F(CurrencyButtonTest, RewardedGrantsNothingWhenNoVideoCouldBeShown) {
  world.Spawn(ButtonFixture("Rewarded", 0));
  EXPECT_TRUE(Part("Rewarded")->activeSelf());
  Buy()->Press();
  // Leaves a frame for a grant that might arrive late. Unlike the Inter offer, which goes on when
  // no ad can be shown, this one has to withhold its reward.
  world.Frame();
  EXPECT_EQ(manager()->GetCurrency(Type::Gem), 0);
  EXPECT_EQ(gemEvents, 0);
}

}  // namespace
}  // namespace Orvane
