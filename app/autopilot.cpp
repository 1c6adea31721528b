/*
 * Plays the game by queueing pointer events, as a player's touches would. BeforeFrame is the
 * entry: it reads the game's state, counts finished runs, then either rides or taps the button
 * that leads on from the current screen. Ride gives the minigame precedence, then a halted player,
 * then steering, and uses a skill when no clear line is left. Two fingers carry state between
 * frames: tapRelease_ holds a tap still to be lifted, finger_ the steering touch. BeforeFrame has
 * to keep being called, since it alone releases a tap.
 */
#include "app/autopilot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/script_player.h"
#include "engine/physics/collider.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game.h"
#include "game/core/map.h"
#include "game/core/type_name.h"
#include "game/player/player.h"
#include "game/ui/menu_game.h"
#include "game/ui/menu_home.h"
#include "game/ui/menu_lose.h"
#include "game/ui/menu_win.h"

namespace app {
namespace {

// Separate ids, so a skill can be tapped while the steering finger stays down.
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
// Spacing of the lines LookAhead tries; a smaller step finds narrower gaps but costs more checks.
constexpr float LINE_STEP = 0.25f;
constexpr float LINE_TOLERANCE = 0.05f;

// The size test must come first: the subtraction is unsigned and would wrap for a text shorter
// than the tail.
bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Goes by the runtime class name, so an enabled component counts as soon as its short type name
// ends in "Obstacle".
bool IsObstacle(const engine::GameObject& object) {
  for (const auto& component : object.components())
    if (component->enabled() && EndsWith(Orvane::ShortTypeName(typeid(*component)), "Obstacle")) return true;
  return false;
}

// Stops descending at an obstacle, whose colliders are gathered in one go; going further would add
// those of a nested obstacle twice.
void CollectObstacleBounds(const engine::GameObject& object, std::vector<engine::Aabb>& out) {
  if (!object.activeInHierarchy()) return;
  if (IsObstacle(object)) {
    for (const engine::Collider* collider : object.GetComponentsInChildren<engine::Collider>()) out.push_back(collider->bounds());
    return;
  }
  for (const auto& child : object.transform().children()) CollectObstacleBounds(*child, out);
}

engine::GameObject* FindNamed(engine::GameObject& root, const std::string& name) {
  if (root.name() == name) return &root;
  for (const auto& child : root.transform().children())
    if (engine::GameObject* found = FindNamed(*child, name)) return found;
  return nullptr;
}

}  // namespace

std::string Autopilot::Summary() const {
  return "autopilot: " + std::to_string(played_) + " runs played, " + std::to_string(wins_) + " won, " +
         std::to_string(played_ - wins_) + " lost";
}

void Autopilot::BeforeFrame(engine::Engine& engine) {
  // Comes before the early returns, so a tap is lifted on the next call even if the state has
  // changed or the game is gone.
  if (tapRelease_) {
    engine.input().QueuePointer({engine::PointerPhase::Up, TAP_FINGER, *tapRelease_});
    tapRelease_.reset();
  }
  Orvane::Game* game = Orvane::OVBehaviour::GAME.Get();
  if (!game) {  // nothing to play
    played_ = runs_;
    atHome_ = true;
    return;
  }
  using S = Orvane::Game::States;
  const S state = game->state();
  // Counts only the change from Playing to a result, so a result screen that stays up for many
  // frames adds one run.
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
  // The run limit holds back only the tap on Home; the result screens are still left after the
  // last run.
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
    TapSkill(engine, game);
    return;
  }
  const Lookahead ahead = LookAhead(game, player);
  // A line means steering is enough. Without one the trick waits: at speed 10, an obstacle 6 units
  // off is 0.6 s away, too early, and at 3 units (0.3 s) the skill is tapped.
  if (ahead.line) {
    SteerTo(engine, player, *ahead.line);
  } else if (ahead.secondsToBlock <= TRICK_LEAD_SECONDS) {
    TapSkill(engine, game);
  }
}

// Prefers the current line, then the nearest clear one; with neither, returns no line and the
// seconds until the current line is blocked.
Autopilot::Lookahead Autopilot::LookAhead(Orvane::Game& game, Orvane::Player& player) const {
  const float current = player.targetX();
  Orvane::Map* map = game.map();
  if (!map) return {current, 0};
  std::vector<engine::Aabb> obstacles;
  CollectObstacleBounds(map->gameObject(), obstacles);
  const float z = player.transform().position().z;
  const float reach = z + std::max(player.speed(), Orvane::Player::INITIAL_SPEED) * LOOK_AHEAD_SECONDS;
  // Keeps an obstacle until its far edge is over one unit behind, so the ride does not swerve back
  // into it while passing.
  std::erase_if(obstacles, [&](const engine::Aabb& b) { return b.max.z < z - 1.0f || b.min.z > reach; });
  // Each box is widened by the margin on both sides, edges included: one from 1 to 2 blocks lines
  // from 0.1 to 2.9.
  auto clear = [&](float x) {
    return std::none_of(obstacles.begin(), obstacles.end(), [&](const engine::Aabb& b) {
      return x >= b.min.x - SIDE_MARGIN && x <= b.max.x + SIDE_MARGIN;
    });
  };
  if (clear(current)) return {current, 0};
  std::optional<float> best;
  const float limit = Orvane::Player::MAX_TARGET_X - 0.5f;
  // In the one-line variant steering does nothing: only a trick gets past.
  if (!game.ABOneLine())
    for (float x = -limit; x <= limit + 1e-4f; x += LINE_STEP)
      if (clear(x) && (!best || std::abs(x - current) < std::abs(*best - current))) best = x;
  if (best) return {best, 0};
  float nearest = reach;
  for (const engine::Aabb& b : obstacles)
    if (current >= b.min.x - SIDE_MARGIN && current <= b.max.x + SIDE_MARGIN) nearest = std::min(nearest, b.min.z);
  // An obstacle already alongside gives 0 seconds, and the speed floor of 1 avoids dividing by
  // zero at a standstill.
  return {std::nullopt, std::max(0.0f, nearest - z) / std::max(player.speed(), 1.0f)};
}

// Works as a feedback loop over several frames: the first call only presses, later ones drag by
// the remaining error and learn from how far the previous drag moved the target.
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
      // No drag yet, so the next call does not measure a gain from the press.
      lastPixels_ = 0;
      return;
    }
    return;
  }
  // The gain is read off the last move; until then it is the pan's nominal one.
  if (std::abs(lastPixels_) > 0.5f && target != lastTargetX_) {
    // Example: a 20 pixel drag that moved the target by 0.2 gives 0.01 units per pixel. A target
    // that moved against the drag says nothing about the gain and is ignored.
    const float measured = (target - lastTargetX_) / lastPixels_;
    if (measured > 0) unitsPerPixel_ = measured;
  }
  // The nominal gain grows as the screen shrinks: at half the reference height it is 0.008 / 0.25
  // = 0.032.
  const float scale = height / Orvane::OVBehaviour::REFERENCE_HEIGHT;
  const float gain = unitsPerPixel_ > 0 ? unitsPerPixel_ : 0.008f / (scale * scale);
  lastTargetX_ = target;
  lastPixels_ = 0;
  const float error = x - target;
  if (std::abs(error) < LINE_TOLERANCE) return;
  // At most 5% of the width per frame: on 1000 pixels, an error of 1 at gain 0.01 asks for 100 and
  // gets 50; later frames cover the rest.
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

// Does nothing without a finger down, so callers need not check. The learned gain is kept for the
// next press.
void Autopilot::LiftSteeringFinger(engine::Engine& engine) {
  if (!finger_) return;
  engine.input().QueuePointer({engine::PointerPhase::Up, STEER_FINGER, *finger_});
  finger_.reset();
  lastPixels_ = 0;
}

bool Autopilot::TapSkill(engine::Engine& engine, Orvane::Game& game) {
  Orvane::AMenuGame* menu = game.menuGame.Get();
  if (!menu || !menu->buttonsList) return false;
  for (engine::Button* button : menu->buttonsList->GetComponentsInChildren<engine::Button>())
    if (button->interactable() && Tap(engine, button)) return true;
  return false;
}

// Returns true as long as the panel is up, even when nothing is tapped, which keeps Ride from
// steering or using skills meanwhile. The panel's closing rearms the single tap.
bool Autopilot::PlayMinigame(engine::Engine& engine, Orvane::Game& game) {
  auto* menu = dynamic_cast<Orvane::MenuGame*>(game.menuGame.Get());
  engine::GameObject* panel = menu ? menu->QTE.Get() : nullptr;
  if (!panel || !panel->activeInHierarchy()) {
    minigameTapped_ = false;
    return false;
  }
  LiftSteeringFinger(engine);
  if (minigameTapped_) return true;
  engine::GameObject* cursor = FindNamed(*panel, "Cursor");
  engine::GameObject* zone = FindNamed(*panel, "ZoneCorrect");
  const auto* cursorRect = cursor ? cursor->GetComponent<engine::RectTransform>() : nullptr;
  const auto* zoneRect = zone ? zone->GetComponent<engine::RectTransform>() : nullptr;
  if (!cursorRect || !zoneRect) return true;
  const engine::Vec2 at = cursorRect->worldRect().center();
  // Shrunk to the middle 60%: a zone from 100 to 150 accepts the cursor from 110 to 140.
  engine::Rect inner = zoneRect->worldRect();
  // Well inside the zone: the tap is judged a moment after it lands.
  inner.x += inner.width * 0.2f;
  inner.y += inner.height * 0.2f;
  inner.width *= 0.6f;
  inner.height *= 0.6f;
  if (!inner.Contains(at)) return true;
  // If Tap refuses every button, the flag stays false and the next frame tries again.
  for (engine::Button* button : panel->GetComponentsInChildren<engine::Button>())
    if (Tap(engine, button)) {
      minigameTapped_ = true;
      break;
    }
  return true;
}

// Queues only the press; BeforeFrame lifts it. One tap is pending at a time, and unscaled time
// keeps the interval running while the game clock is stopped. A refused tap does not use up the
// interval.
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

}  // namespace app
