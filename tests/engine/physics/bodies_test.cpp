// Body motion: gravity, forces, teleports, kinematic moves, constraints, the step length.
#include "tests/engine/physics/physics_fixture.h"
#include "tests/support/failure_list_context.h"

namespace engine::test {
namespace {

using BodyMotion = PhysicsTest;

TEST_F(BodyMotion, GravityAcceleratesUntilSwitchedOffAndFollowsTheWorldSetting) {
  Rigidbody* falling = AddBody(Object("Falling", {}));
  Rigidbody* floating = AddBody(Object("Floating", {5, 0, 0}), BodyType::Dynamic, false);
  Steps(50);
  // Fifty steps of 0.02 s make one second, so the speed reaches 9.81. The drop then shows the
  // order of integration: velocity before position gives 9.81 · 0.0004 · 1275 = 5.003, while the
  // reverse order would sum to 1225 and give 4.807, far outside the tolerance.
  EXPECT_NEAR(falling->velocity().y, -9.81f, 1e-3f);
  // Semi-implicit Euler: the n-th step moves by n·g·dt².
  EXPECT_NEAR(falling->transform().position().y, -9.81f * 0.02f * 0.02f * (50 * 51 / 2), 2e-3f);
  EXPECT_EQ(floating->transform().position(), (Vec3{5, 0, 0}));

  world().SetGravity({0, 0, -2});
  // Clears the fall speed gained so far, which would otherwise persist in y because the new
  // gravity acts only along z.
  falling->SetVelocity({});
  Steps(50);
  EXPECT_NEAR(falling->velocity().z, -2, 1e-4f);
  EXPECT_NEAR(falling->velocity().y, 0, 1e-6f);
}

TEST_F(BodyMotion, EachForceModeAppliesOnceAtTheNextStep) {
  struct Case {
    ForceMode mode;
    float expectedSpeed;  // after AddForce({10, 0, 0}) on a 2 kg body and one 0.02 s step
  };
  // Force divides by the mass and multiplies by the step, Acceleration leaves out the mass,
  // Impulse leaves out the step and VelocityChange leaves out both: 0.1, 0.2, 5 and 10.
  const Case cases[] = {{ForceMode::Force, 10 / 2.0f * 0.02f},
                        {ForceMode::Acceleration, 10 * 0.02f},
                        {ForceMode::Impulse, 10 / 2.0f},
                        {ForceMode::VelocityChange, 10}};
  for (const Case& c : cases) {
    Rigidbody* body = AddBody(Object("Pushed", {}), BodyType::Dynamic, false);
    body->SetMass(2);
    body->AddForce({10, 0, 0}, c.mode);
    EXPECT_EQ(body->velocity().x, 0) << "nothing happens before the step";
    Steps(1);
    EXPECT_NEAR(body->velocity().x, c.expectedSpeed, 1e-5f) << static_cast<int>(c.mode);
    // Three more steps would raise the Force case from 0.1 to 0.4 if the push were kept after its
    // first use.
    Steps(3);
    EXPECT_NEAR(body->velocity().x, c.expectedSpeed, 1e-5f) << "a force lasts one step";
    scene().DestroyImmediate(&body->gameObject());
  }
}

TEST_F(BodyMotion, SettingTheTransformTeleportsPastEverythingInBetween) {
  GameObject* gate = Object("Gate", {0, 0, 3});
  AddBox(gate, {4, 4, 0.2f}, true);
  Record(gate);
  GameObject* ski = Object("Ski", {});
  AddSphere(ski, 0.5f);
  AddBody(ski, BodyType::Dynamic, false)->SetVelocity({0, 0, 10});
  Steps(1);
  // The first step leaves the ski at z = 0.2, short of the gate at 2.9 to 3.1. The jump must
  // restart the motion at 8: a sweep from 0.2 to 8.2 would cross the gate and log a trigger enter.
  ski->transform().SetPosition({0, 0, 8});
  Steps(1);
  EXPECT_NEAR(ski->transform().position().z, 8.2f, 1e-4f);
  // The message is evaluated only when the check fails, so front() is not called on an empty log.
  EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(BodyMotion, KinematicBodiesMoveByVelocityOrMovePositionAndIgnoreGravityAndForces) {
  Rigidbody* cruiser = AddBody(Object("Cruiser", {}), BodyType::Kinematic);
  cruiser->SetVelocity({0, 0, 20});
  cruiser->AddForce({0, 100, 0}, ForceMode::VelocityChange);
  Rigidbody* mover = AddBody(Object("Mover", {}), BodyType::Kinematic);
  mover->MovePosition({3, 0, 1});
  mover->MoveRotation(Quat::Euler(0, 90, 0));
  Steps(1);
  EXPECT_NEAR(cruiser->transform().position().z, 0.4f, 1e-5f);
  EXPECT_EQ(cruiser->transform().position().y, 0);
  EXPECT_EQ(mover->transform().position(), (Vec3{3, 0, 1}));
  EXPECT_NEAR(Angle(mover->transform().rotation(), Quat::Euler(0, 90, 0)), 0, 0.1f);
  // Reaching x = 3 in one step amounts to 150 units per second; if that speed outlived the step,
  // the mover would now be at x = 6.
  Steps(1);
  EXPECT_EQ(mover->transform().position(), (Vec3{3, 0, 1})) << "a move target lasts one step";
}

TEST_F(BodyMotion, ConstraintsFreezeAxesOfMotionAndRotation) {
  Rigidbody* spinning = AddBody(Object("Spinning", {}), BodyType::Dynamic, false);
  spinning->SetAngularVelocity({0, kPi / 2, 0});
  Rigidbody* pinned = AddBody(Object("Pinned", {4, 0, 0}));
  pinned->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
  pinned->SetAngularVelocity({0, kPi / 2, 0});
  // The frozen axis cancels both this y speed and gravity, while x stays free and goes from 4 to 5
  // in one second.
  pinned->SetVelocity({1, 5, 0});
  Steps(50);
  EXPECT_NEAR(Angle(spinning->transform().rotation(), Quat::Euler(0, 90, 0)), 0, 0.5f);
  EXPECT_EQ(pinned->transform().position().y, 0);
  EXPECT_NEAR(pinned->transform().position().x, 5, 1e-4f);
  EXPECT_EQ(pinned->transform().rotation(), Quat::Identity());
}

TEST_F(BodyMotion, StepLengthFollowsTheEnginesFixedStepInSlowMotion) {
  Rigidbody* body = AddBody(Object("Ski", {}), BodyType::Dynamic, false);
  body->SetVelocity({0, 0, 10});
  // Both settings must be in place before Tick. Unscaled, 0.02 s would run two steps of 0.01 s and
  // carry the body to 0.2 instead of 0.1.
  engine.time().SetTimeScale(0.5f);
  engine.time().SetFixedDeltaTime(0.01f);
  engine.Tick(0.02);  // 0.01 s of game time: one step of 0.01 s
  EXPECT_EQ(engine.time().fixedStepCount(), 1);
  EXPECT_NEAR(body->transform().position().z, 0.1f, 1e-5f);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

using testing::FailureList;

TEST(PhysicsRegistry, EveryComponentLoadsItsFieldsByName) {
  ComponentRegistry registry;
  RegisterPhysicsComponents(registry);
  auto object = GameObject::CreateDetached("Ski");
  FailureList context;
  // Finds the type by its name, adds the component through it, then hands each JSON value to the
  // reader of the field with that name.
  auto load = [&](const char* type, const Json& fields) {
    const ComponentType* t = registry.Find(type);
    EXPECT_NE(t, nullptr) << type;
    Component* c = t->add(*object);
    for (const auto& [name, value] : fields.items()) {
      const FieldInfo* f = t->FindField(name);
      EXPECT_NE(f, nullptr) << type << "." << name;
      // ASSERT macros need a function returning void, which this lambda is not, so a missing field
      // is recorded above and skipped here.
      if (f) {
        EXPECT_TRUE(f->read(*c, value, context)) << type << "." << name;
      }
    }
    return c;
  };
  auto* body = static_cast<Rigidbody*>(
      load("Rigidbody", {{"type", "Kinematic"}, {"mass", 3}, {"useGravity", false}, {"constraints", "FreezeRotation"}}));
  auto* box = static_cast<BoxCollider*>(load("BoxCollider", {{"isTrigger", true}, {"center", {0, 1, 0}}, {"size", {2, 3, 4}}}));
  auto* sphere = static_cast<SphereCollider*>(load("SphereCollider", {{"radius", 0.25}}));
  auto* capsule = static_cast<CapsuleCollider*>(load("CapsuleCollider", {{"height", 3}, {"direction", "Z"}}));
  EXPECT_TRUE(context.errors.empty());
  EXPECT_TRUE(body->isKinematic());
  EXPECT_EQ(body->mass(), 3);
  EXPECT_FALSE(body->useGravity());
  EXPECT_EQ(body->constraints(), RigidbodyConstraints::FreezeRotation);
  EXPECT_TRUE(box->isTrigger());
  EXPECT_EQ(box->center(), (Vec3{0, 1, 0}));
  EXPECT_EQ(box->size(), (Vec3{2, 3, 4}));
  EXPECT_EQ(sphere->radius(), 0.25f);
  EXPECT_EQ(capsule->height(), 3);
  EXPECT_EQ(capsule->direction(), CapsuleDirection::Z);
}

}  // namespace
}  // namespace engine::test
