/*
 * Runs the won-run screen as a relay of tweens: each step starts the next from its completion
 * callback, or calls it directly when the widget it would animate is missing, so an incomplete
 * screen still goes on. Display clears leftovers of an earlier chain, resets the widgets and picks
 * the entry point. Progress is read from DataManager there, travels through the percentage label's
 * text, and is written back once the fill ends. The diamond burst runs apart from that relay: its
 * sprites hang below the game object, and a separate delayed callback grants the diamonds and
 * changes the state.
 */
#include "game/ui/menu_win.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/tween/grouped_number.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/core/data_manager.h"
#include "game/core/game.h"
#include "game/core/map.h"
#include "game/economy/currency_manager.h"
#include "game/ui/next_locked_skill.h"
#include "game/core/game_feedback.h"
#include "game/ui/publisher_calls.h"

namespace Orvane {

namespace {

constexpr float PANEL_POP_IN = 0.2f;
constexpr float FILL_SECONDS = 0.75f;
constexpr float PANEL_AWAY_DELAY = 0.25f;
constexpr float PANEL_AWAY_SECONDS = 0.5f;
constexpr float PANEL_AWAY_SCALE = 0.8f;
constexpr float LIGHTS_SECONDS = 0.2f;
constexpr float RESULT_POP_IN = 0.25f;
constexpr float COUNT_SECONDS = 1.0f;
constexpr float PULSE_SCALE = 1.2f;
constexpr float PULSE_SECONDS = 0.2f;
constexpr float NEXT_POP_IN = 0.25f;
// In reference units, like DIAMOND_SIZE; it scales points of the unit circle for both the start
// and the end of the burst.
constexpr float BURST_RADIUS = 300.0f;
constexpr float DIAMOND_SIZE = 120.0f;
// Above every screen, so the diamonds fly over the home screen that follows.
constexpr int DIAMOND_SORTING_ORDER = 10;
constexpr float BURST_SECONDS = 0.3f;
constexpr float ICON_PULSE_SECONDS = 0.1f;
constexpr float GRANT_DELAY = 0.8f;

constexpr engine::Vec3 kZero{0, 0, 0};
constexpr engine::Vec3 kOne{1, 1, 1};

// The whole text has to be a number: "42" gives 42, while "42%", an empty text or a value too
// large for int gives the fallback.
int ParseInt(const std::string& text, int fallback) {
  int value = fallback;
  const char* end = text.data() + text.size();
  if (auto [ptr, ec] = std::from_chars(text.data(), end, value); ec != std::errc() || ptr != end) return fallback;
  return value;
}

void SetScale(engine::GameObject* object, engine::Vec3 scale) {
  if (object) object->transform().SetLocalScale(scale);
}

// Null stands both for a missing object and for one without a RectTransform, so callers need a
// single check.
engine::RectTransform* RectOf(engine::GameObject* object) {
  return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}

// UI objects stand where their RectTransform puts them (their Transform position plays no
// part), so the screen's motions tween a point of the rectangle: its anchored position in
// reference units, or its pivot's place in screen pixels.
using RectPointGetter = engine::Vec2 (engine::RectTransform::*)() const;
using RectPointSetter = void (engine::RectTransform::*)(engine::Vec2);

// The tween works on Vec3, so the point travels with z = 0, which the setter drops. The
// rectangle's game object is the tween's target, and KillTarget has to be given that same object
// to stop the motion.
engine::Tween TweenRectPoint(engine::Tweens& tweens, engine::RectTransform& rect, RectPointGetter get,
                             RectPointSetter set, engine::Vec2 to, float seconds) {
  engine::RectTransform* r = &rect;
  return tweens.To(
      engine::Ref<engine::Object>(&rect.gameObject()),
      [r, get] {
        const engine::Vec2 p = (r->*get)();
        return engine::Vec3{p.x, p.y, 0};
      },
      [r, set](engine::Vec3 p) { (r->*set)({p.x, p.y}); }, engine::Vec3{to.x, to.y, 0}, seconds);
}

engine::Tween TweenAnchoredPosition(engine::Tweens& tweens, engine::RectTransform& rect, engine::Vec2 to, float seconds) {
  return TweenRectPoint(tweens, rect, &engine::RectTransform::anchoredPosition,
                        &engine::RectTransform::SetAnchoredPosition, to, seconds);
}

// Screen pixels are a space that rectangles under different canvases share, which lets a diamond
// meet an icon that has another parent.
engine::Tween TweenScreenPosition(engine::Tweens& tweens, engine::RectTransform& rect, engine::Vec2 to, float seconds) {
  return TweenRectPoint(tweens, rect, &engine::RectTransform::position, &engine::RectTransform::SetPosition, to, seconds);
}

}  // namespace

// The rest position has to be read here, before the first ResetScreen moves the panel to zero;
// read later, it would be (0, 0) and the panel would never move up.
void MenuWin::Awake() {
  AMenuWin::Awake();
  if (const engine::RectTransform* panel = RectOf(predictionUI.Get())) _panelRestPosition = panel->anchoredPosition();
  if (bNext) bNext->onClick().Add(engine::Ref<engine::Object>(this), [this] { OnNextTapped(); });
}

// Only reports. Without a display each diamond is removed when its burst ends, and the grant still
// takes place.
void MenuWin::Start() {
  if (!ShownBalance()) engine::log::Error(gameObject().name() + ": no currency display for the diamonds to fly to");
}

// The screens each carry a balance at the same place; only the one on screen can be seen to
// catch the diamonds: the win screen's during the flight, the home screen's once Home is back.
CurrencyDisplay* MenuWin::ShownBalance() const {
  const Game* g = game();
  return g ? g->gameObject().GetComponentInChildren<CurrencyDisplay>() : nullptr;
}

void MenuWin::Display() {
  // Comes before the reset: a tween left from an earlier showing would go on writing over the
  // fresh values, and its completion would start a second chain.
  KillChain();
  _nextTapped = false;
  _nextShown = false;
  const DataManager* data = dataManager();
  ResetScreen(data ? data->GetCurrentUnlockPercentage() : 0);
  const std::optional<NextLockedSkill> next = FindNextLockedSkill();
  if (next && predictionIcon) predictionIcon->SetSprite(next->icon);
  AMenu::Display();
  if (next)
    PopInProgressPanel();
  else
    PopInResultPanel();
}

void MenuWin::ResetScreen(int progress) {
  // Pieces are hidden by scale zero, and the later steps scale them to one. The lights stay at
  // zero unless the progress reaches 100.
  if (engine::RectTransform* panel = RectOf(predictionUI.Get())) panel->SetAnchoredPosition({0, 0});
  SetScale(predictionUI.Get(), kZero);
  SetScale(lights.Get(), kZero);
  SetScale(background.Get(), kZero);
  if (bNext) bNext->transform().SetLocalScale(kZero);
  if (tGems) tGems->SetText("0");
  // Keep this a bare number: FillProgress parses the text as its starting point, and a suffix such
  // as "%" would make it start from 0.
  if (tPercentage) tPercentage->SetText(std::to_string(progress));
  if (tSkillTitle) tSkillTitle->SetText(Translate(NEW_SKILL_KEY));
  // The slider shows what is missing: a stored progress of 30 puts it at 70.
  if (predictionSlider) predictionSlider->SetValue(100.0f - static_cast<float>(progress));
}

// The chain's tweens target parts of the screen that need not die with it.
std::function<void()> MenuWin::WhileAlive(void (MenuWin::*step)()) {
  return [self = engine::Ref<MenuWin>(this), step] {
    if (self) (self.Get()->*step)();
  };
}

// A tween is found by the target it was started with, so a new step in the chain needs its target
// listed here. The flying diamonds are not among them and carry on.
void MenuWin::KillChain() {
  engine::Engine* e = engine();
  if (!e) return;
  for (engine::GameObject* o : {predictionUI.Get(), lights.Get(), background.Get()})
    if (o) e->tweens().KillTarget(o);
  if (bNext) e->tweens().KillTarget(&bNext->gameObject());
  // The label needs two kills: the count is registered on the Text component, the pulse scales its
  // transform.
  if (tGems) {
    e->tweens().KillTarget(&tGems->gameObject());
    e->tweens().KillTarget(tGems.Get());
  }
  if (tPercentage) e->tweens().KillTarget(tPercentage.Get());
  if (predictionSlider) e->tweens().KillTarget(predictionSlider.Get());
}

void MenuWin::PopInProgressPanel() {
  // A missing panel skips the animation, not the fill, so the win still counts towards the skill.
  if (!predictionUI) return FillProgress();
  engine()->tweens().Scale(predictionUI->transform(), kOne, PANEL_POP_IN).SetEase(engine::Ease::OutBack).OnComplete(WhileAlive(&MenuWin::FillProgress));
}

// With "40" in the label and a share of 25 the target is 65 and the slider runs from 60 to 35.
// With "90" the sum of 115 is clamped to 100, which unlocks the skill.
void MenuWin::FillProgress() {
  const std::optional<NextLockedSkill> next = FindNextLockedSkill();
  const int from = tPercentage ? ParseInt(tPercentage->text(), 0) : 0;
  const int target = std::clamp(from + (next ? next->addPercentage : 0), 0, 100);
  engine::Tweens& tweens = engine()->tweens();
  if (tPercentage) {
    engine::Ref<engine::Text> label = tPercentage;
    tweens
        .Counter(
            label, [label](const std::string& t) { if (label) label->SetText(t); }, from, target, FILL_SECONDS,
            [](int v) { return std::to_string(v); })
        .SetEase(engine::Ease::OutSine);
  }
  // The slider's completion carries the chain on, not the label's. Without a slider the progress
  // is stored at once, while the label is still counting.
  if (!predictionSlider) return StoreProgress(target);
  engine::Ref<engine::Slider> slider = predictionSlider;
  tweens
      .To(
          slider, [slider] { return slider ? slider->value() : 0.0f; },
          [slider](float v) { if (slider) slider->SetValue(v); }, 100.0f - static_cast<float>(target), FILL_SECONDS)
      .SetEase(engine::Ease::OutSine)
      .OnComplete([self = engine::Ref<MenuWin>(this), target] {
        if (self) self->StoreProgress(target);
      });
}

void MenuWin::StoreProgress(int target) {
  DataManager* data = dataManager();
  if (target < 100) {
    if (data) data->SetCurrentUnlockPercentage(target);
  } else {
    // Whatever exceeds 100 is dropped: 90 plus 25 stores 0, not 15.
    if (data) data->SetCurrentUnlockPercentage(0);
    if (lights) engine()->tweens().Scale(lights->transform(), kOne, LIGHTS_SECONDS).SetEase(engine::Ease::Linear);
    // Looked up before unlock() runs, because unlocking takes the skill out of the list and a
    // later lookup would name the following one.
    if (std::optional<NextLockedSkill> next = FindNextLockedSkill()) {
      NameUnlockedSkill(next->title);
      if (next->unlock) next->unlock();
    }
  }
  MoveProgressPanelAway();
}

void MenuWin::NameUnlockedSkill(const std::string& title) {
  if (!tSkillTitle) return;
  if (title.empty()) return tSkillTitle->SetText(Translate(UNNAMED_SKILL_KEY));
  constexpr std::string_view placeholder = "[SKILL]";
  // The sentence and the skill's name are translated separately and then joined. A translation
  // that lacks the placeholder is shown as it is, without the name.
  std::string text = Translate(UNLOCKED_SKILL_KEY);
  if (const std::size_t at = text.find(placeholder); at != std::string::npos)
    text.replace(at, placeholder.size(), Translate(title));
  tSkillTitle->SetText(text);
}

// Move and shrink share the same delay and duration and run side by side. Only the shrink
// continues the chain, so a panel without a RectTransform still gets to the result panel.
void MenuWin::MoveProgressPanelAway() {
  if (!predictionUI) return PopInResultPanel();
  engine::Tweens& tweens = engine()->tweens();
  if (engine::RectTransform* rect = RectOf(predictionUI.Get()))
    TweenAnchoredPosition(tweens, *rect, _panelRestPosition, PANEL_AWAY_SECONDS)
        .SetEase(engine::Ease::OutSine)
        .SetDelay(PANEL_AWAY_DELAY);
  tweens.Scale(predictionUI->transform(), engine::Vec3{PANEL_AWAY_SCALE, PANEL_AWAY_SCALE, PANEL_AWAY_SCALE}, PANEL_AWAY_SECONDS)
      .SetEase(engine::Ease::OutSine)
      .SetDelay(PANEL_AWAY_DELAY)
      .OnComplete(WhileAlive(&MenuWin::PopInResultPanel));
}

void MenuWin::PopInResultPanel() {
  if (!background) return CountDiamonds();
  engine()->tweens().Scale(background->transform(), kOne, RESULT_POP_IN).SetEase(engine::Ease::OutBack).OnComplete(WhileAlive(&MenuWin::CountDiamonds));
}

void MenuWin::CountDiamonds() {
  // Skips the pulse as well as the count, since PulseDiamonds uses the label without a check.
  if (!tGems) return PopInNextButton();
  engine::Ref<engine::Text> label = tGems;
  engine()
      ->tweens()
      .Counter(
          label, [label](const std::string& t) { if (label) label->SetText(t); }, 0, RunDiamonds(), COUNT_SECONDS,
          [](int v) { return engine::FormatGroupedNumber(v, 1); })
      .SetEase(engine::Ease::Linear)
      .OnComplete(WhileAlive(&MenuWin::PulseDiamonds));
}

// The two Yoyo loops go up to 1.2 and back, so the label ends at the scale it began with.
void MenuWin::PulseDiamonds() {
  engine()
      ->tweens()
      .Scale(tGems->transform(), engine::Vec3{PULSE_SCALE, PULSE_SCALE, PULSE_SCALE}, PULSE_SECONDS)
      .SetEase(engine::Ease::Linear)
      .SetLoops(2, engine::LoopType::Yoyo)
      .OnComplete(WhileAlive(&MenuWin::PopInNextButton));
}

// The button counts as shown only when the pop-in completes, so taps during the animation are
// dropped. Without a button the chain ends here.
void MenuWin::PopInNextButton() {
  if (!bNext) return;
  engine()->tweens().Scale(bNext->transform(), kOne, NEXT_POP_IN).SetEase(engine::Ease::OutBack).OnComplete(WhileAlive(&MenuWin::ShowNextButton));
}

void MenuWin::ShowNextButton() { _nextShown = true; }

void MenuWin::OnNextTapped() {
  if (_nextTapped || !_nextShown) return;
  // Set before the ad is requested, so that further taps while it is pending return early; only
  // Display clears it.
  _nextTapped = true;
  PlayFeedback(Feedback::Tap);
  ShowInterstitialThen(*this, [this] { CreateSprite(BURST_SPRITES, RunDiamonds()); });
}

// Without a game or a map the run is worth 0.
int MenuWin::RunDiamonds() const {
  const Game* g = game();
  const Map* m = g ? g->map() : nullptr;
  return m ? m->currentGems : 0;
}

// The sprites are decoration and the amount is not divided among them: 20 sprites for a run of 7
// diamonds still grant 7. The amount is fixed at launch, so the delayed grant does not depend on
// the map.
void MenuWin::CreateSprite(int spriteNumber, int gainAmount) {
  for (int i = 0; i < spriteNumber; ++i) LaunchDiamond();
  InvokeCallback(
      GRANT_DELAY,
      [this, gainAmount] {
        if (CurrencyManager* currencies = CurrencyManager::Instance.Get())
          currencies->AddCurrency(CurrencyManager::CurrencyType::Gem, gainAmount);
        if (Game* g = game()) g->SetState(Game::States::Home);
      },
      false);
}

// Each diamond is a full-screen canvas of its own, above the screens, holding the diamond's
// image; the burst is laid out around the win screen's place in reference units.
void MenuWin::LaunchDiamond() {
  Game* g = game();
  engine::Engine* e = engine();
  // The diamonds go under the game object's first child. Without one, each launch logs this error,
  // but the grant scheduled by CreateSprite is unaffected.
  if (!g || !e || g->transform().children().empty()) {
    engine::log::Error(gameObject().name() + ": the game object has no child to hold the flying diamonds");
    return;
  }
  engine::GameObject* sprite = scene()->CreateGameObject("MoneySprite", &g->transform().GetChild(0));
  sprite->SetLayer(UI_LAYER);
  sprite->transform().SetLocalScale(kOne);
  auto* canvas = sprite->AddComponent<engine::Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(DIAMOND_SORTING_ORDER);
  canvas->rectTransform().Stretch();
  engine::GameObject* diamond = scene()->CreateGameObject("Diamond", &sprite->transform());
  diamond->SetLayer(UI_LAYER);
  auto* image = diamond->AddComponent<engine::Image>();
  image->SetSprite(moneySprite);
  // The diamonds lie above every screen and would otherwise catch taps meant for the buttons
  // below.
  image->SetRaycastTarget(false);
  image->SetPreserveAspect(true);
  engine::RectTransform& rect = image->rectTransform();
  rect.SetSizeDelta({DIAMOND_SIZE, DIAMOND_SIZE});
  // Start and end of the burst are two independent random points, each within 300 units; the
  // screen's own offset is added to the end.
  rect.SetAnchoredPosition(e->random().InsideUnitCircle() * BURST_RADIUS);
  const engine::Vec2 spread = e->random().InsideUnitCircle() * BURST_RADIUS;
  const engine::RectTransform* screen = RectOf(&gameObject());
  const engine::Vec2 around = screen ? screen->anchoredPosition() : engine::Vec2{};
  engine::Ref<engine::GameObject> ref = sprite;
  // If the screen dies during the burst, FlyToCounter can no longer take over, so the callback
  // destroys the sprite itself.
  TweenAnchoredPosition(e->tweens(), rect, spread + around, BURST_SECONDS)
      .SetEase(engine::Ease::OutCubic)
      .OnComplete([self = engine::Ref<MenuWin>(this), ref] {
        if (self) self->FlyToCounter(ref);
        else if (ref && ref->scene()) ref->scene()->Destroy(ref.Get());
      });
}

// The flying diamonds are not children of this screen, so they keep flying after Home hides
// it; everything here is reached through checked handles.
void MenuWin::FlyToCounter(engine::Ref<engine::GameObject> sprite) {
  engine::Engine* e = engine();
  if (!sprite || !e) return;
  // The moving part is the image, child 0 of the stretched canvas object that the handle refers
  // to.
  engine::RectTransform* diamond =
      sprite->transform().childCount() > 0 ? RectOf(&sprite->transform().GetChild(0).gameObject()) : nullptr;
  const CurrencyDisplay* balance = ShownBalance();
  engine::RectTransform* iconRect = balance ? RectOf(&balance->iconTransform().gameObject()) : nullptr;
  // With nothing to fly or nowhere to land, the sprite is removed now instead of staying where the
  // burst left it.
  if (!diamond || !iconRect) return scene()->Destroy(sprite.Get());
  // The icon's place is read once, so a later move of the icon is not followed. The random
  // duration spreads out the landings and their pulses.
  TweenScreenPosition(e->tweens(), *diamond, iconRect->position(), e->random().Range(0.5f, 1.0f))
      .SetEase(engine::Ease::InCubic)
      .OnComplete([self = engine::Ref<MenuWin>(this), sprite] {
        if (self) self->PulseShownBalance();
        if (sprite && sprite->scene()) sprite->scene()->Destroy(sprite.Get());
      });
}

// Looks the balance up again, because a diamond that set off over the win screen can land once
// Home is showing another one.
void MenuWin::PulseShownBalance() {
  const CurrencyDisplay* balance = ShownBalance();
  engine::Engine* e = engine();
  if (!balance || !e) return;
  engine::Transform& icon = balance->iconTransform();
  // Landings can follow each other faster than a pulse lasts; without this, several scale tweens
  // would compete for the same icon.
  e->tweens().KillTarget(&icon.gameObject(), true);
  e->tweens()
      .Scale(icon, engine::Vec3{PULSE_SCALE, PULSE_SCALE, PULSE_SCALE}, ICON_PULSE_SECONDS)
      .SetEase(engine::Ease::OutSine)
      .SetLoops(2, engine::LoopType::Yoyo);
}

// The multiplier is inherited from AMenuWin but registered here with this screen's own fields.
void MenuWin::Register(engine::ComponentRegistry& registry) {
  registry.Register<MenuWin>("MenuWin")
      .Field("bNext", &MenuWin::bNext)
      .Field("background", &MenuWin::background)
      .Field("multiplier", &MenuWin::multiplier)
      .Field("tGems", &MenuWin::tGems)
      .Field("moneySprite", &MenuWin::moneySprite)
      .Field("predictionUI", &MenuWin::predictionUI)
      .Field("predictionSlider", &MenuWin::predictionSlider)
      .Field("tPercentage", &MenuWin::tPercentage)
      .Field("tSkillTitle", &MenuWin::tSkillTitle)
      .Field("predictionIcon", &MenuWin::predictionIcon)
      .Field("lights", &MenuWin::lights);
}

}  // namespace Orvane
