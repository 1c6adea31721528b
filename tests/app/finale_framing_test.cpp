// The finale as the player sees it, on every shipped level (the first few in the sanitizers'
// builds) and from the middle and both edges of the final ramp: from the end of the final ramp
// through the flight, the minigame and the landing, until the win screen has settled, the
// rider's head stays well inside the portrait frame (viewport x within 0.25 ... 0.75, on
// screen vertically and in front of the camera), and the deck chair is in the frame through
// the last second of the approach. The views are the real camera's, as the camera brain leaves
// it each frame.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "app/autopilot.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "game/core/data_manager.h"
#include "game/core/game.h"
#include "game/core/map.h"
#include "game/player/cam.h"
#include "game/player/player.h"
#include "tests/app/shipped_game.h"

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
constexpr int LEVELS = 6;  // the sanitizers' builds watch the first levels only
#else
constexpr int LEVELS = 20;
#endif
const float LANES[] = {-4.5f, 0.5f, 4.5f};
// The autopilot rides until this far before the final ramp, then the jet ski is steered to its
// lane and left to ride off the ramp.
constexpr float LANE_FROM = 25;
constexpr double CHAIR_IN_VIEW_BEFORE_CONTACT = 1.0;
// Seconds of the win screen watched after the game enters Win.
constexpr double WIN_WATCHED = 1.5;

bool InFrame(engine::Vec3 viewport, float xMin, float xMax) {
  return viewport.z > 0 && viewport.x >= xMin && viewport.x <= xMax && viewport.y > 0 && viewport.y < 1;
}

// Moves the steering target to `lane` through the steering input itself.
void SteerTo(Orvane::Player& player, float lane) {
  const float before = player.targetX();
  player.GesturePanDeltaX(100);
  const float perUnit = (player.targetX() - before) / 100;
  if (perUnit > 0) player.GesturePanDeltaX((lane - player.targetX()) / perUnit);
}

// Where the rider's head and the chair are on screen, `t` seconds after the end of the ramp.
struct View {
  double t;
  engine::Vec3 rider, chair;
};

// One session from a first launch: the autopilot plays the levels in order; near each final
// ramp the jet ski is steered to `lane` and left to ride off it. With `tapMinigame` the
// autopilot plays the minigame (and wins the x3), otherwise the gauge runs out.
class FinaleWatch {
 public:
  FinaleWatch(float lane, bool tapMinigame) : world_(7, "control"), lane_(lane), tap_(tapMinigame) {}

  /// Plays until the finale of the next run has been watched; false when no finale came.
  bool WatchNextFinale(std::vector<View>& views, double& contact, double& won, int& level) {
    Orvane::Game* game = Orvane::OVBehaviour::GAME.Get();
    Orvane::Player* player = Orvane::OVBehaviour::PLAYER.Get();
    const Orvane::Cam* cam = Orvane::OVBehaviour::CAM.Get();
    const engine::Camera* camera =
        cam && cam->_cameraBrain ? cam->_cameraBrain->gameObject().GetComponent<engine::Camera>() : nullptr;
    if (!game || !player || !camera || !player->_skinHeadContainer) return false;
    // Ride (retrying after a loss) until the end of the final ramp.
    bool steered = false;
    for (int frame = 0;; ++frame) {
      if (frame > 60 * 600) return false;
      const engine::Transform* ramp = game->map() ? game->map()->transform().Find("EndingRamp") : nullptr;
      const bool playing = game->state() == Orvane::Game::States::Playing;
      const bool nearTheRamp = playing && ramp && player->transform().position().z > ramp->position().z - LANE_FROM;
      if (nearTheRamp && player->stopMove()) break;  // off the ramp
      if (!playing) steered = false;
      if (nearTheRamp && !steered) {
        SteerTo(*player, lane_);
        steered = true;
      }
      if (!steered) pilot_.BeforeFrame(world_.engine);
      world_.platform.Step();
    }
    level = Orvane::OVBehaviour::DATAMANAGER ? Orvane::OVBehaviour::DATAMANAGER->GetLevel() : 0;
    const engine::Transform* chair = game->map()->transform().Find("_FinalZone/Transat");
    if (!chair) return false;
    views.clear();
    contact = won = -1;
    const double start = world_.engine.time().time();
    for (int frame = 0; frame < 60 * 30; ++frame) {
      if (tap_) pilot_.BeforeFrame(world_.engine);
      world_.platform.Step();
      const double t = world_.engine.time().time() - start;
      views.push_back({t, camera->WorldToViewportPoint(player->_skinHeadContainer->transform().position()),
                       camera->WorldToViewportPoint(chair->position())});
      if (contact < 0 && player->checkSuccess()) contact = t;
      if (won < 0 && game->state() == Orvane::Game::States::Win) won = t;
      if (won >= 0 && t > won + WIN_WATCHED) break;
    }
    return contact >= 0 && won >= 0;
  }

 private:
  test::ShippedGameWorld world_;
  app::Autopilot pilot_{1000};
  float lane_;
  bool tap_;
};

TEST(FinaleFraming, TheRiderStaysWellInsideTheFrameAndTheChairComesIntoViewOnEveryLevelAndLane) {
  struct Lane {
    float x;
    bool tapMinigame;
  };
  for (const Lane lane : {Lane{-4.5f, true}, Lane{0.5f, true}, Lane{4.5f, false}}) {
    FinaleWatch watch(lane.x, lane.tapMinigame);
    for (int run = 1; run <= LEVELS; ++run) {
      std::vector<View> views;
      double contact = -1, won = -1;
      int level = 0;
      ASSERT_TRUE(watch.WatchNextFinale(views, contact, won, level)) << "lane " << lane.x << ", run " << run;
      EXPECT_EQ(level, run) << "lane " << lane.x;
      int faults = 0;
      for (const View& v : views) {
        const char* phase = v.t < contact ? "flying" : v.t < won ? "landed" : "won";
        std::ostringstream where;
        where << "level " << level << ", lane " << lane.x << (lane.tapMinigame ? " (x3)" : " (missed)") << ", "
              << v.t << " s after the ramp, " << phase << ": ";
        if (!InFrame(v.rider, 0.25f, 0.75f) && faults++ < 3)
          ADD_FAILURE() << where.str() << "the rider at viewport (" << v.rider.x << ", " << v.rider.y << ", "
                        << v.rider.z << ")";
        if (v.t >= contact - CHAIR_IN_VIEW_BEFORE_CONTACT && v.t < contact && !InFrame(v.chair, 0.02f, 0.98f) &&
            faults++ < 3)
          ADD_FAILURE() << where.str() << "the chair at viewport (" << v.chair.x << ", " << v.chair.y << ", "
                        << v.chair.z << ")";
      }
    }
  }
}

}  // namespace
