#include "playtest/autopilot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/button.h"
#include "game/core/game.h"
#include "game/core/map.h"
#include "game/player/player.h"
#include "game/skills/b_skill_action.h"
#include "game/skills/skill_base.h"
#include "game/track/minigame.h"
#include "game/track/obstacle_behaviour.h"
#include "game/ui/menu_game.h"
#include "game/ui/menu_home.h"
#include "game/ui/menu_lose.h"
#include "game/ui/menu_win.h"
#include "playtest/script_player.h"
#include "sdk/ads/ad_mediation.h"
#include "sdk/ads/fullscreen_ad_view.h"

namespace playtest {
namespace {

constexpr int TAP_FINGER = 1;
constexpr int STEER_FINGER = 2;
// Real seconds between two taps: screens get a moment to settle.
constexpr double TAP_INTERVAL = 0.25;
// How far ahead the ride is read, in seconds of riding at the current speed.
constexpr float LOOK_AHEAD_SECONDS = 1.2f;
// A trick starts this many seconds of riding before the obstacle it has to clear.
constexpr float TRICK_LEAD_SECONDS = 0.4f;
// Sideways room kept between the jet ski's line and an obstacle's edge.
constexpr float SIDE_MARGIN = 0.9f;
constexpr float LINE_STEP = 0.25f;
// How far the jet ski's nose is ahead of the Player's position.
constexpr float JET_SKI_NOSE = 1.6f;
// A ramp whose foot is this near ahead of a jet ski in the air is worth a ramp boost; nearer
// than the minimum it is the ramp the jet ski is taking off from.
constexpr float BOOST_RAMP_MIN = 6.0f;
constexpr float BOOST_RAMP_REACH = 25.0f;
// Real seconds after the cursor enters the minigame's zone before the tap.
constexpr double MINIGAME_TAP_DELAY = 0.15;
constexpr float LINE_TOLERANCE = 0.05f;

using Tricks = std::span<const Orvane::Player::States>;

// The object's obstacle component, or null.
Orvane::ObstacleBehaviour* ObstacleComponentOf(const engine::GameObject& object) {
  for (const auto& component : object.components())
    if (auto* obstacle = dynamic_cast<Orvane::ObstacleBehaviour*>(component.get())) return obstacle;
  return nullptr;
}

struct Obstacle {
  engine::Aabb bounds;
  const Orvane::ObstacleBehaviour* obstacle = nullptr;
  float forwardSpeed = 0;    // along +Z: a rival rides ahead of the jet ski
};

// The forward speed of the body that carries `collider` (0 for a static obstacle).
float ForwardSpeedOf(const engine::Collider& collider) {
  const engine::Rigidbody* body = collider.gameObject().GetComponent<engine::Rigidbody>();
  return body ? std::max(0.0f, body->velocity().z) : 0.0f;
}

// Rank of a skill button's trick in `preferred` (its size when absent: any trick beats none).
size_t RankOf(const Orvane::BSkillAction& action, Tricks preferred) {
  if (!action.skill) return preferred.size();
  return static_cast<size_t>(std::find(preferred.begin(), preferred.end(), action.skill->Trick()) - preferred.begin());
}

}  // namespace

std::string Autopilot::Summary() const {
  if (noGame_) return "autopilot: no game in the scene to play";
  return "autopilot: " + std::to_string(played_) + " runs played, " + std::to_string(wins_) + " won, " +
         std::to_string(played_ - wins_) + " lost";
}

void Autopilot::BeforeFrame(engine::Engine& engine) {
  if (tapRelease_) {
    engine.input().QueuePointer({engine::PointerPhase::Up, TAP_FINGER, *tapRelease_});
    tapRelease_.reset();
  }
  if (CloseFullScreenAd(engine)) return;
  Orvane::Game* game = Orvane::OVBehaviour::GAME.Get();
  if (!game) {  // nothing to play
    noGame_ = true;
    return;
  }
  using S = Orvane::Game::States;
  const S state = game->state();
  if (lastState_ == static_cast<int>(S::Playing) && (state == S::Win || state == S::Lose)) {
    ++played_;
    wins_ += state == S::Win;
  }
  lastState_ = static_cast<int>(state);
  atHome_ = state == S::Home;
  Orvane::Player* player = Orvane::OVBehaviour::PLAYER.Get();
  if (state == S::Playing && player) {
    Ride(engine, *game, *player);
    return;
  }
  LiftSteeringFinger(engine);
  if (state == S::Home && played_ < runs_) {
    if (auto* home = dynamic_cast<Orvane::MenuHome*>(game->menuHome.Get())) Tap(engine, home->bPlay.Get());
  } else if (state == S::Win) {
    if (auto* win = dynamic_cast<Orvane::MenuWin*>(game->menuWin.Get())) Tap(engine, win->bNext.Get());
  } else if (state == S::Lose) {
    if (auto* lose = dynamic_cast<Orvane::MenuLose*>(game->menuLose.Get())) Tap(engine, lose->bRetry.Get());
  }
}

void Autopilot::Ride(engine::Engine& engine, Orvane::Game& game, Orvane::Player& player) {
  if (PlayMinigame(engine, game)) return;
  if (player.stopMove()) {
    // Halted: a tutorial waits for its skill (or the run is ending).
    LiftSteeringFinger(engine);
    TapSkill(engine, game, {});
    return;
  }
  static constexpr Orvane::Player::States RAMP_BOOST[] = {Orvane::Player::States::RampBoost};
  if (ShouldBoostForTheRampAhead(player) && TapSkill(engine, game, RAMP_BOOST)) return;
  const Lookahead ahead = LookAhead(game, player);
  if (ahead.line) {
    SteerTo(engine, player, *ahead.line);
  } else if (ahead.secondsToBlock <= TRICK_LEAD_SECONDS && player.state() == Orvane::Player::States::None &&
             !ahead.clearedBy.empty()) {
    TapSkill(engine, game, ahead.clearedBy);
  }
}

// In the air with another ramp just ahead: a ramp boost fires at the touch-down, so the next
// ramp is met fast and its flight goes far (over the gaps that a plain take-off lands in).
bool Autopilot::ShouldBoostForTheRampAhead(Orvane::Player& player) const {
  if (!player.jump() || player.state() != Orvane::Player::States::None) return false;
  const engine::Vec3 at = player.transform().position();
  return std::any_of(ramps_.begin(), ramps_.end(), [&](const engine::Ref<engine::Collider>& ramp) {
    if (!ramp) return false;
    const engine::Aabb box = ramp->bounds();
    const float ahead = box.min.z - at.z;
    return ahead > BOOST_RAMP_MIN && ahead < BOOST_RAMP_REACH && at.x >= box.min.x && at.x <= box.max.x;
  });
}

void Autopilot::LearnObstacles(Orvane::Map& map) {
  learnedMap_ = &map;
  obstacles_.clear();
  ramps_.clear();
  for (engine::Collider* collider : map.gameObject().GetComponentsInChildren<engine::Collider>(true))
    if (collider->gameObject().CompareTag("Ramp")) ramps_.emplace_back(collider);
  // Depth first, stopping at an obstacle: its colliders are all of it.
  std::vector<const engine::GameObject*> pending = {&map.gameObject()};
  while (!pending.empty()) {
    const engine::GameObject* object = pending.back();
    pending.pop_back();
    if (Orvane::ObstacleBehaviour* obstacle = ObstacleComponentOf(*object)) {
      for (engine::Collider* collider : object->GetComponentsInChildren<engine::Collider>(true))
        obstacles_.push_back(KnownObstacle{.obstacle = obstacle, .collider = collider});
      continue;
    }
    for (const auto& child : object->transform().children()) pending.push_back(child.get());
  }
}

Autopilot::Lookahead Autopilot::LookAhead(Orvane::Game& game, Orvane::Player& player) {
  const float current = player.targetX();
  Orvane::Map* map = game.map();
  if (!map) return {current, 0, {}};
  if (learnedMap_.Get() != map) LearnObstacles(*map);
  const float z = player.transform().position().z;
  const float reach = z + std::max(player.speed(), Orvane::Player::INITIAL_SPEED) * LOOK_AHEAD_SECONDS;
  std::vector<Obstacle> obstacles;
  for (KnownObstacle& known : obstacles_) {
    const Orvane::ObstacleBehaviour* obstacle = known.obstacle.Get();
    const engine::Collider* collider = known.collider.Get();
    if (!obstacle || !collider || !obstacle->enabled() || !collider->gameObject().activeInHierarchy()) continue;
    const std::uint32_t changes = collider->transform().worldChanges();
    if (!known.boundsRead || changes != known.boundsChanges) {
      known.bounds = collider->bounds();
      known.boundsChanges = changes;
      known.boundsRead = true;
    }
    if (known.bounds.max.z >= z - 1.0f && known.bounds.min.z <= reach)
      obstacles.push_back({known.bounds, obstacle, ForwardSpeedOf(*collider)});
  }
  auto onLine = [](const Obstacle& o, float x) {
    return x >= o.bounds.min.x - SIDE_MARGIN && x <= o.bounds.max.x + SIDE_MARGIN;
  };
  auto clear = [&](float x) {
    return std::none_of(obstacles.begin(), obstacles.end(), [&](const Obstacle& o) { return onLine(o, x); });
  };
  if (clear(current)) return {current, 0, {}};
  std::optional<float> best;
  const float limit = Orvane::Player::MAX_TARGET_X - 0.5f;
  // In the one-line variant steering does nothing: only a trick gets past.
  if (!game.ABOneLine())
    for (float x = -limit; x <= limit + 1e-4f; x += LINE_STEP)
      if (clear(x) && (!best || std::abs(x - current) < std::abs(*best - current))) best = x;
  if (best) return {best, 0, {}};
  const Obstacle* first = nullptr;
  for (const Obstacle& o : obstacles)
    if (onLine(o, current) && (!first || o.bounds.min.z < first->bounds.min.z)) first = &o;
  const float nearest = first ? first->bounds.min.z : reach;
  // Measured from the jet ski's nose; a rival keeps riding, so that gap closes at the
  // difference of the speeds.
  const float closing = std::max(player.speed() - (first ? first->forwardSpeed : 0.0f), 1.0f);
  return {std::nullopt, std::max(0.0f, nearest - z - JET_SKI_NOSE) / closing,
          first ? first->obstacle->ClearedBy(first->bounds) : Tricks{}};
}

void Autopilot::SteerTo(engine::Engine& engine, Orvane::Player& player, float x) {
  const engine::ScreenSize screen = engine.input().screenSize();
  const float width = static_cast<float>(screen.width);
  const float height = static_cast<float>(screen.height);
  const float target = player.targetX();
  if (!finger_) {
    // Down where no UI takes the pointer, so the touch only steers.
    for (const engine::Vec2 point : {engine::Vec2{width * 0.5f, height * 0.35f}, engine::Vec2{width * 0.5f, height * 0.55f},
                                     engine::Vec2{width * 0.25f, height * 0.45f}, engine::Vec2{width * 0.75f, height * 0.45f}}) {
      if (engine.eventSystem().RaycastTopmost(point)) continue;
      engine.input().QueuePointer({engine::PointerPhase::Down, STEER_FINGER, point});
      finger_ = point;
      lastTargetX_ = target;
      lastPixels_ = 0;
      return;
    }
    return;
  }
  // The gain is read off the last move; until then it is the pan's nominal one.
  if (std::abs(lastPixels_) > 0.5f && target != lastTargetX_) {
    const float measured = (target - lastTargetX_) / lastPixels_;
    if (measured > 0) unitsPerPixel_ = measured;
  }
  const float scale = height / Orvane::OVBehaviour::REFERENCE_HEIGHT;
  const float gain = unitsPerPixel_ > 0 ? unitsPerPixel_ : 0.008f / (scale * scale);
  lastTargetX_ = target;
  lastPixels_ = 0;
  const float error = x - target;
  if (std::abs(error) < LINE_TOLERANCE) return;
  const float pixels = std::clamp(error / gain, -width * 0.05f, width * 0.05f);
  const float nextX = finger_->x + pixels;
  if (nextX < 2 || nextX > width - 2) {
    LiftSteeringFinger(engine);  // out of room: press again at the middle next frame
    return;
  }
  finger_->x = nextX;
  engine.input().QueuePointer({engine::PointerPhase::Move, STEER_FINGER, *finger_});
  lastPixels_ = pixels;
}

void Autopilot::LiftSteeringFinger(engine::Engine& engine) {
  if (!finger_) return;
  engine.input().QueuePointer({engine::PointerPhase::Up, STEER_FINGER, *finger_});
  finger_.reset();
  lastPixels_ = 0;
}

bool Autopilot::TapSkill(engine::Engine& engine, Orvane::Game& game, Tricks preferred) {
  Orvane::AMenuGame* menu = game.menuGame.Get();
  if (!menu || !menu->buttonsList) return false;
  // A shown skill button: the pulsing one first (a tutorial waits for it), then by preference.
  Orvane::BSkillAction* best = nullptr;
  auto pulses = [&](Orvane::BSkillAction& action) { return engine.tweens().IsTweening(&action.gameObject()); };
  auto better = [&](Orvane::BSkillAction& a, Orvane::BSkillAction& b) {
    const bool aPulses = pulses(a), bPulses = pulses(b);
    if (aPulses != bPulses) return aPulses;
    return RankOf(a, preferred) < RankOf(b, preferred);
  };
  const std::vector<Orvane::BSkillAction*> actions = menu->buttonsList->GetComponentsInChildren<Orvane::BSkillAction>();
  for (Orvane::BSkillAction* action : actions) {
    auto* button = action->gameObject().GetComponent<engine::Button>();
    if (!button || !button->interactable()) continue;
    // Against an obstacle only a trick that gets past it helps: another one would only keep
    // the right one from starting in time.
    if (!preferred.empty() && !pulses(*action) && RankOf(*action, preferred) == preferred.size()) continue;
    if (!best || better(*action, *best)) best = action;
  }
  if (!actions.empty()) return best && Tap(engine, best->gameObject().GetComponent<engine::Button>());
  // Skill bars of plain buttons: the first one shown.
  for (engine::Button* button : menu->buttonsList->GetComponentsInChildren<engine::Button>())
    if (button->interactable() && Tap(engine, button)) return true;
  return false;
}

bool Autopilot::PlayMinigame(engine::Engine& engine, Orvane::Game& game) {
  auto* menu = dynamic_cast<Orvane::MenuGame*>(game.menuGame.Get());
  engine::GameObject* panel = menu ? menu->QTE.Get() : nullptr;
  if (!panel || !panel->activeInHierarchy()) {
    minigameTapped_ = false;
    zoneEnteredAt_.reset();
    return false;
  }
  LiftSteeringFinger(engine);
  Orvane::Minigame* minigame = panel->GetComponentInChildren<Orvane::Minigame>();
  if (minigameTapped_ || !minigame) return true;
  if (!minigame->canUnlock()) {
    zoneEnteredAt_.reset();
    return true;
  }
  // A moment into the zone, so the judgement a little after the tap still finds it inside.
  const double now = engine.time().unscaledTime();
  if (!zoneEnteredAt_) zoneEnteredAt_ = now;
  if (now - *zoneEnteredAt_ >= MINIGAME_TAP_DELAY && Tap(engine, minigame->bUnlock.Get())) minigameTapped_ = true;
  return true;
}

// A full-screen ad freezes the game until it is closed: like a player, wait for its close
// control and tap it.
bool Autopilot::CloseFullScreenAd(engine::Engine& engine) {
  sdk::AdMediation* ads = FindAds(engine);
  sdk::FullscreenAdView* ad = ads ? ads->visibleAd() : nullptr;
  if (!ad) return false;
  engine::Button* close = ad->closeButton();
  if (close && close->gameObject().activeInHierarchy()) Tap(engine, close);
  return true;
}

sdk::AdMediation* Autopilot::FindAds(engine::Engine& engine) {
  if (ads_) return ads_.Get();
  const double now = engine.time().unscaledTime();
  if (now < nextAdsSearchAt_) return nullptr;
  nextAdsSearchAt_ = now + 1.0;
  ads_ = engine.scene().FindFirst<sdk::AdMediation>();
  return ads_.Get();
}

bool Autopilot::Tap(engine::Engine& engine, engine::Button* button) {
  const double now = engine.time().unscaledTime();
  if (!button || tapRelease_ || now < nextTapAt_) return false;
  std::string why;
  const auto point = TapPointOf(engine, *button, why);
  if (!point) return false;
  engine.input().QueuePointer({engine::PointerPhase::Down, TAP_FINGER, *point});
  tapRelease_ = *point;
  nextTapAt_ = now + TAP_INTERVAL;
  return true;
}

}  // namespace playtest
