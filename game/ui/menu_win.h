#pragma once
// MenuWin: the screen of a won run. Display resets it and plays one chain:
//   A. (when a skill is still locked) the progress panel pops in (0.2 s, OutBack), its
//      percentage counts from the stored progress P up by the next skill's share, clamped to
//      100, while the slider (0..100, showing what is missing) follows (0.75 s, OutSine);
//   A starts with the panel at local position zero, its anchor point, which the layout puts
//   above the celebrating rider (the result panel and the next button go below it);
//   B. the progress is stored (0 and the skill unlocked, with the lights, at 100, the panel's
//      title then naming the skill: "New skill: Tornado"); 0.25 s later the panel moves up to
//      its authored place and shrinks to 0.8 (0.5 s, OutSine);
//   C. the result panel pops in (0.25 s, OutBack), the run's diamonds count up from 0
//      (1 s, Linear, "1,234"), pulse twice (1.2, 0.2 s) and the next button pops in.
// With every skill unlocked the chain starts at C.
//
// Next: an interstitial, then twenty diamond sprites burst around the screen and fly into the
// balance on screen (the first active currency display of the game object, looked up as each
// diamond sets off), which pulses as each one lands; 0.8 s after the burst starts the run's diamonds
// are granted once more and the game returns Home. The button takes taps once it has popped
// in, and ignores them from its first tap until the next Display, so one win never grants
// twice. Every motion here moves RectTransforms, which is what places UI objects. The x3 sign (multiplier, from
// AMenuWin) belongs to the final landing; this screen never changes it.

#include <functional>
#include <memory>
#include <string>

#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/economy/currency_display.h"
#include "game/core/game_screens.h"

namespace Orvane {

class MenuWin : public AMenuWin {
 public:
  /// String-table keys of the progress panel's title; [SKILL] stands for the skill's name.
  static constexpr const char* NEW_SKILL_KEY = "New skill";
  static constexpr const char* UNLOCKED_SKILL_KEY = "New skill: [SKILL]";
  static constexpr const char* UNNAMED_SKILL_KEY = "Skill unlocked!";
  /// Number of diamonds in the burst.
  static constexpr int BURST_SPRITES = 20;
  /// Layer of the flying diamonds (the UI layer).
  static constexpr int UI_LAYER = 5;

  engine::Ref<engine::Button> bNext;
  /// The result panel that holds the diamond count.
  engine::Ref<engine::GameObject> background;
  engine::Ref<engine::Text> tGems;
  /// Sprite of the flying diamonds.
  std::shared_ptr<engine::Sprite> moneySprite;
  /// The progress panel of the next skill.
  engine::Ref<engine::GameObject> predictionUI;
  /// Range 0..100; shows 100 - progress.
  engine::Ref<engine::Slider> predictionSlider;
  engine::Ref<engine::Text> tPercentage;
  /// The progress panel's title: "New skill" while it fills, the skill's name once unlocked.
  engine::Ref<engine::Text> tSkillTitle;
  engine::Ref<engine::Image> predictionIcon;
  /// Shown only when a skill unlocks on this screen.
  engine::Ref<engine::GameObject> lights;

  /// Base step; wires the next button.
  void Awake() override;
  /// Reports a scene without a currency display for the diamonds to fly to.
  void Start() override;
  /// Resets the screen and starts the chain.
  void Display() override;
  /// The burst of `spriteNumber` diamonds and, 0.8 s later, the grant of `gainAmount` and
  /// the return Home.
  void CreateSprite(int spriteNumber, int gainAmount);

  /// The next button was tapped since the last Display.
  bool nextTapped() const { return _nextTapped; }
  /// The next button has popped in since the last Display: the chain has ended.
  bool nextShown() const { return _nextShown; }

  static void Register(engine::ComponentRegistry& registry);

 private:
  void ResetScreen(int progress);
  void PopInProgressPanel();
  void FillProgress();
  void StoreProgress(int target);
  void NameUnlockedSkill(const std::string& title);
  void MoveProgressPanelAway();
  void PopInResultPanel();
  void CountDiamonds();
  void PulseDiamonds();
  void PopInNextButton();
  void ShowNextButton();
  void OnNextTapped();
  void LaunchDiamond();
  void FlyToCounter(engine::Ref<engine::GameObject> sprite);
  /// The balance the player sees now: the first active currency display below the game.
  CurrencyDisplay* ShownBalance() const;
  void PulseShownBalance();
  void KillChain();
  /// `step` as a callback that does nothing once this screen is destroyed.
  std::function<void()> WhileAlive(void (MenuWin::*step)());
  int RunDiamonds() const;

  // Where the progress panel settles after its fill: its authored anchored position.
  engine::Vec2 _panelRestPosition{};
  bool _nextTapped = false;
  // The next button has popped in; taps before that (on a button still too small to see)
  // are ignored.
  bool _nextShown = false;
};

}  // namespace Orvane
