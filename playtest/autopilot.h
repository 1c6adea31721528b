#pragma once
// Autopilot: a bot that plays like a good player, through the same input a person gives.
//   Home      taps the home screen's play button.
//   Playing   holds a finger down where no UI is and drags it so the jet ski rides a line
//             clear of the obstacles ahead (the level's ObstacleBehaviour components; their
//             colliders' bounds, looked ahead along +Z); when no line is clear (always, in
//             the one-line variant) it taps, just before the obstacle, the skill button of the
//             best ready trick the obstacle declares clears it (ObstacleBehaviour::ClearedBy,
//             matched to each skill's Trick); in the air with another ramp
//             just ahead it taps the ramp boost, so the next flight goes far; when the ride halts for a
//             tutorial it taps the pulsing skill button; on the minigame panel it taps the
//             panel's button a moment after the cursor enters the success zone.
//   Win/Lose  taps next (or retry): a run has been played.
// It stops after the number of runs it was given, once the game is back at Home.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/math/vec.h"
#include "engine/physics/shapes.h"

#include "engine/scene/ref.h"
#include "game/player/player.h"

namespace engine {
class Button;
class Collider;
class GameObject;
}  // namespace engine

namespace Orvane {
class Game;
class Map;
class ObstacleBehaviour;
}  // namespace Orvane

namespace sdk {
class AdMediation;
}

namespace playtest {

class Autopilot {
 public:
  /// Plays `runs` runs (at least one).
  explicit Autopilot(int runs) : runs_(runs < 1 ? 1 : runs) {}

  /// Looks at the scene and queues this frame's touches. Call once before each frame.
  void BeforeFrame(engine::Engine& engine);
  /// All runs are played and the game is back at Home (or there is no game to play).
  bool finished() const { return noGame_ || (played_ >= runs_ && atHome_); }
  /// The scene held no game, so nothing was played.
  bool foundNoGame() const { return noGame_; }
  int runsToPlay() const { return runs_; }
  int runsPlayed() const { return played_; }
  int wins() const { return wins_; }
  /// One line: runs played, wins, losses.
  std::string Summary() const;

 private:
  void Ride(engine::Engine& engine, Orvane::Game& game, Orvane::Player& player);
  struct Lookahead {
    std::optional<float> line;   // world X of a clear line (the current one when clear)
    float secondsToBlock = 0;    // without a clear line: riding time to the first obstacle on it
    std::span<const Orvane::Player::States> clearedBy{};  // the tricks that clear that obstacle, best first
  };
  /// Reads the track ahead for a line clear of obstacles.
  Lookahead LookAhead(Orvane::Game& game, Orvane::Player& player);
  /// In the air with a ramp just ahead, where a ramp boost makes the next flight long.
  bool ShouldBoostForTheRampAhead(Orvane::Player& player) const;
  /// Learns the obstacles of a newly built level once; later frames only read their bounds.
  void LearnObstacles(Orvane::Map& map);
  void SteerTo(engine::Engine& engine, Orvane::Player& player, float x);
  void LiftSteeringFinger(engine::Engine& engine);
  /// Taps a shown skill button: a pulsing one, else the one whose trick comes first in
  /// `preferred` and is ready; with `preferred` empty, any. True when a tap started.
  bool TapSkill(engine::Engine& engine, Orvane::Game& game, std::span<const Orvane::Player::States> preferred);
  bool PlayMinigame(engine::Engine& engine, Orvane::Game& game);
  /// Presses `button` with the tapping finger unless a tap is under way; true when pressed.
  bool CloseFullScreenAd(engine::Engine& engine);
  /// The ads SDK's component, looked for at most once a second of real time until found.
  sdk::AdMediation* FindAds(engine::Engine& engine);
  bool Tap(engine::Engine& engine, engine::Button* button);

  int runs_;
  int played_ = 0;
  int wins_ = 0;
  bool atHome_ = false;
  bool noGame_ = false;
  int lastState_ = -1;
  std::optional<engine::Vec2> tapRelease_;  // screen pixels of the tap to release next frame
  // Unscaled seconds before which no new tap starts; the first screen gets a moment to settle.
  double nextTapAt_ = 0.25;
  std::optional<engine::Vec2> finger_;      // the steering finger's screen point while down
  float lastTargetX_ = 0;
  float lastPixels_ = 0;
  float unitsPerPixel_ = 0;  // measured steering gain (0 until the first reading)
  bool minigameTapped_ = false;
  std::optional<double> zoneEnteredAt_;  // unscaled seconds the minigame's cursor entered the zone

  // An obstacle of the level: its obstacle component and one of the colliders below it. Read
  // live each frame: it may be knocked away or switched off.
  struct KnownObstacle {
    engine::Ref<Orvane::ObstacleBehaviour> obstacle;
    engine::Ref<engine::Collider> collider;
    // The collider's bounds as of its transform's world change count `boundsChanges`: read
    // again only once it moved (the level's obstacles mostly stand still).
    engine::Aabb bounds{};
    std::uint32_t boundsChanges = 0;
    bool boundsRead = false;
  };
  engine::Ref<Orvane::Map> learnedMap_;
  std::vector<KnownObstacle> obstacles_;
  std::vector<engine::Ref<engine::Collider>> ramps_;  // the level's colliders tagged "Ramp"
  engine::Ref<sdk::AdMediation> ads_;
  double nextAdsSearchAt_ = 0;
};

}  // namespace playtest
