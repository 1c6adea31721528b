// Physics step on a map-like scene: 400 static colliders (60 of them triggers) along a
// track, a dynamic jet ski with a compound of three colliders driven at 20 units/s, and 20
// kinematic rivals. The same scene runs in Bullet side by side; our step must be at least
// three times faster and take at most 50 µs (median).

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/physics_components.h"

namespace {

using engine::Quat;
using engine::Vec3;

// Builds one track from a shared list of pieces in two physics engines and times the same drive
// through both. Each scene struct converts the list to its engine's conventions, then adds the ski
// and the rivals. Each benchmark runs ten untimed steps, then times every step separately and
// sends the ski and rivals back to their starts once the ski reaches the end. A change to a size,
// speed or start in one scene needs the same change in the other, or the ratio between them stops
// meaning anything.
constexpr float kStep = 0.02f;
constexpr float kTrackEnd = 780;
constexpr int kRivals = 20;

// The scene, described once and built in both engines.
enum class PieceKind { Box, Sphere, Capsule };
struct Piece {
  PieceKind kind;
  Vec3 center;
  Vec3 size;  // box: full size; sphere: x = radius; capsule: x = radius, y = height (upright)
  float tiltDegrees = 0;  // about X
  bool trigger = false;
};

// The groups add up to 40 + 80 + 20 + 150 + 50 + 40 + 20 = 400 pieces, and the last two groups are
// the 60 triggers.
std::vector<Piece> MapPieces() {
  std::vector<Piece> pieces;
  // Floor slabs meet end to end from z = 0 to 800 with their top at y = 0, so floor remains beyond
  // kTrackEnd.
  for (int i = 0; i < 40; ++i) pieces.push_back({PieceKind::Box, {0, -0.5f, 10.0f + 20 * i}, {10, 1, 20}});
  for (int i = 0; i < 40; ++i)
    for (float side : {-5.25f, 5.25f}) pieces.push_back({PieceKind::Box, {side, 1, 10.0f + 20 * i}, {0.5f, 2, 20}});
  // Ramps in the ski's lane, tilted 12 degrees, their top face starting at the water line.
  Quat tilt = Quat::Euler(-12, 0, 0);
  for (int i = 0; i < 20; ++i) {
    Vec3 frontEdge{0, 0, 30.0f + 38 * i};
    // Goes from the front top edge half the length up the slope, then half the thickness down into
    // the ramp. For i = 0 that gives a centre near (0, 0.38, 32.99) and leaves the edge at (0, 0,
    // 30). The 3 and 0.25 are halves of the size below, and the tilt must equal the piece's -12.
    Vec3 centre = frontEdge + tilt * Vec3{0, 0, 3} - tilt * Vec3{0, 0.25f, 0};
    pieces.push_back({PieceKind::Box, centre, {3, 0.5f, 6}, -12});
  }
  for (int i = 0; i < 150; ++i) {
    float side = i % 2 ? 3.6f : -3.6f;
    float s = 0.6f + 0.1f * static_cast<float>(i % 5);
    // Lifting the centre by half the size rests each cube on the floor. The largest reaches in to
    // x = 3.1, outside the lanes of the ski and the rivals.
    pieces.push_back({PieceKind::Box, {side, s * 0.5f, 8.0f + 5.1f * i}, {s, s, s}});
  }
  for (int i = 0; i < 50; ++i) pieces.push_back({PieceKind::Capsule, {i % 2 ? 4.4f : -4.4f, 1, 12.0f + 15 * i}, {0.3f, 2, 0}});
  for (int i = 0; i < 40; ++i) pieces.push_back({PieceKind::Sphere, {0, 1, 20.0f + 19 * i}, {0.5f, 0, 0}, 0, true});
  for (int i = 0; i < 20; ++i) pieces.push_back({PieceKind::Box, {0, 1.5f, 40.0f + 37 * i}, {10, 3, 0.5f}, 0, true});
  return pieces;
}

// Alternates sides, 10 units apart. A rival is 1 wide, so its inner face is at x = 1.1 and clears
// the ski's hull, which ends at 0.5.
Vec3 RivalStart(int i) { return {i % 2 ? 1.6f : -1.6f, 0.5f, 5.0f + 10 * i}; }
// Gives 18 to 21.8 units/s, so the ski at 20 overtakes some rivals and falls behind others.
float RivalSpeed(int i) { return 18.0f + 0.2f * static_cast<float>(i % 20); }
const Vec3 kSkiStart{0, 0.6f, 2};

/// Times each step and reports the exact median in microseconds.
class StepClock {
 public:
  template <class F>
  void Time(F&& step) {
    auto start = std::chrono::steady_clock::now();
    step();
    // The end time is read before push_back runs, so growth of the vector stays out of the sample.
    samples_.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  void Report(benchmark::State& state) {
    if (samples_.empty()) return;
    // Only the middle element has to be in place, so no full sort is needed. With an even count
    // this picks the upper of the two middle samples: index 2 of 4. The samples are reordered.
    std::nth_element(samples_.begin(), samples_.begin() + static_cast<long>(samples_.size() / 2), samples_.end());
    state.counters["median_step_us"] = samples_[samples_.size() / 2];
  }

 private:
  std::vector<double> samples_;
};

// ---------------------------------------------------------------------------------- ours

struct OurScene {
  // Declared first and so destroyed last; the ski and rival pointers below do not own what they
  // point to.
  engine::Engine engine{engine::EngineConfig{.seed = 1}};
  engine::Rigidbody* ski = nullptr;
  std::vector<engine::Rigidbody*> rivals;

  OurScene() {
    engine::Scene& scene = engine.scene();
    engine::GameObject* map = scene.CreateGameObject("Map");
    for (const Piece& p : MapPieces()) {
      // The pieces get a collider but no Rigidbody, which makes them static. The parent keeps its
      // default transform, so local and world positions agree.
      engine::GameObject* o = scene.CreateGameObject("Piece", &map->transform());
      o->transform().SetPosition(p.center);
      o->transform().SetRotation(Quat::Euler(p.tiltDegrees, 0, 0));
      engine::Collider* c = nullptr;
      if (p.kind == PieceKind::Box) {
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->SetSize(p.size);
        c = box;
      } else if (p.kind == PieceKind::Sphere) {
        auto* sphere = o->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(p.size.x);
        c = sphere;
      } else {
        auto* capsule = o->AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(p.size.x);
        capsule->SetHeight(p.size.y);
        c = capsule;
      }
      c->SetIsTrigger(p.trigger);
    }
    engine::GameObject* skiObject = scene.CreateGameObject("Ski");
    skiObject->transform().SetPosition(kSkiStart);
    ski = skiObject->AddComponent<engine::Rigidbody>();
    // Hull, seat and nose are children without a body of their own, so their colliders together
    // form the compound of the ski's body.
    auto* hull = scene.CreateGameObject("Hull", &skiObject->transform())->AddComponent<engine::BoxCollider>();
    hull->SetSize({1, 0.4f, 2.4f});
    auto* seat = scene.CreateGameObject("Seat", &skiObject->transform())->AddComponent<engine::CapsuleCollider>();
    seat->SetRadius(0.25f);
    seat->SetHeight(1.2f);
    seat->SetDirection(engine::CapsuleDirection::Z);
    seat->SetCenter({0, 0.45f, -0.2f});
    auto* nose = scene.CreateGameObject("Nose", &skiObject->transform())->AddComponent<engine::SphereCollider>();
    nose->SetRadius(0.3f);
    nose->SetCenter({0, 0.1f, 1.2f});
    for (int i = 0; i < kRivals; ++i) {
      engine::GameObject* o = scene.CreateGameObject("Rival");
      o->transform().SetPosition(RivalStart(i));
      o->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 2});
      auto* body = o->AddComponent<engine::Rigidbody>();
      body->SetType(engine::BodyType::Kinematic);
      // Set once: the engine carries kinematic bodies along by their velocity, whereas the Bullet
      // scene moves its rivals by hand in each step.
      body->SetVelocity({0, 0, RivalSpeed(i)});
      rivals.push_back(body);
    }
  }

  void Step() {
    // What the game's controller does before every physics step: keep the forward speed.
    Vec3 v = ski->velocity();
    // Keeping v.y lets gravity and the ramps act, while zeroing x holds the ski in its lane. The
    // physics is stepped directly, so no other engine work enters the timing.
    ski->SetVelocity({0, v.y, 20});
    engine.physics().Step(kStep, engine.scene().structureVersion());
  }
  // At 0.4 units per step the ski needs about 1,945 steps from z = 2 to 780. Velocities are left
  // alone, since the next step sets the ski's forward speed again and the rivals keep theirs.
  void RestartIfAtTheEnd() {
    if (ski->transform().position().z < kTrackEnd) return;
    ski->transform().SetPosition(kSkiStart);
    for (int i = 0; i < kRivals; ++i) rivals[static_cast<std::size_t>(i)]->transform().SetPosition(RivalStart(i));
  }
};

void BM_OurTrackScene(benchmark::State& state) {
  OurScene scene;
  for (int i = 0; i < 10; ++i) scene.Step();  // settle onto the track
  StepClock clock;
  for (auto _ : state) {
    clock.Time([&] { scene.Step(); });
    scene.RestartIfAtTheEnd();  // one comparison on most steps
  }
  clock.Report(state);
  state.counters["colliders"] = scene.engine.physics().colliderCount();
  state.counters["bodies"] = scene.engine.physics().bodyCount();
  state.counters["ski_y"] = scene.ski->transform().position().y;
  state.counters["ski_z"] = scene.ski->transform().position().z;
  // The label refers to the Bullet benchmark by name, so renaming that function means changing
  // this text too.
  state.SetLabel("limit_us=50 limit_ratio=0.3333@BM_BulletTrackScene");
}
BENCHMARK(BM_OurTrackScene)->Unit(benchmark::kMicrosecond);

// -------------------------------------------------------------------------------- Bullet

btVector3 ToBullet(Vec3 v) { return {v.x, v.y, v.z}; }

// Member order matters: the world takes pointers to the four members above it, so they must be
// built before it and destroyed after it. Bullet does not own shapes, motion states or bodies,
// hence the vectors of unique_ptr.
struct BulletScene {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> statics;
  std::vector<std::unique_ptr<btDefaultMotionState>> motions;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  btRigidBody* ski = nullptr;
  std::vector<btRigidBody*> rivals;
  int touching = 0;

  btCollisionShape* ShapeOf(const Piece& p) {
    switch (p.kind) {
      case PieceKind::Box: shapes.push_back(std::make_unique<btBoxShape>(ToBullet(p.size * 0.5f))); break;
      case PieceKind::Sphere: shapes.push_back(std::make_unique<btSphereShape>(p.size.x)); break;
      // Bullet boxes take half extents, and its capsule height leaves out the two round ends: a
      // height of 2 with radius 0.3 becomes 1.4.
      case PieceKind::Capsule: shapes.push_back(std::make_unique<btCapsuleShape>(p.size.x, p.size.y - 2 * p.size.x)); break;
    }
    return shapes.back().get();
  }

  // The shape must already be held in shapes, because the body keeps only a pointer to it. Mass 0
  // makes a body that forces do not move and needs no inertia. The motion state comes first
  // because the body reads its starting transform from it.
  btRigidBody* AddBody(btCollisionShape* shape, float mass, Vec3 at) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    motions.push_back(std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), ToBullet(at))));
    bodies.push_back(std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, motions.back().get(), shape, inertia)));
    world.addRigidBody(bodies.back().get());
    return bodies.back().get();
  }

  BulletScene() {
    world.setGravity({0, -9.81f, 0});
    for (const Piece& p : MapPieces()) {
      auto object = std::make_unique<btCollisionObject>();
      object->setCollisionShape(ShapeOf(p));
      btQuaternion tilt(btVector3(1, 0, 0), p.tiltDegrees * engine::kDegToRad);
      object->setWorldTransform(btTransform(tilt, ToBullet(p.center)));
      // Bullet still finds contacts for these objects but does not push bodies apart, so
      // overlapped triggers also count in touching.
      if (p.trigger) object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      world.addCollisionObject(object.get());
      statics.push_back(std::move(object));
    }
    auto compound = std::make_unique<btCompoundShape>();
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.5f, 0.2f, 1.2f)));
    compound->addChildShape(btTransform::getIdentity(), shapes.back().get());
    // The same seat as in the other scene: 1.2 long in full, less two radii of 0.25, leaves 0.7.
    shapes.push_back(std::make_unique<btCapsuleShapeZ>(0.25f, 0.7f));
    compound->addChildShape(btTransform(btQuaternion::getIdentity(), {0, 0.45f, -0.2f}), shapes.back().get());
    shapes.push_back(std::make_unique<btSphereShape>(0.3f));
    compound->addChildShape(btTransform(btQuaternion::getIdentity(), {0, 0.1f, 1.2f}), shapes.back().get());
    // Taken before the move below, which empties compound. The child shapes stay in the vector, as
    // a compound does not own them.
    btCollisionShape* skiShape = compound.get();
    shapes.push_back(std::move(compound));
    ski = AddBody(skiShape, 1, kSkiStart);
    ski->setAngularFactor(0);  // the game steers orientation itself, as in our engine
    ski->setRestitution(0);
    // Setting a velocity does not wake a sleeping body, so sleep is switched off.
    ski->setActivationState(DISABLE_DEACTIVATION);
    // The ski moves 0.4 units per step, above this threshold, so the swept test against tunnelling
    // takes part while it drives.
    ski->setCcdMotionThreshold(0.1f);
    ski->setCcdSweptSphereRadius(0.2f);
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 1)));
    btCollisionShape* rivalShape = shapes.back().get();
    for (int i = 0; i < kRivals; ++i) {
      btRigidBody* rival = AddBody(rivalShape, 0, RivalStart(i));
      rival->setCollisionFlags(rival->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      rival->setActivationState(DISABLE_DEACTIVATION);
      rivals.push_back(rival);
    }
  }
  // The world is destroyed after the bodies and statics, so it has to let go of them first or its
  // own cleanup would reach freed objects.
  ~BulletScene() {
    for (auto& b : bodies) world.removeRigidBody(b.get());
    for (auto& s : statics) world.removeCollisionObject(s.get());
  }

  void Step() {
    btVector3 v = ski->getLinearVelocity();
    ski->setLinearVelocity({0, v.y(), 20});
    for (int i = 0; i < kRivals; ++i) {
      btTransform t;
      rivals[static_cast<std::size_t>(i)]->getMotionState()->getWorldTransform(t);
      // Bullet reads a kinematic body's pose from its motion state during the step, so the move is
      // written there beforehand: 18 × 0.02 = 0.36 units for rival 0.
      t.setOrigin(t.getOrigin() + btVector3(0, 0, RivalSpeed(i) * kStep));
      rivals[static_cast<std::size_t>(i)]->getMotionState()->setWorldTransform(t);
    }
    // Zero substeps selects a variable time step: one step of exactly kStep, not a division into
    // Bullet's default 1/60 s ticks.
    world.stepSimulation(kStep, 0);
    // Contact events in a game come from walking the manifolds; count the touching pairs.
    touching = 0;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
      if (dispatcher.getManifoldByIndexInternal(i)->getNumContacts() > 0) ++touching;
  }
  void RestartIfAtTheEnd() {
    if (ski->getWorldTransform().getOrigin().z() < kTrackEnd) return;
    ski->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(kSkiStart)));
    // Keeps the motion state in line with the body's new transform. The rivals need only their
    // motion state changed, since the next step reads it.
    ski->getMotionState()->setWorldTransform(ski->getWorldTransform());
    for (int i = 0; i < kRivals; ++i)
      rivals[static_cast<std::size_t>(i)]->getMotionState()->setWorldTransform(
          btTransform(btQuaternion::getIdentity(), ToBullet(RivalStart(i))));
  }
};

void BM_BulletTrackScene(benchmark::State& state) {
  BulletScene scene;
  for (int i = 0; i < 10; ++i) scene.Step();
  StepClock clock;
  for (auto _ : state) {
    clock.Time([&] { scene.Step(); });
    scene.RestartIfAtTheEnd();  // one comparison on most steps
  }
  clock.Report(state);
  // Holds the count from the last step alone, not a sum or an average.
  state.counters["touching"] = scene.touching;
  state.counters["ski_y"] = scene.ski->getWorldTransform().getOrigin().y();
  state.counters["ski_z"] = scene.ski->getWorldTransform().getOrigin().z();
}
BENCHMARK(BM_BulletTrackScene)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
