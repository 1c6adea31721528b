/*
 * Runs a timed tap challenge, from activation of its panel to its closing. OnEnable resets the
 * state and zeroes _t, which makes the next Update start the gauge tween; that tween writes _t,
 * and Update turns it into cursor, fill and zone test. The outcome comes from JudgeTap after a
 * tap, or from TimeOut when the gauge completes, and _decided lets only the first of them act.
 * Both end in Close, which restores normal speed and schedules the deactivation. OnDisable covers
 * a panel hidden while still undecided.
 */
#include "game/track/minigame.h"

#include <algorithm>
#include <memory>

#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/resources/field_registry.h"
#include "engine/scene/game_object.h"
#include "engine/tween/shake.h"
#include "game/core/game.h"
#include "game/player/character.h"
#include "game/player/fx_effect.h"
#include "game/player/player.h"
#include "game/core/game_feedback.h"
#include "game/track/spawn_effect.h"
#include "game/ui/publisher_calls.h"

namespace Orvane {

const int Minigame::CHECK_SUCCESS = engine::Animator::StringToHash(RiderAnim::CHECK_SUCCESS);

namespace {

constexpr float JIGGLE_HEIGHT = 35.0f;
constexpr float JIGGLE_SECONDS = 0.05f;
constexpr float ZONE_HEIGHT = 90.0f;
constexpr float CURSOR_Y = -90.0f;
constexpr float BUTTON_POP_SECONDS = 0.1f;
constexpr float PRESSED_SCALE = 0.5f;
const engine::Color GREEN{0.2028302f, 1, 0.2028302f, 1};
const engine::Color RED{1, 0.2028302f, 0.2028302f, 1};
const engine::Color ZONE_COLOR{0, 1, 0, 1};
// Localisation keys of the praise texts.
constexpr const char* PRAISES[] = {"Nice !", "Amazing !", "Super !", "Excellent !"};
const engine::Vec2 PRAISE_POSITION{0, 1200};
constexpr float PRAISE_FADE_IN_SECONDS = 0.2f;
constexpr float PRAISE_SCALE = 1.2f;
constexpr float PRAISE_POP_SECONDS = 0.5f;
constexpr float PRAISE_FADE_OUT_SECONDS = 0.5f;
constexpr float TURN_SECONDS = 0.5f;
constexpr float SHAKE_SECONDS = 1.0f;
constexpr float SHAKE_STRENGTH = 100.0f;
constexpr int SHAKE_VIBRATO = 10;
constexpr float SHAKE_RANDOMNESS = 90.0f;
const engine::Vec3 SPARKLE_ABOVE_PLAYER{0, 1, 0};

engine::Animator* RiderAnimator() {
  Character* rider = OVBehaviour::PLAYER ? OVBehaviour::PLAYER->character() : nullptr;
  return rider ? rider->anim() : nullptr;
}

void SetCheckSuccess(bool value) {
  if (engine::Animator* anim = RiderAnimator()) anim->SetBool(Minigame::CHECK_SUCCESS, value);
}

}  // namespace

void Minigame::Awake() {
  OVBehaviour::Awake();
  if (!tMultiplier) return;
  engine::RectTransform* rect = tMultiplier.Get();
  // The end height is taken once, from the position at Awake, and the yoyo loop swings between the
  // two: 35 units up in 0.05 s, then back in 0.05 s, without end.
  engine()
      ->tweens()
      .To(
          engine::Ref<engine::Object>(&rect->gameObject()), [rect] { return rect->anchoredPosition().y; },
          [rect](float y) { rect->SetAnchoredPosition({rect->anchoredPosition().x, y}); },
          rect->anchoredPosition().y + JIGGLE_HEIGHT, JIGGLE_SECONDS)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

void Minigame::OnEnable() {
  if (text) {
    text->SetText("");
    text->transform().SetLocalScale(engine::Vec3::One());
  }
  if (GAME) GAME->SlowMotion(SLOW_MOTION);
  // These three flags are reset together: a leftover _decided or _tapped would make OnTap ignore
  // the new activation's taps.
  _canUnlock = false;
  _decided = false;
  _tapped = false;
  const float w = BarZoneCorrect ? BarZoneCorrect->rectTransform().size().x : 0;
  if (ZoneCorrectColor) ZoneCorrectColor->SetColor(ZONE_COLOR);
  const float z = engine()->random().Range(ZONE_MIN, ZONE_MAX);
  if (BarZoneCorrect) BarZoneCorrect->SetFillAmount(z);
  if (ZoneCorrect) {
    // A fifth of the bar equals twice ZONE_HALF_WIDTH, so the drawn zone matches the one Update
    // tests. Change both together.
    ZoneCorrect->SetSizeDelta({w / 5, ZONE_HEIGHT});
    // Converts a gauge fraction to an offset from the bar's middle: with w = 500 and z = 0.7, x is
    // 350 - 250 = 100.
    ZoneCorrect->SetAnchoredPosition({w * z - w / 2, 0});
  }
  _t = 0;
  if (bUnlock) {
    bUnlock->gameObject().SetActive(true);
    // The previous activation's tap left the button at half scale, so it grows back to full size
    // here. Real time keeps this at 0.1 s despite the slow motion.
    engine()
        ->tweens()
        .Scale(bUnlock->transform(), engine::Vec3::One(), BUTTON_POP_SECONDS)
        .SetUpdate(engine::UpdateMode::RealTime);
  }
}

void Minigame::Start() {
  // Bound here rather than in OnEnable, which would add another listener at each activation.
  if (bUnlock) bUnlock->onClick().Add(engine::Ref<engine::Object>(this), [this] { OnTap(); });
}

float Minigame::GaugeWidth() const {
  return BarUnlockFillamount ? BarUnlockFillamount->rectTransform().size().x : 0;
}

void Minigame::Update() {
  const float w = GaugeWidth();
  const float f = BarUnlockFillamount ? BarUnlockFillamount->fillAmount() : _t;
  // The fill is read before this frame's value is written below, so the cursor shows the fill set
  // by the previous frame.
  if (Cursor) Cursor->SetAnchoredPosition({w * f - w / 2, CURSOR_Y});
  // Zero is the start signal left by OnEnable; once the tween has moved _t off zero, this no
  // longer fires.
  if (_t == 0) MiniGame();
  if (BarUnlockFillamount) BarUnlockFillamount->SetFillAmount(std::clamp(_t, 0.0f, 1.0f));
  const float z = BarZoneCorrect ? BarZoneCorrect->fillAmount() : 0;
  // With z = 0.7 the zone runs from 0.6 to 0.8, which the linear 3 s fill crosses between 1.8 s
  // and 2.4 s. Even at the highest z, 0.85, it ends at 0.95, so the last stretch of the gauge is a
  // miss.
  _canUnlock = z - ZONE_HALF_WIDTH <= _t && _t <= z + ZONE_HALF_WIDTH;
  if (bUnlockColor) bUnlockColor->SetColor(_canUnlock ? GREEN : RED);
}

void Minigame::MiniGame() {
  // Killed through this handle by the tap, rather than by a numeric id that any other tween
  // of the game could share.
  _gauge = engine()
               ->tweens()
               .To(engine::Ref<engine::Object>(this), &_t, 1.0f, GAUGE_SECONDS)
               .SetEase(engine::Ease::Linear)
               .SetUpdate(engine::UpdateMode::RealTime)
               .OnComplete([this] { TimeOut(); });
}

void Minigame::TimeOut() {
  // The gauge keeps filling while a tap waits for its judgement, so the timeout can win: a tap at
  // 2.95 s would be judged at 3.05 s, but the gauge is full at 3 s and JudgeTap then finds the
  // outcome decided.
  if (_decided) return;
  _decided = true;
  SetCheckSuccess(false);
  PlayFeedback(Feedback::MinigameMiss);
  ShakePanel();
  Close();
}

void Minigame::OnTap() {
  if (_tapped || _decided || !bUnlock) return;
  _tapped = true;
  // The press animation doubles as the delay before judgement. Its callback holds a Ref instead of
  // a bare pointer, as the component may be gone by then.
  engine()
      ->tweens()
      .Scale(bUnlock->transform(), engine::Vec3::One() * PRESSED_SCALE, TAP_SECONDS)
      .SetUpdate(engine::UpdateMode::RealTime)
      .OnComplete([self = engine::Ref<Minigame>(this)] {
        if (self) self->JudgeTap();
      });
}

void Minigame::JudgeTap() {
  // Stops _t where it is; otherwise the gauge would go on filling while the panel waits to close.
  _gauge.Kill();
  if (_decided) return;
  _decided = true;
  if (_canUnlock) {
    Succeed();
  } else {
    PlayFeedback(Feedback::MinigameMiss);
    ShakePanel();
  }
  Close();
}

void Minigame::Succeed() {
  PlayFeedback(Feedback::MinigameSuccess);
  TextSuccesQTE();
  Player* player = PLAYER.Get();
  if (player && player->fxEffect)
    SpawnEffectOn(*engine(), player->fxEffect->sparkleAreaYellow, player->transform(),
                  player->transform().position() + SPARKLE_ABOVE_PLAYER);
  if (finaleCount) finaleCount->Show();
  SetCheckSuccess(true);
  if (player) engine()->tweens().Rotate(player->transform(), {0, 180, 0}, TURN_SECONDS, engine::RotateMode::Fast);
}

void Minigame::Close() {
  if (bUnlock) bUnlock->gameObject().SetActive(false);
  // CloseAfter counts game time, so normal speed matters for it too: at a scale of 0.1, the 1 s
  // delay would last 10 real seconds.
  if (GAME) GAME->SlowMotion(1);
  CloseAfter(CLOSE_DELAY);
}

// A game-time sequence rather than a delayed call of this component: the close must happen even
// when the screen above hides the panel first (a delayed call dies with its component's
// activation), or the panel would pop up at the next run.
void Minigame::CloseAfter(float seconds) {
  engine::Ref<engine::GameObject> panel(&gameObject());
  engine::Sequence close = engine()->tweens().Sequence();
  close.SetTarget(engine::Ref<engine::Object>(&gameObject()));
  close.AppendInterval(seconds).AppendCallback([panel] {
    if (panel) panel->SetActive(false);
  });
}

void Minigame::OnDisable() {
  // The deactivation made by CloseAfter also lands here after a normal outcome, and has nothing
  // left to undo.
  if (_decided) return;
  // Hidden before an outcome (the run was left during the challenge): normal time again and
  // the panel closed, so the next run starts from a clean state.
  _decided = true;
  _gauge.Kill();
  if (GAME) GAME->SlowMotion(1);
  CloseAfter(0);
}

void Minigame::TextSuccesQTE() {
  if (!text) return;
  engine::Text* label = text.Get();
  engine::Tweens& tweens = engine()->tweens();
  // The bound 4 matches the number of entries in PRAISES; change both together.
  label->SetText(Translate(PRAISES[engine()->random().Range(0, 4)]));
  const engine::Ref<engine::Object> target(&label->gameObject());
  auto getColor = [label] { return label->color(); };
  auto setColor = [label](engine::Color c) { label->SetColor(c); };
  tweens.To(target, getColor, setColor, engine::Color::White(), PRAISE_FADE_IN_SECONDS);
  label->rectTransform().SetAnchoredPosition(PRAISE_POSITION);
  tweens.Scale(label->transform(), engine::Vec3::One() * PRAISE_SCALE, PRAISE_POP_SECONDS)
      .SetEase(engine::Ease::OutBounce)
      .SetUpdate(engine::UpdateMode::RealTime)
      .OnComplete([&tweens, target, getColor, setColor] {
        // The colour lambdas hold a bare label pointer, so the fade-out starts only if the label's
        // object still exists.
        if (target)
          tweens.To(target, getColor, setColor, engine::Color::Clear(), PRAISE_FADE_OUT_SECONDS)
              .SetUpdate(engine::UpdateMode::RealTime);
      });
}

// The panel's rectangle ignores its transform's position, so the shake moves its anchored
// position along the engine's shake path.
void Minigame::ShakePanel() {
  auto* rect = gameObject().GetComponent<engine::RectTransform>();
  if (!rect) return;
  const engine::Vec2 rest = rect->anchoredPosition();
  // The path, with its random seed, is fixed once per shake, so each step of the tween samples the
  // same curve. The count is 10 * 1 = 10.
  const engine::ShakePath path{.strength = {SHAKE_STRENGTH, SHAKE_STRENGTH, 0},
                               .randomness = SHAKE_RANDOMNESS,
                               .count = static_cast<int>(SHAKE_VIBRATO * SHAKE_SECONDS),
                               .seed = static_cast<std::uint64_t>(engine()->random().Range(0, 1 << 30)),
                               .fadeOut = true};
  auto progress = std::make_shared<float>(0.0f);
  engine()
      ->tweens()
      .To(
          engine::Ref<engine::Object>(&gameObject()), [progress] { return *progress; },
          [rect, rest, path, progress](float p) {
            *progress = p;
            const engine::Vec3 offset = engine::ShakeOffset(path, p);
            // Offsets are added to the resting position saved at the start, not to the current
            // one, so they never accumulate.
            rect->SetAnchoredPosition({rest.x + offset.x, rest.y + offset.y});
          },
          1.0f, SHAKE_SECONDS)
      .SetEase(engine::Ease::Linear)
      .SetUpdate(engine::UpdateMode::RealTime);
}

void Minigame::Register(engine::ComponentRegistry& registry) {
  registry.Register<Minigame>("Minigame")
      .Field("bUnlock", &Minigame::bUnlock)
      .Field("Cursor", &Minigame::Cursor)
      .Field("ZoneCorrect", &Minigame::ZoneCorrect)
      .Field("bUnlockColor", &Minigame::bUnlockColor)
      .Field("BarUnlockFillamount", &Minigame::BarUnlockFillamount)
      .Field("BarZoneCorrect", &Minigame::BarZoneCorrect)
      .Field("ZoneCorrectColor", &Minigame::ZoneCorrectColor)
      .Field("tMultiplier", &Minigame::tMultiplier)
      .Field("text", &Minigame::text)
      .Field("finaleCount", &Minigame::finaleCount);
}

}  // namespace Orvane
