#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/resources/field_registry.h"
#include "tests/support/expect_near.h"

namespace engine {
namespace {

// A rider with a body and a board, posed by the rider controller of the fixtures. Frames
// are 1/8 s so every clip time is exact.
class AnimatorTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 0.125;

  void SetUp() override {
    rider = engine.scene().CreateGameObject("Rider");
    body = engine.scene().CreateGameObject("Body", &rider->transform());
    board = engine.scene().CreateGameObject("Board", &body->transform());
    body->transform().SetLocalPosition({5, 0, 0});
    board->transform().SetLocalEulerAngles({0, 0, 45});
    board->transform().SetLocalScale({3, 3, 3});
    animator = rider->AddComponent<Animator>();
    animator->SetController(
        AnimatorController::FromFile(std::string(SR_SOURCE_DIR "/tests/engine/animation/fixtures/rider.json")));
    ASSERT_NE(animator->controller(), nullptr);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Tick(kFrame);
  }
  Vec3 BodyPosition() const { return body->transform().localPosition(); }

  Engine engine{{.seed = 1}};
  GameObject* rider = nullptr;
  GameObject* body = nullptr;
  GameObject* board = nullptr;
  Animator* animator = nullptr;
};

using testing::ExpectNear;

TEST_F(AnimatorTest, DefaultStateLoopsAtTheRateOfItsSpeedParameter) {
  EXPECT_EQ(animator->currentStateName(), "Ride");
  Frames(2);
  ExpectNear(BodyPosition(), {0, 0, 0.5f});
  Frames(8);  // 1.25 s: wrapped round once
  ExpectNear(BodyPosition(), {0, 0, 0.5f});
  animator->SetFloat("speed", 2);
  Frames(1);  // 1.25 + 0.25
  ExpectNear(BodyPosition(), {0, 0, 1.0f});
  // Keys absent from a state hold the pose captured at bind.
  ExpectNear(board->transform().localScale(), {3, 3, 3});
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionThatUsesItAndOthersWait) {
  animator->SetTrigger("Land");  // nothing leaves Ride on Land: it stays set
  animator->SetTrigger(Animator::StringToHash("Jump"));
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "Jump");
  ExpectNear(BodyPosition(), {0, 1, 0});
  Frames(1);  // the waiting Land trigger fires at once
  EXPECT_EQ(animator->currentStateName(), "Land");
  Frames(2);  // Land's clip ends (0.25 s), its exit time returns to Ride
  EXPECT_EQ(animator->currentStateName(), "Ride");
  Frames(8);  // Jump was consumed: the Any transition does not fire again
  EXPECT_EQ(animator->currentStateName(), "Ride");
}

TEST_F(AnimatorTest, CrossFadeBlendsBothStatesOverItsDuration) {
  animator->SetTrigger("Jump");
  Frames(2);  // Jump at 0.125 s
  animator->SetInteger("JumpValue", 1);
  animator->SetBool("CheckSuccess", true);
  EXPECT_TRUE(animator->GetBool("CheckSuccess"));
  Frames(1);  // Jump at 0.25 s; the 0.25 s fade to Trick starts
  EXPECT_TRUE(animator->IsInTransition());
  EXPECT_EQ(animator->nextStateName(), "Trick");
  Frames(1);  // halfway: Jump at 0.375 s, Trick at 0.125 s
  // Board scale: Jump does not key it (captured 3), Trick is at 1.125.
  ExpectNear(board->transform().localScale(), Vec3::One() * ((3 + 1.125f) / 2));
  // Board rotation: Jump at 67.5° about Y, Trick holds the captured 45° about Z.
  Quat expected = Slerp(Quat::Euler(0, 67.5f, 0), Quat::Euler(0, 0, 45), 0.5f);
  EXPECT_NEAR(Angle(board->transform().localRotation(), expected), 0, 0.05f);
  Frames(1);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_EQ(animator->currentStateName(), "Trick");
  ExpectNear(board->transform().localScale(), Vec3::One() * 1.25f);
}

TEST_F(AnimatorTest, RebindRestoresCapturedPoseDefaultsAndDefaultState) {
  animator->SetInteger("JumpValue", 3);
  animator->SetFloat("speed", 4);
  animator->SetTrigger("Jump");
  Frames(3);
  animator->SetTrigger("Land");
  animator->Rebind();
  ExpectNear(BodyPosition(), {5, 0, 0});
  ExpectNear(board->transform().localScale(), {3, 3, 3});
  EXPECT_NEAR(Angle(board->transform().localRotation(), Quat::Euler(0, 0, 45)), 0, 0.01f);
  EXPECT_EQ(animator->currentStateName(), "Ride");
  EXPECT_EQ(animator->GetInteger("JumpValue"), 0);
  EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 1);
  animator->SetTrigger("Jump");
  Frames(2);  // had Land survived the rebind, Jump would already have left for Land
  EXPECT_EQ(animator->currentStateName(), "Jump");
}

TEST_F(AnimatorTest, UnknownOrMistypedParameterWarnsOncePerNameAndChangesNothing) {
  LogCapture log;
  animator->SetTrigger("Nope");
  animator->SetTrigger("Nope");
  animator->SetTrigger(Animator::StringToHash("Nope"));
  animator->SetBool("Jump", true);  // Jump is a trigger
  EXPECT_FALSE(animator->GetBool("Jump"));
  EXPECT_EQ(log.Count("\"Nope\""), 1);
  EXPECT_EQ(log.Count("\"Jump\""), 1);
  EXPECT_EQ(log.Problems(), 2);
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "Ride");
}

TEST(AnimatorInterruption, FadeInterruptedMidwayBlendsOnFromThePoseItHadReached) {
  auto controller = AnimatorController::FromJson(nlohmann::json::parse(R"({
    "parameters": [{"name": "toB", "type": "Trigger"}, {"name": "toC", "type": "Trigger"}],
    "states": [
      {"name": "A", "clip": {"tracks": [{"property": "localPosition",
        "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [4, 0, 0]}]}]}},
      {"name": "B", "clip": {"tracks": [{"property": "localPosition", "keys": [{"time": 0, "value": [10, 0, 0]}]}]}},
      {"name": "C", "clip": {"tracks": [{"property": "localPosition", "keys": [{"time": 0, "value": [20, 0, 0]}]}]}}],
    "transitions": [
      {"from": "A", "to": "B", "duration": 2, "conditions": [{"param": "toB", "mode": "If"}]},
      {"from": "Any", "to": "C", "duration": 1, "conditions": [{"param": "toC", "mode": "If"}]}]})"),
                                                 "inline");
  ASSERT_NE(controller, nullptr);
  auto object = GameObject::CreateDetached("Rig");
  auto* animator = object->AddComponent<Animator>();
  animator->SetController(controller);
  auto x = [&] { return object->transform().localPosition().x; };
  animator->SetTrigger("toB");
  animator->Step(0.5f);  // A at 0.5 s, the 2 s fade to B starts
  EXPECT_FLOAT_EQ(x(), 2);
  animator->Step(0.5f);  // A at 1 s (4), a quarter of the way to B (10)
  EXPECT_FLOAT_EQ(x(), 5.5f);
  animator->SetTrigger("toC");
  animator->Step(0.5f);  // halfway (7) when C interrupts: no jump back to A or on to B
  EXPECT_FLOAT_EQ(x(), 7);
  EXPECT_EQ(animator->nextStateName(), "C");
  animator->Step(0.5f);
  EXPECT_FLOAT_EQ(x(), 13.5f);
  animator->Step(0.5f);
  EXPECT_FLOAT_EQ(x(), 20);
  EXPECT_EQ(animator->currentStateName(), "C");
}

TEST(AnimatorBinding, MissingPathWarnsOnceAndTheRestStillPlays) {
  auto controller = AnimatorController::FromJson(nlohmann::json::parse(R"({"states": [{"name": "S", "clip": {"tracks": [
      {"path": "Gone", "property": "localScale", "keys": [{"time": 0, "value": [2, 2, 2]}]},
      {"property": "localPosition", "keys": [{"time": 0, "value": [0, 4, 0]}]}]}}]})"),
                                                 "inline");
  ASSERT_NE(controller, nullptr);
  Engine engine;
  auto* animator = engine.scene().CreateGameObject("Rig")->AddComponent<Animator>();
  LogCapture log;
  animator->SetController(controller);
  engine.Tick(0.25);
  animator->Rebind();
  engine.Tick(0.25);
  EXPECT_EQ(log.Problems(), 1);
  EXPECT_TRUE(log.Contains("\"Gone\""));
  EXPECT_EQ(animator->transform().localPosition(), (Vec3{0, 4, 0}));
}

TEST(AnimatorExitTime, LoopingStateLeavesOnlyWhenThePointComesRoundWithConditionsTrue) {
  auto controller = AnimatorController::FromJson(nlohmann::json::parse(R"({
    "parameters": [{"name": "go", "type": "Bool"}],
    "states": [{"name": "Spin", "clip": {"loop": true, "length": 1}}, {"name": "Done"}],
    "transitions": [{"from": "Spin", "to": "Done", "hasExitTime": true, "exitTime": 0.5,
                     "conditions": [{"param": "go", "mode": "If"}]}]})"),
                                                 "inline");
  ASSERT_NE(controller, nullptr);
  auto object = GameObject::CreateDetached("Spinner");
  auto* animator = object->AddComponent<Animator>();
  animator->SetController(controller);
  animator->Step(0.75f);  // passes 0.5 while go is false
  animator->SetBool("go", true);
  animator->Step(0.5f);  // 1.25: the point is behind, the next one is 1.5
  EXPECT_EQ(animator->currentStateName(), "Spin");
  animator->Step(0.25f);
  EXPECT_EQ(animator->currentStateName(), "Done");
}

// Resolves nothing but assets: the animator's controller comes through LoadAsset by path.
class AssetContext : public FieldContext {
 public:
  void Fail(std::string message) override { errors.push_back(std::move(message)); }
  void ResolveObject(std::string, std::function<bool(GameObject&)>) override {}
  std::shared_ptr<void> LoadAsset(std::string_view path, std::type_index type) override {
    if (type != std::type_index(typeid(AnimatorController))) return nullptr;
    return AnimatorController::FromFile(std::string(SR_SOURCE_DIR "/") + std::string(path) + ".json");
  }
  std::vector<std::string> errors;
};

TEST(AnimatorRegistration, ControllerAndSpeedAreSetFromPrefabData) {
  ComponentRegistry registry;
  RegisterAnimationComponents(registry);
  const ComponentType* type = registry.Find("Animator");
  ASSERT_NE(type, nullptr);
  auto object = GameObject::CreateDetached("Rider");
  auto* animator = static_cast<Animator*>(type->add(*object));
  AssetContext ctx;
  EXPECT_TRUE(type->FindField("controller")->read(*animator, "tests/engine/animation/fixtures/rider", ctx));
  EXPECT_TRUE(type->FindField("speed")->read(*animator, 0.5, ctx));
  EXPECT_TRUE(ctx.errors.empty());
  ASSERT_NE(animator->controller(), nullptr);
  EXPECT_EQ(animator->currentStateName(), "Ride");
  EXPECT_FLOAT_EQ(animator->speed(), 0.5f);
}

}  // namespace
}  // namespace engine
