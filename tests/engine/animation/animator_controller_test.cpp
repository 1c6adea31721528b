/*
 * Checks how animator controllers are read from JSON and how their conditions are evaluated,
 * without running an animator. A fixture file covers a good load, while inline documents and
 * unusable paths cover the failures. A failed load has to show in two ways together: a null
 * controller and exactly one logged problem that names the source. Each failing load gets its own
 * log capture, so counts do not carry over.
 */
#include "engine/animation/animator_controller.h"

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/core/log.h"

namespace engine {
namespace {

const std::string kFixture = std::string(SR_SOURCE_DIR "/tests/engine/animation/fixtures/rider.json");

TEST(AnimatorHash, IsFnv1aOfTheNameAndStableAtCompileTime) {
  // Compiles only while StringToHash can run in a constant expression. The expected hashes are
  // above INT_MAX, so the casts turn them into the negative ints it returns.
  static_assert(Animator::StringToHash("") == static_cast<int>(0x811c9dc5u));
  EXPECT_EQ(Animator::StringToHash("a"), static_cast<int>(0xe40c292cu));
  EXPECT_EQ(Animator::StringToHash("foobar"), static_cast<int>(0xbf9cf968u));
  EXPECT_NE(Animator::StringToHash("Jump"), Animator::StringToHash("JumpEnd"));
}

TEST(AnimatorController, LoadsStatesParametersAndTransitionsFromFile) {
  auto c = AnimatorController::FromFile(kFixture);
  ASSERT_NE(c, nullptr);
  // Fatal on a wrong size, because the lines below index into the vector.
  ASSERT_EQ(c->parameters.size(), 5u);
  EXPECT_EQ(c->parameters[2].type, AnimatorParameterType::Int);
  EXPECT_FLOAT_EQ(c->parameters[4].defaultValue.f, 1);
  EXPECT_EQ(c->states[static_cast<size_t>(c->defaultState)].name, "Ride");
  EXPECT_FLOAT_EQ(c->states[0].clip.length, 0.5f);  // from the last key
  // "Any" transitions are moved ahead of the others, which keep their order.
  ASSERT_EQ(c->transitions.size(), 4u);
  EXPECT_EQ(c->transitions[0].from, AnimatorTransition::kAnyState);
  EXPECT_EQ(c->transitions[1].to, c->FindState("Trick"));
  EXPECT_EQ(c->transitions[3].to, c->FindState("Ride"));
  // Body's position is keyed by three states but bound once.
  EXPECT_EQ(c->bindings.size(), 3u);
  // trackOfBinding has an entry for each of the controller's bindings, with -1 where the state has
  // no track. Two of three are -1, so Trick keys just one.
  const AnimatorState& trick = c->states[static_cast<size_t>(c->FindState("Trick"))];
  EXPECT_EQ(std::count(trick.trackOfBinding.begin(), trick.trackOfBinding.end(), -1), 2);
}

TEST(AnimatorController, RejectsBadDataWithOneLineNamingSourceAndPlace) {
  struct Case {
    const char* json;
    const char* where;
  };
  // Places are slash-separated paths with indices from 0: keys/1/time is the second key, whose
  // time 0 comes after 1. The text is matched as a substring, so an entry may give only the start
  // of the message.
  const Case cases[] = {
      {R"([])", "/: expected an object"},
      {R"({"states": []})", "/states: a controller needs"},
      {R"({"parameters": [{"name": "a", "type": "Double"}], "states": [{"name": "S"}]})", "/parameters/0/type: unknown value"},
      {R"({"parameters": [{"name": "a", "type": "Int", "default": 1.5}], "states": [{"name": "S"}]})", "/parameters/0/default"},
      {R"({"states": [{"name": "S"}, {"name": "S"}]})", "/states/1/name: state \"S\" declared twice"},
      {R"({"states": [{"name": "S", "clip": {"tracks": [{"property": "localPosition", "keys": [{"time": 1, "value": [0,0,0]}, {"time": 0, "value": [0,0,0]}]}]}}]})",
       "/states/0/clip/tracks/0/keys/1/time: keys must be in time order"},
      {R"({"states": [{"name": "S", "clip": {"tracks": [{"property": "localPosition", "keys": [{"time": 0, "value": [0, 0]}]}]}}]})",
       "/states/0/clip/tracks/0/keys/0/value: expected [x, y, z]"},
      {R"({"states": [{"name": "S"}], "defaultState": "T"})", "/defaultState: no state named \"T\""},
      {R"({"states": [{"name": "S"}], "transitions": [{"from": "S", "to": "X", "hasExitTime": true}]})", "/transitions/0/to"},
      {R"({"states": [{"name": "S"}], "transitions": [{"from": "Any", "to": "S"}]})", "/transitions/0: a transition needs"},
      {R"({"parameters": [{"name": "n", "type": "Int"}], "states": [{"name": "S"}],
           "transitions": [{"from": "Any", "to": "S", "conditions": [{"param": "n", "mode": "If"}]}]})",
       "/transitions/0/conditions/0/mode: mode does not apply"},
      {R"({"states": [{"name": "S"}], "transitions": [{"from": "Any", "to": "S", "conditions": [{"param": "q", "mode": "If"}]}]})",
       "/transitions/0/conditions/0/param: no parameter named \"q\""},
  };
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_EQ(AnimatorController::FromJson(nlohmann::json::parse(c.json), "Animators/Bad"), nullptr) << c.json;
    // A second line for the same document would fail here, so the loader has to stop reporting
    // after its first problem.
    ASSERT_EQ(log.Problems(), 1) << c.json;
    EXPECT_TRUE(log.Contains(std::string("Animators/Bad: ") + c.where)) << log.Joined();
  }
}

TEST(AnimatorController, MissingOrDamagedFileGivesNullAndOneLine) {
  // The first path does not exist; the second is this source file, which can be read but is not
  // JSON.
  for (const std::string& path : {std::string(SR_SOURCE_DIR "/tests/engine/animation/fixtures/absent.json"),
                                 std::string(SR_SOURCE_DIR "/tests/engine/animation/animator_controller_test.cpp")}) {
    LogCapture log;
    EXPECT_EQ(AnimatorController::FromFile(path), nullptr);
    EXPECT_EQ(log.Problems(), 1);
    EXPECT_TRUE(log.Contains(path));
  }
}

TEST(AnimatorCondition, ComparesEachModeAgainstItsThreshold) {
  using M = ConditionMode;
  using T = AnimatorParameterType;
  struct Case {
    M mode;
    T type;
    AnimatorValue value;
    float threshold;
    bool holds;
  };
  // The type tells which member of the value counts: b, i or f. Greater and Less are strict, so
  // 0.5 against 0.5 and 2 against 2 do not hold.
  const Case cases[] = {
      {M::If, T::Trigger, {.b = true}, 0, true},      {M::If, T::Bool, {.b = false}, 0, false},
      {M::IfNot, T::Bool, {.b = false}, 0, true},     {M::Greater, T::Float, {.f = 0.5f}, 0.5f, false},
      {M::Greater, T::Int, {.i = 3}, 2, true},        {M::Less, T::Float, {.f = -1}, 0, true},
      {M::Less, T::Int, {.i = 2}, 2, false},          {M::Equals, T::Int, {.i = 4}, 4, true},
      {M::Equals, T::Int, {.i = 3}, 4, false},        {M::NotEquals, T::Int, {.i = 3}, 4, true},
  };
  for (const Case& c : cases) {
    // Holds is handed the value and type directly, so no controller or parameter list is needed.
    AnimatorCondition cond{0, c.mode, c.threshold};
    EXPECT_EQ(cond.Holds(c.value, c.type), c.holds) << static_cast<int>(c.mode) << " " << c.threshold;
  }
}

}  // namespace
}  // namespace engine
