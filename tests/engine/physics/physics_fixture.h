/*
 * Gives each physics test its own seeded engine and one shared list of text lines describing
 * contacts. A test builds an object, adds a collider and often a body to it, attaches a recorder
 * where contacts matter, then advances the engine and counts matching lines. Recorders append to
 * the fixture's list through a pointer, so lines from several objects end up together in the order
 * the events arrived.
 */
#pragma once
// Shared scaffolding for the physics tests: an engine driven one fixed step per tick, shape
// builders, and a component that writes every contact event it receives to a log.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/physics_components.h"

namespace engine::test {

/// Logs "<receiver>: <event> <other object>" for every contact event.
class Recorder : public Component {
 public:
  explicit Recorder(std::vector<std::string>* log) : log_(log) {}
  void OnCollisionEnter(const Collision& c) override { Write("collision enter", c.gameObject); }
  void OnCollisionExit(const Collision& c) override { Write("collision exit", c.gameObject); }
  void OnTriggerEnter(Collider& other) override { Write("trigger enter", other.gameObject()); }
  void OnTriggerExit(Collider& other) override { Write("trigger exit", other.gameObject()); }

 private:
  void Write(const char* what, const GameObject& other) {
    log_->push_back(gameObject().name() + ": " + what + " " + other.name());
  }
  std::vector<std::string>* log_;
};

/// Sets its body's forward velocity again before every physics step.
class Driver : public Component {
 public:
  explicit Driver(Vec3 velocity) : velocity_(velocity) {}
  void FixedUpdate() override {
    // Looked up on each step, so the Rigidbody may be added before or after this component, but it
    // must be there by the first fixed step.
    auto* body = gameObject().GetComponent<Rigidbody>();
    Vec3 v = body->velocity();
    // A zero component means the axis is left alone, and y is never driven, so gravity still acts.
    // Driving {0, 0, 5} turns a velocity of {1, -2, 3} into {1, -2, 5}.
    if (velocity_.x != 0) v.x = velocity_.x;
    if (velocity_.z != 0) v.z = velocity_.z;
    body->SetVelocity(v);
  }

 private:
  Vec3 velocity_;
};

class PhysicsTest : public ::testing::Test {
 protected:
  Scene& scene() { return engine.scene(); }
  PhysicsWorld& world() { return engine.physics(); }

  GameObject* Object(const std::string& name, Vec3 position, Transform* parent = nullptr) {
    GameObject* o = scene().CreateGameObject(name, parent);
    o->transform().SetPosition(position);
    return o;
  }
  BoxCollider* AddBox(GameObject* o, Vec3 size, bool trigger = false) {
    auto* c = o->AddComponent<BoxCollider>();
    c->SetSize(size);
    c->SetIsTrigger(trigger);
    return c;
  }
  SphereCollider* AddSphere(GameObject* o, float radius, bool trigger = false) {
    auto* c = o->AddComponent<SphereCollider>();
    c->SetRadius(radius);
    c->SetIsTrigger(trigger);
    return c;
  }
  CapsuleCollider* AddCapsule(GameObject* o, float radius, float height, CapsuleDirection d) {
    auto* c = o->AddComponent<CapsuleCollider>();
    c->SetRadius(radius);
    c->SetHeight(height);
    c->SetDirection(d);
    return c;
  }
  Rigidbody* AddBody(GameObject* o, BodyType type = BodyType::Dynamic, bool gravity = true) {
    auto* b = o->AddComponent<Rigidbody>();
    b->SetType(type);
    b->SetUseGravity(gravity);
    return b;
  }
  /// A static box whose top face is at y = 0.
  GameObject* Floor(Vec3 size = {40, 1, 400}) {
    // The centre sits half a height below zero: a height of 1 puts it at -0.5, so the box spans -1
    // to 0.
    GameObject* o = Object("Floor", {0, -size.y * 0.5f, 0});
    AddBox(o, size);
    return o;
  }
  Recorder* Record(GameObject* o) { return o->AddComponent<Recorder>(&log); }

  void Steps(int count) {
    for (int i = 0; i < count; ++i) engine.Tick(engine.time().fixedDeltaTime());
  }
  // Compares whole lines, so the text must match what Recorder writes, as in "Ball: collision
  // enter Floor". Repeated events are counted separately.
  int Count(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }

  Engine engine{EngineConfig{.seed = 1}};
  std::vector<std::string> log;
};

}  // namespace engine::test
