// Trigger and collision events: who fires, who receives, and what handlers may do.
#include "tests/engine/physics/physics_fixture.h"

namespace engine::test {
namespace {

using Events = PhysicsTest;

/// Moves its object by changing the transform in the frame step, as a tween does.
class Slide : public Component {
 public:
  explicit Slide(Vec3 velocity) : velocity_(velocity) {}
  // Nothing here tells the Rigidbody, so the next physics step has to notice the changed transform
  // by itself.
  void Update() override { transform().Translate(velocity_ * engine()->time().deltaTime()); }

 private:
  Vec3 velocity_;
};

/// Keeps what the last collision handler saw.
class Probe : public Component {
 public:
  // Keeps addresses, not copies, so they may be read only while the other object lives. A later
  // collision overwrites them.
  void OnCollisionEnter(const Collision& c) override {
    otherObject = &c.gameObject;
    otherBody = c.rigidbody;
    normal = c.normal;
    relativeVelocity = c.relativeVelocity;
  }
  void OnTriggerEnter(Collider& other) override { otherTag = other.gameObject().tag(); }
  GameObject* otherObject = nullptr;
  // Also null when the other side has no body, so otherObject is the one that shows whether a
  // collision arrived.
  Rigidbody* otherBody = nullptr;
  Vec3 normal, relativeVelocity;
  std::string otherTag;
};

// Only the rival has a body. In 20 steps of 0.4 units it reaches z = 8, well clear of the gate at
// 2.9 to 3.1, so a pair that fires logs both its enter and its exit on both objects: four entries.
TEST_F(Events, TriggersFireWhenEitherSideIsATriggerAndOneSideHasABody) {
  struct Case {
    bool bodyIsTrigger, gateIsTrigger;
    bool fires;
  };
  for (Case c : {Case{true, false, true}, Case{false, true, true}, Case{true, true, true}, Case{false, false, false}}) {
    log.clear();
    GameObject* gate = Object("Gate", {0, 0, 3});
    AddBox(gate, {4, 4, 0.2f}, c.gateIsTrigger);
    Record(gate);
    GameObject* rival = Object("Rival", {});
    AddSphere(rival, 0.5f, c.bodyIsTrigger);
    Record(rival);
    AddBody(rival, BodyType::Kinematic)->SetVelocity({0, 0, 20});
    Steps(20);
    const int expected = c.fires ? 1 : 0;
    std::string what = std::string(c.bodyIsTrigger ? "trigger" : "solid") + " body, " + (c.gateIsTrigger ? "trigger" : "solid") + " gate";
    EXPECT_EQ(Count("Rival: trigger enter Gate"), expected) << what;
    EXPECT_EQ(Count("Gate: trigger enter Rival"), expected) << what;
    EXPECT_EQ(Count("Rival: trigger exit Gate"), expected) << what;
    EXPECT_EQ(Count("Gate: trigger exit Rival"), expected) << what;
    EXPECT_EQ(log.size(), 4u * expected) << what << ": a kinematic body has no solid contacts";
    scene().Unload();
  }
}

// Unlike a dynamic body, which teleports, a kinematic one moved by its transform meets what lies
// between. The log is compared after each of the last two ticks, because an enter and exit
// delivered in the same step would otherwise go unnoticed.
TEST_F(Events, KinematicBodyMovedOnlyByItsTransformSweepsThroughTriggers) {
  GameObject* diamond = Object("Diamond", {0, 0, 4});
  AddBox(diamond, {1, 1, 0.2f}, true);
  GameObject* rival = Object("Rival", {});
  AddSphere(rival, 0.2f);
  Record(rival);
  AddBody(rival, BodyType::Kinematic);
  rival->AddComponent<Slide>(Vec3{0, 0, 60});
  // One frame of 0.1 s moves it 6 units at once, well past the diamond; the next physics
  // step sweeps that path, and the one after finds it gone.
  engine.Tick(0.02);
  engine.Tick(0.1);
  engine.Tick(0.02);
  EXPECT_EQ(log, (std::vector<std::string>{"Rival: trigger enter Diamond"}));
  engine.Tick(0.02);
  EXPECT_EQ(log, (std::vector<std::string>{"Rival: trigger enter Diamond", "Rival: trigger exit Diamond"}));
}

// The collider sits on a child and the body on its parent, and both objects receive each event.
// The other side is told of the child as the object and of the parent's body as the rigidbody. The
// diamond spans z = 2.5 to 3.5, so the ski has left it before it stops at the wall.
TEST_F(Events, BothSidesAndTheBodyObjectHearOfTheOtherColliderItsObjectBodyAndTag) {
  GameObject* wall = Object("Wall", {0, 0, 6});
  AddBox(wall, {4, 4, 1});
  Probe* wallProbe = wall->AddComponent<Probe>();
  GameObject* diamond = Object("Diamond", {0, 0, 3});
  diamond->SetTag("Diamond");
  AddBox(diamond, {1, 1, 1}, true);
  Record(diamond);
  GameObject* ski = Object("Ski", {});
  Record(ski);
  Probe* skiProbe = ski->AddComponent<Probe>();
  Rigidbody* body = AddBody(ski, BodyType::Dynamic, false);
  GameObject* hull = Object("Hull", {}, &ski->transform());
  AddSphere(hull, 0.5f);
  Record(hull);
  body->SetVelocity({0, 0, 10});
  Steps(60);

  EXPECT_EQ(log, (std::vector<std::string>{
                     "Diamond: trigger enter Hull", "Hull: trigger enter Diamond", "Ski: trigger enter Diamond",
                     "Diamond: trigger exit Hull", "Hull: trigger exit Diamond", "Ski: trigger exit Diamond",
                     "Hull: collision enter Wall", "Ski: collision enter Wall"}));
  EXPECT_EQ(skiProbe->otherTag, "Diamond");
  EXPECT_EQ(skiProbe->otherObject, wall);
  EXPECT_EQ(skiProbe->otherBody, nullptr);
  EXPECT_NEAR(skiProbe->normal.z, -1, 1e-4f);
  // The receiver's velocity relative to the other, as it was before the wall stopped the ski;
  // afterwards it would be 0.
  EXPECT_NEAR(skiProbe->relativeVelocity.z, 10, 1e-3f);
  EXPECT_EQ(wallProbe->otherObject, hull);
  EXPECT_EQ(wallProbe->otherBody, body);
  // The normal points from the other collider towards the receiver, so the two sides see opposite
  // signs.
  EXPECT_NEAR(wallProbe->normal.z, 1, 1e-4f);
}

// Each way of removing the zone must give exactly one exit per side, even to the object being
// destroyed. Three further steps show that the exit is not repeated.
TEST_F(Events, DisablingOrDestroyingATouchingColliderEndsTheTouchOnBothSides) {
  enum class Way { DisableCollider, DeactivateObject, Destroy, DestroyImmediate };
  for (Way way : {Way::DisableCollider, Way::DeactivateObject, Way::Destroy, Way::DestroyImmediate}) {
    log.clear();
    GameObject* zone = Object("Zone", {});
    Collider* zoneCollider = AddBox(zone, {10, 10, 10}, true);
    Record(zone);
    GameObject* ski = Object("Ski", {});
    AddSphere(ski, 0.5f);
    Record(ski);
    AddBody(ski, BodyType::Dynamic, false);
    Steps(2);
    ASSERT_EQ(log.size(), 2u);
    switch (way) {
      case Way::DisableCollider: zoneCollider->SetEnabled(false); break;
      case Way::DeactivateObject: zone->SetActive(false); break;
      case Way::Destroy: scene().Destroy(zone); break;
      case Way::DestroyImmediate: scene().DestroyImmediate(zone); break;
    }
    Steps(3);
    const int way_ = static_cast<int>(way);
    EXPECT_EQ(Count("Ski: trigger exit Zone"), 1) << way_;
    EXPECT_EQ(Count("Zone: trigger exit Ski"), 1) << way_;
    EXPECT_EQ(log.size(), 4u) << way_;
    if (way == Way::DisableCollider) {
      // The earlier enter is still in the log, so a fresh touch brings the count to 2.
      zoneCollider->SetEnabled(true);
      Steps(1);
      EXPECT_EQ(Count("Ski: trigger enter Zone"), 2) << "enabled again, it touches again";
    }
    scene().Unload();
  }
}

/// Picks up a diamond on contact: turns its collider off and destroys it.
class Pickup : public Component {
 public:
  // Needs a collider on its own object. Switching it off first ends the touch without depending on
  // when Destroy removes the object.
  void OnTriggerEnter(Collider&) override {
    gameObject().GetComponent<Collider>()->SetEnabled(false);
    scene()->Destroy(&gameObject());
  }
};
/// Wrecks whatever runs into it, at once.
class Crusher : public Component {
 public:
  // Destroys the object of the collider that hit, in the middle of delivery, so c.gameObject must
  // not be used after this call.
  void OnCollisionEnter(const Collision& c) override { scene()->DestroyImmediate(&c.gameObject); }
};
/// Hooks what enters it under the entering body, to be carried along.
class Magnet : public Component {
 public:
  void OnTriggerEnter(Collider& other) override {
    // A collider without a body gives null here and leaves the magnet where it is.
    if (Rigidbody* body = other.attachedRigidbody()) transform().SetParent(&body->transform());
  }
};

TEST_F(Events, HandlersMayDisableDestroyAndReparentDuringDelivery) {
  GameObject* diamond = Object("Diamond", {0, 0, 2});
  AddBox(diamond, {1, 1, 0.2f}, true);
  diamond->AddComponent<Pickup>();
  Record(diamond);
  GameObject* magnet = Object("Magnet", {0, 0, 4});
  Collider* magnetCollider = AddSphere(magnet, 0.3f, true);
  magnet->AddComponent<Magnet>();
  GameObject* crusher = Object("Crusher", {0, 0, 9});
  AddBox(crusher, {4, 4, 1});
  crusher->AddComponent<Crusher>();
  GameObject* ski = Object("Ski", {});
  AddSphere(ski, 0.5f);
  Record(ski);
  GameObject* hull = Object("Hull", {0, 0, -1}, &ski->transform());
  AddSphere(hull, 0.5f);
  Rigidbody* body = AddBody(ski, BodyType::Dynamic, false);
  body->SetVelocity({0, 0, 10});
  // At 0.2 units a step the ski touches the diamond near z = 1.4 and the magnet near 3.2, and ends
  // at 4, still short of the crusher's face at 8.5.
  Steps(20);

  // The pickup's exits come after every enter of the same pair.
  EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 4),
            (std::vector<std::string>{"Diamond: trigger enter Ski", "Ski: trigger enter Diamond",
                                      "Diamond: trigger exit Ski", "Ski: trigger exit Diamond"}));
  EXPECT_EQ(scene().Find("Diamond"), nullptr);
  EXPECT_EQ(magnetCollider->attachedRigidbody(), body) << "the magnet joined the ski's compound";
  Steps(40);
  EXPECT_EQ(scene().Find("Ski"), nullptr) << "crushed (the magnet, now part of the ski, hit first)";
  EXPECT_EQ(world().bodyCount(), 0);
  // The hull and the magnet hang under the ski and go with it, and the diamond is already gone,
  // which leaves the crusher's own box.
  EXPECT_EQ(world().colliderCount(), 1);
}

}  // namespace
}  // namespace engine::test
