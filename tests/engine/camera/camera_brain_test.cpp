#include "engine/camera/camera_brain.h"

#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/camera/camera_components.h"
#include "engine/engine.h"
#include "tests/support/failure_list_context.h"

namespace engine {
namespace {

// The brain's object comes first in the hierarchy, so its LateUpdate runs before anything
// the cameras might do: they are pulled. Frames are 1/4 s so every blend time is exact.
class CameraBrainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* main = engine.scene().CreateGameObject("Main");
    camera = main->AddComponent<Camera>();
    brain = main->AddComponent<CameraBrain>();
    // A one-second linear blend moves a quarter of the way per frame. With A at x = 0 and B at x =
    // 10, x shows the blend weight directly.
    brain->SetDefaultBlend({BlendCurve::Linear, 1});
    a = MakeCamera("A", {0, 0, 0}, 40);
    // B is made last with the same priority as A, so B is live unless a test changes something.
    b = MakeCamera("B", {10, 0, 0}, 80);
  }
  VirtualCamera* MakeCamera(const char* name, Vec3 position, float fov, int priority = 10) {
    GameObject* o = engine.scene().CreateGameObject(name);
    o->transform().SetPosition(position);
    auto* v = o->AddComponent<VirtualCamera>();
    v->SetFieldOfView(fov);
    v->SetPriority(priority);
    return v;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Tick(0.25);
  }
  Vec3 Shown() const { return camera->transform().position(); }

  Engine engine;
  Camera* camera = nullptr;
  CameraBrain* brain = nullptr;
  VirtualCamera* a = nullptr;
  VirtualCamera* b = nullptr;
};

TEST_F(CameraBrainTest, LiveCameraIsTheActiveHighestPriorityNewestOnATie) {
  // A cut shows each new choice within one frame, so no blend hides the selection rule.
  brain->SetDefaultBlend({BlendCurve::Cut, 0});
  Frames(1);
  EXPECT_EQ(brain->liveCamera(), b);  // same priority: B was enabled after A
  b->gameObject().SetActive(false);
  Frames(1);
  EXPECT_EQ(brain->liveCamera(), a);
  b->gameObject().SetActive(true);
  Frames(1);
  EXPECT_EQ(brain->liveCamera(), b);
  // Within one frame the later enable wins, whatever the hierarchy order.
  b->SetEnabled(false);
  b->SetEnabled(true);
  // A is toggled after B, so A now counts as the newer one and wins the tie.
  a->SetEnabled(false);
  a->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(brain->liveCamera(), a);
  b->SetPriority(11);
  Frames(1);
  EXPECT_EQ(brain->liveCamera(), b);
  // The live camera is destroyed here, so the brain has to let go of it and fall back to A.
  engine.scene().Destroy(&b->gameObject());
  Frames(2);
  EXPECT_EQ(brain->liveCamera(), a);
  a->gameObject().SetActive(false);
  Frames(1);
  EXPECT_EQ(brain->liveCamera(), nullptr);
  // A sat at x = 0, and with no camera left the brain leaves the transform alone instead of
  // resetting it.
  EXPECT_FLOAT_EQ(Shown().x, 0);  // keeps the last view
}

TEST(CameraBrainCreation, BrainCreatedAfterItsCamerasFindsThem) {
  Engine engine;
  auto* wide = engine.scene().CreateGameObject("Wide")->AddComponent<VirtualCamera>();
  engine.scene().CreateGameObject("Hidden")->SetActive(false);
  auto* hidden = engine.scene().Find("Hidden")->AddComponent<VirtualCamera>();
  // Priority 50 would win if inactive cameras counted, so seeing Wide live shows that they don't.
  hidden->SetPriority(50);
  auto* brain = engine.scene().CreateGameObject("Main")->AddComponent<CameraBrain>();
  engine.Tick(0.25);
  EXPECT_EQ(brain->liveCamera(), wide);
  hidden->gameObject().SetActive(true);
  engine.Tick(0.25);
  EXPECT_EQ(brain->liveCamera(), hidden);
}

TEST_F(CameraBrainTest, BlendsPoseAndFieldOfViewAndReportsProgress) {
  a->SetPriority(20);
  Frames(1);  // the first camera is shown at once
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 40);
  a->SetPriority(0);
  // The frame that starts a blend also advances it by 0.25 s. Weight 0.25 gives x = 2.5 and a
  // field of view of 40 + 0.25 × 40 = 50.
  Frames(1);
  ASSERT_TRUE(brain->activeBlend());
  EXPECT_EQ(brain->activeBlend()->from, a);
  EXPECT_EQ(brain->activeBlend()->to, b);
  EXPECT_FLOAT_EQ(brain->activeBlend()->progress(), 0.25f);
  EXPECT_FLOAT_EQ(Shown().x, 2.5f);
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 50);
  // Three more frames bring the blend to its full second, after which it is dropped and B's exact
  // values are shown.
  Frames(3);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_FLOAT_EQ(Shown().x, 10);
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 80);
}

TEST_F(CameraBrainTest, CustomBlendForAPairOverridesTheDefault) {
  // The list order is not what decides here: A → B has no exact entry, and a pair that names both
  // cameras beats one with Any.
  brain->SetCustomBlends({{"B", "A", {BlendCurve::EaseInOut, 0.5f}},
                          {"Any", "A", {BlendCurve::Cut, 0}},
                          {"A", "Any", {BlendCurve::Linear, 4}}});
  EXPECT_EQ(brain->BlendBetween(b, *a).duration, 0.5f);    // the exact pair first
  // With no camera to come from, the name B can't match, so the Any entry applies.
  EXPECT_TRUE(brain->BlendBetween(nullptr, *a).IsCut());   // then Any → A
  EXPECT_EQ(brain->BlendBetween(a, *b).duration, 4);       // then A → Any
  brain->SetCustomBlends({});
  EXPECT_EQ(brain->BlendBetween(a, *b).duration, 1);       // else the default
  brain->SetCustomBlends({{"B", "A", {BlendCurve::EaseInOut, 0.5f}}});
  Frames(1);  // B shown
  a->SetPriority(20);
  Frames(1);  // halfway through 0.5 s of ease-in-out: weight 0.5
  EXPECT_FLOAT_EQ(Shown().x, 5);
}

TEST_F(CameraBrainTest, InterruptedBlendContinuesFromTheViewItReached) {
  Frames(1);  // B
  a->SetPriority(20);
  // Two frames cover 0.5 s of the one-second default blend, so x goes from 10 to 5.
  Frames(2);  // halfway from B to A: x = 5
  EXPECT_FLOAT_EQ(Shown().x, 5);
  VirtualCamera* c = MakeCamera("C", {0, 10, 0}, 60, 30);
  // The new blend starts at (5, 0, 0), not at A or B, and its first quarter towards (0, 10, 0)
  // gives (3.75, 2.5, 0). Starting from a camera instead would make the view jump.
  Frames(1);
  ASSERT_TRUE(brain->activeBlend());
  EXPECT_FALSE(brain->activeBlend()->from);  // a frozen view, not a camera
  EXPECT_EQ(brain->liveCamera(), c);
  EXPECT_NEAR(Distance(Shown(), Lerp(Vec3{5, 0, 0}, Vec3{0, 10, 0}, 0.25f)), 0, 1e-4f);
}

// After Cut the next step shows the live camera where its targets put it: a change of camera
// does not blend, and a camera whose target jumped does not damp its way there.
TEST_F(CameraBrainTest, CutShowsTheLiveCameraAtOnceWithoutBlendOrDamping) {
  GameObject* rider = engine.scene().CreateGameObject("Rider");
  for (VirtualCamera* v : {a, b}) {
    v->SetFollow(rider);
    v->SetFollowSpace(FollowSpace::World);
    v->SetPositionDamping(2);
  }
  a->SetFollowOffset({0, 5, 0});
  b->SetFollowOffset({0, 0, -5});
  Frames(1);  // B, snapped to the rider at first sight
  ASSERT_EQ(brain->liveCamera(), b);

  // The same camera, its target sent far away: one step reaches it.
  rider->transform().SetPosition({0, 0, 400});
  brain->Cut();
  Frames(1);
  EXPECT_NEAR(Distance(Shown(), Vec3{0, 0, 395}), 0, 1e-4f);
  Frames(1);  // and the next one damps again from there
  rider->transform().SetPosition({0, 0, 0});
  Frames(1);
  EXPECT_GT(Shown().z, 1) << "without a cut the camera damps towards a jumped target";

  // Another camera: shown at once, no blend from the previous view.
  a->SetPriority(20);
  brain->Cut();
  Frames(1);
  EXPECT_EQ(brain->liveCamera(), a);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_NEAR(Distance(Shown(), Vec3{0, 5, 0}), 0, 1e-4f);
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 40);
}

// Moves the rider during Update, after the brain's object in hierarchy order.
class Mover : public Component {
 public:
  void Update() override { transform().Translate({0, 0, 1}); }
};

TEST_F(CameraBrainTest, FollowingCameraShowsWhereTheTargetIsThisFrame) {
  GameObject* rider = engine.scene().CreateGameObject("Rider");
  rider->AddComponent<Mover>();
  b->SetFollow(rider);
  b->SetLookAt(rider);
  b->SetFollowSpace(FollowSpace::World);
  Frames(3);
  // The match holds only if the brain evaluates B after the rider's Update. A pose taken earlier
  // in the frame would trail by the rider's one-unit step.
  EXPECT_NEAR(Distance(Shown(), rider->transform().position() + b->followOffset()), 0, 1e-4f);
  // Viewport coordinates run from 0 to 1, so 0.5 on both axes is the middle of the view.
  Vec3 onScreen = camera->WorldToViewportPoint(rider->transform().position());
  EXPECT_NEAR(onScreen.x, 0.5f, 1e-4f);  // aimed at the rider
  EXPECT_NEAR(onScreen.y, 0.5f, 1e-4f);
}

using testing::FailureList;

TEST(CameraRegistration, CamerasAndBrainReadTheirFieldsFromPrefabData) {
  ComponentRegistry registry;
  RegisterCameraComponents(registry);
  for (const char* name : {"Camera", "VirtualCamera", "CameraBrain"}) EXPECT_NE(registry.Find(name), nullptr) << name;
  auto object = GameObject::CreateDetached("Main");
  const ComponentType* brainType = registry.Find("CameraBrain");
  auto* brain = static_cast<CameraBrain*>(brainType->add(*object));
  const ComponentType* vcamType = registry.Find("VirtualCamera");
  auto* vcam = static_cast<VirtualCamera*>(vcamType->add(*object));
  FailureList ctx;
  EXPECT_TRUE(brainType->FindField("defaultBlend")->read(*brain, Json::parse(R"({"curve": "EaseIn", "duration": 0.7})"), ctx));
  EXPECT_TRUE(brainType->FindField("customBlends")->read(
      *brain, Json::parse(R"([{"from": "Ride", "to": "Win", "curve": "Cut"}])"), ctx));
  EXPECT_TRUE(vcamType->FindField("followSpace")->read(*vcam, "Target", ctx));
  EXPECT_TRUE(vcamType->FindField("noiseAmplitudeGain")->read(*vcam, 0.5, ctx));
  EXPECT_TRUE(ctx.errors.empty());
  EXPECT_EQ(brain->defaultBlend().curve, BlendCurve::EaseIn);
  EXPECT_FLOAT_EQ(brain->defaultBlend().duration, 0.7f);
  ASSERT_EQ(brain->customBlends().size(), 1u);
  EXPECT_TRUE(brain->customBlends()[0].blend.IsCut());
  EXPECT_EQ(vcam->followSpace(), FollowSpace::Target);
  EXPECT_FLOAT_EQ(vcam->noiseAmplitudeGain(), 0.5f);

  FailureList bad;
  EXPECT_FALSE(brainType->FindField("customBlends")->read(*brain, Json::parse(R"([{"from": "A", "curve": "Wobble"}])"), bad));
  ASSERT_EQ(bad.errors.size(), 1u);
  EXPECT_NE(bad.errors[0].find("curve: unknown value \"Wobble\""), std::string::npos) << bad.errors[0];
}

}  // namespace
}  // namespace engine
