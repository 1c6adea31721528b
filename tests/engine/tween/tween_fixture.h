#pragma once
// A headless engine with one object to animate, stepped in exact binary frame lengths so
// that tween ends land on frame boundaries without rounding slack.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "tests/support/expect_near.h"

namespace engine::testing {

constexpr double kFrame = 0.125;

/// Stands in for a UI text: holds what a counter wrote and how often.
class TextLabel final : public Component {
 public:
  void SetText(const std::string& text) {
    text_ = text;
    ++writes_;
  }
  const std::string& text() const { return text_; }
  int writes() const { return writes_; }

 private:
  std::string text_;
  int writes_ = 0;
};

class TweenFixture : public ::testing::Test {
 protected:
  /// Runs whole frames of `frame` seconds until `seconds` of real time have passed.
  void Run(double seconds, double frame = kFrame) {
    for (long i = std::lround(seconds / frame); i > 0; --i) engine.Tick(frame);
  }
  Vec3 position() const { return object->transform().position(); }

  Engine engine{EngineConfig{.seed = 1234}};
  Tweens& tweens = engine.tweens();
  GameObject* object = engine.scene().CreateGameObject("box");
  Transform& transform = object->transform();
};

/// True when two rotations turn every vector the same way.
inline bool SameRotation(Quat a, Quat b, float degrees = 1e-2f) { return Angle(a, b) <= degrees; }

}  // namespace engine::testing
