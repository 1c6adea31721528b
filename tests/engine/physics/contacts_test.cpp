// Solid contact without bounce, continuous collision, compounds and the broad phase.
#include "tests/engine/physics/physics_fixture.h"

namespace engine::test {
namespace {

using Contacts = PhysicsTest;

enum class Hull { Sphere, Box, Capsule };
const char* NameOf(Hull h) { return h == Hull::Sphere ? "sphere" : h == Hull::Box ? "box" : "capsule"; }


class HullTest : public PhysicsTest {
 public:
  GameObject* Ski(Vec3 at, Hull hull, float half = 0.5f) {
    GameObject* o = Object("Ski", at);
    switch (hull) {
      case Hull::Sphere: AddSphere(o, half); break;
      case Hull::Box: AddBox(o, {2 * half, 2 * half, 2 * half}); break;
      case Hull::Capsule: AddCapsule(o, half, 4 * half, CapsuleDirection::X); break;  // lying across the track
    }
    return o;
  }
};

TEST_F(HullTest, LandingThenRestingKeepsOneEnterAndAConstantHeight) {
  for (Hull hull : {Hull::Sphere, Hull::Box, Hull::Capsule}) {
    log.clear();
    Record(Floor());
    GameObject* ski = Ski({0, 2, 0}, hull);
    Record(ski);
    AddBody(ski);
    Steps(60);  // falls 1.5 units and lands
    float height = ski->transform().position().y;
    EXPECT_NEAR(height, 0.5f, 1e-3f) << NameOf(hull);
    for (int i = 0; i < 100; ++i) {
      Steps(1);
      ASSERT_NEAR(ski->transform().position().y, height, 1e-4f) << NameOf(hull) << " step " << i;
    }
    EXPECT_EQ(Count("Ski: collision enter Floor"), 1) << NameOf(hull);
    EXPECT_EQ(Count("Floor: collision enter Ski"), 1) << NameOf(hull);
    EXPECT_EQ(log.size(), 2u) << NameOf(hull) << ": no exit while resting";

    ski->GetComponent<Rigidbody>()->SetVelocity({0, 4, 0});  // jump, then land again
    Steps(80);
    EXPECT_EQ(Count("Ski: collision exit Floor"), 1) << NameOf(hull);
    EXPECT_EQ(Count("Floor: collision exit Ski"), 1) << NameOf(hull);
    EXPECT_EQ(Count("Ski: collision enter Floor"), 2) << NameOf(hull);
    scene().Unload();
  }
}

TEST_F(HullTest, DrivenUpAnInclineGainsUpwardVelocityAndStaysOnTheSlope) {
  for (Hull hull : {Hull::Sphere, Hull::Capsule}) {
    Floor();
    // A ramp rising 20 degrees along +Z whose top face meets the floor at z = 5.
    Quat tilt = Quat::Euler(-20, 0, 0);
    Vec3 up = tilt * Vec3::Up(), along = tilt * Vec3::Forward();
    Vec3 topCentre = Vec3{0, 0, 5} + along * 10;
    GameObject* ramp = Object("Ramp", topCentre - up * 0.5f);
    ramp->transform().SetRotation(tilt);
    AddBox(ramp, {6, 1, 20});
    GameObject* ski = Ski({0, 0.5f, 0}, hull, 0.5f);
    AddBody(ski);
    ski->AddComponent<Driver>(Vec3{0, 0, 8});

    float highestClimb = 0;
    for (int i = 0; i < 80; ++i) {
      Steps(1);
      highestClimb = std::max(highestClimb, ski->GetComponent<Rigidbody>()->velocity().y);
    }
    Vec3 p = ski->transform().position();
    ASSERT_GT(p.z, 8) << NameOf(hull) << " is on the ramp";
    EXPECT_NEAR(highestClimb, 8 * std::tan(20 * kDegToRad), 0.3f) << NameOf(hull);
    // No bounce: it rides on the surface, one radius above the slope.
    EXPECT_NEAR(Dot(p - topCentre, up), 0.5f, 0.02f) << NameOf(hull);
    scene().Unload();
  }
}

TEST_F(HullTest, AtSixtyUnitsPerSecondNothingThinIsSkipped) {
  for (Hull hull : {Hull::Sphere, Hull::Box, Hull::Capsule})
    for (bool trigger : {false, true}) {
      log.clear();
      // Whole steps put the ski at z = 4.8 and 6.0: both clear of the wall (5.4 to 5.6).
      GameObject* wall = Object("Wall", {0, 0, 5.5f});
      AddBox(wall, {4, 4, 0.2f}, trigger);
      Record(wall);
      // Smaller than one step's travel (1.2 units), so only sampling along the path finds the wall.
      GameObject* ski = Ski({0, 0, 0}, hull, 0.25f);
      Record(ski);
      AddBody(ski, BodyType::Dynamic, false)->SetVelocity({0, 0, 60});
      Steps(10);
      std::string what = std::string(NameOf(hull)) + (trigger ? " through a trigger" : " into a wall");
      EXPECT_EQ(Count(trigger ? "Ski: trigger enter Wall" : "Ski: collision enter Wall"), 1) << what;
      EXPECT_EQ(Count(trigger ? "Wall: trigger enter Ski" : "Wall: collision enter Ski"), 1) << what;
      if (trigger) {
        EXPECT_GT(ski->transform().position().z, 6) << what;
        EXPECT_EQ(Count("Ski: trigger exit Wall"), 1) << what;
        EXPECT_EQ(Count("Wall: trigger exit Ski"), 1) << what;
      } else {
        EXPECT_NEAR(ski->transform().position().z, 5.4f - 0.25f, 1e-3f) << what;
      }
      scene().Unload();
    }
}

TEST_F(Contacts, CompoundFollowsReparenting) {
  GameObject* wall = Object("Wall", {0, 0, 6});
  AddBox(wall, {4, 4, 1});
  GameObject* ski = Object("Ski", {});
  AddSphere(ski, 0.5f);
  Rigidbody* body = AddBody(ski, BodyType::Dynamic, false);
  GameObject* bow = Object("Bow", {0, 0, 1.5f});  // a nose sticking out ahead, not yet attached
  BoxCollider* nose = AddBox(bow, {0.5f, 0.5f, 1});
  EXPECT_EQ(nose->attachedRigidbody(), nullptr);

  bow->transform().SetParent(&ski->transform());
  body->SetVelocity({0, 0, 5});
  Steps(1);
  EXPECT_EQ(nose->attachedRigidbody(), body);
  Steps(60);
  // The nose reaches the wall (face at z = 5.5) first: the centre stops 2 units before it.
  EXPECT_NEAR(ski->transform().position().z, 3.5f, 1e-3f);

  bow->transform().SetParent(nullptr);
  body->SetVelocity({0, 0, 5});
  Steps(1);
  EXPECT_EQ(nose->attachedRigidbody(), nullptr);
  Steps(60);
  EXPECT_NEAR(bow->transform().position().z, 5, 1e-3f) << "the detached nose stays where it was";
  EXPECT_NEAR(ski->transform().position().z, 4, 1e-3f) << "and stops the ski as a static obstacle";
}

TEST_F(Contacts, DynamicBodiesPushEachOtherAndKinematicOnesPushDynamicOnes) {
  Rigidbody* rival = AddBody(Object("Rival", {0, 0, 3}), BodyType::Kinematic);
  AddBox(&rival->gameObject(), {1, 1, 1});
  rival->SetVelocity({0, 0, -5});
  Rigidbody* ski = AddBody(Object("Ski", {}), BodyType::Dynamic, false);
  AddSphere(&ski->gameObject(), 0.5f);
  Steps(50);
  EXPECT_NEAR(rival->transform().position().z, -2, 1e-4f) << "nothing stops a kinematic body";
  EXPECT_NEAR(ski->transform().position().z, -3, 1e-3f) << "the ski is pushed ahead of it";

  Rigidbody* other = AddBody(Object("Other", {-3, 5, 0}), BodyType::Dynamic, false);
  AddSphere(&other->gameObject(), 0.5f);
  other->SetVelocity({2, 0, 0});
  Rigidbody* still = AddBody(Object("Still", {0, 5, 0}), BodyType::Dynamic, false);
  AddSphere(&still->gameObject(), 0.5f);
  Steps(100);
  EXPECT_NEAR(other->velocity().x, 1, 1e-3f) << "equal masses share the momentum";
  EXPECT_NEAR(still->velocity().x, 1, 1e-3f);
  EXPECT_LE(still->transform().position().x - other->transform().position().x, 1.05f);
}

TEST_F(Contacts, StaticsMovedDirectlyOrThroughTheirParentAreMetWhereTheyAreNow) {
  // A wall under a holder; both the holder and the wall itself are moved between steps,
  // each time after the world has already read the static.
  GameObject* holder = Object("Holder", {0, 0, 0});
  GameObject* wall = Object("Wall", {0, 0, 5}, &holder->transform());
  AddBox(wall, {4, 4, 0.5f});
  GameObject* ball = Object("Ball", {0, 0, 0});
  AddSphere(ball, 0.5f);
  AddBody(ball, BodyType::Dynamic, false)->SetVelocity({0, 0, 10});
  Steps(1);
  holder->transform().SetPosition({0, 0, 2});  // the wall now stands at z = 7
  Steps(100);
  EXPECT_NEAR(ball->transform().position().z, 7 - 0.25f - 0.5f, 1e-3f);
  wall->transform().SetLocalPosition({0, 0, 1});  // the wall now stands at z = 3, behind the ball
  ball->GetComponent<Rigidbody>()->SetVelocity({0, 0, -10});
  Steps(100);
  EXPECT_NEAR(ball->transform().position().z, 3 + 0.25f + 0.5f, 1e-3f);
}

TEST_F(Contacts, KinematicSolidBodyPassesSolidsButMeetsTriggers) {
  Record(&AddBox(Object("Wall", {0, 0, 5}), {4, 4, 0.5f})->gameObject());
  Record(&AddBox(Object("Gate", {0, 0, 10}), {4, 4, 0.5f}, true)->gameObject());
  GameObject* boat = Object("Boat", {0, 0, 0});
  AddBox(boat, {1, 1, 2});
  Record(boat);
  AddBody(boat, BodyType::Kinematic)->SetVelocity({0, 0, 20});
  Steps(50);
  EXPECT_NEAR(boat->transform().position().z, 20, 1e-3f);
  EXPECT_EQ(Count("Boat: trigger enter Gate"), 1);
  EXPECT_EQ(Count("Boat: trigger exit Gate"), 1);
  EXPECT_EQ(Count("Boat: collision enter Wall"), 0);
}

TEST_F(Contacts, BroadPhaseCostFollowsNearbyCollidersNotTheirTotal) {
  GameObject* ski = Object("Ski", {0, 0.5f, 0});
  AddSphere(ski, 0.5f);
  AddBody(ski)->SetVelocity({0, 0, 20});
  Floor({4, 1, 1000});
  auto countTests = [&] {
    int most = 0;
    for (int i = 0; i < 50; ++i) {
      Steps(1);
      most = std::max(most, world().narrowPhaseTests());
    }
    return most;
  };
  int alone = countTests();
  // Two thousand obstacles that are never near the ski's lane.
  for (int i = 0; i < 2000; ++i) AddBox(Object("Rock", {10.0f + static_cast<float>(i % 20) * 3, 0, static_cast<float>(i / 20) * 5}), {1, 1, 1});
  int crowded = countTests();
  EXPECT_GT(alone, 0);
  EXPECT_EQ(crowded, alone);
}

}  // namespace
}  // namespace engine::test
