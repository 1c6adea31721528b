/*
 * Steps particle systems through exact time steps and checks counts, positions, looks and life
 * cycle, then how their settings are read and written. The fixture's Spawn configures a detached
 * object before the scene adopts it, and Frames ticks the engine, which moves the system along.
 * Tests that need a single known particle turn playOnAwake off and call Emit and Simulate by hand.
 * The registration tests at the end use no engine: they pass modules through WriteField and
 * ReadField, or JSON through the registered component type.
 */
#include "engine/particles/particle_system.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/engine.h"
#include "engine/resources/field_registry.h"
#include "tests/support/failure_list_context.h"

namespace engine {
namespace {

// Builds a particle object detached, lets the test configure it, then puts it in the scene
// (so playOnAwake sees the configured settings). Frames are 1/4 s so every time is exact.
class ParticleTest : public ::testing::Test {
 protected:
  // Emission and shape start switched off, so a test sees only what its configure function turns
  // on, and particles leave along +Z. The scene takes ownership on Adopt; the returned pointer is
  // valid only as long as the object lives.
  ParticleSystem* Spawn(const std::function<void(ParticleSystem&)>& configure, Transform* parent = nullptr) {
    auto object = GameObject::CreateDetached("Fx");
    auto* system = object->AddComponent<ParticleSystem>();
    system->shape().enabled = false;
    system->emission().rateOverTime = 0;
    configure(*system);
    engine.scene().Adopt(std::move(object), parent);
    return system;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Tick(0.25);
  }

  Engine engine{{.seed = 7}};
};

TEST_F(ParticleTest, BurstsAndRateFillEachCycleAndRepeatWhenLooping) {
  auto* fx = Spawn([](ParticleSystem& s) {
    s.main().duration = 1;
    s.main().startLifetime = FloatRange::Constant(10);
    s.emission().rateOverTime = 10;
    s.emission().bursts = {{0, 5}, {0.5f, 3}};
  });
  // The rate gives 2.5 per frame and the fraction is carried over: 5 + 2 = 7, then 5 + 5 = 10. The
  // burst at 0.5 s falls on the edge between two steps and counts in the later one: 5 + 7 + 3 =
  // 15. Frame 4 makes 18, and frame 5 adds 2 and the new cycle's 5, which is 25. With a lifetime
  // of 10 s none die meanwhile.
  const int expected[] = {7, 10, 15, 18, 25};  // burst 5, +2.5/frame, burst 3, next cycle's 5
  for (int count : expected) {
    Frames(1);
    EXPECT_EQ(fx->particleCount(), count) << "at " << engine.time().time();
  }
}

TEST_F(ParticleTest, OnceThroughSystemEndsAfterItsLastParticleAndRunsItsStopAction) {
  auto* fx = Spawn([](ParticleSystem& s) {
    s.main().duration = 0.5f;
    s.main().looping = false;
    s.main().startLifetime = FloatRange::Constant(1);
    s.main().stopAction = StopAction::Destroy;
    s.emission().bursts = {{0, 4}};
  });
  // The stop action destroys the object and fx with it, so its end is watched through a Ref, which
  // then tests false.
  Ref<GameObject> object = &fx->gameObject();
  Frames(2);
  // After 0.5 s the single cycle is over, but living particles keep the system playing.
  EXPECT_FALSE(fx->isEmitting());
  EXPECT_TRUE(fx->isPlaying());
  EXPECT_EQ(fx->particleCount(), 4);
  // Born at 0.25 s with a lifetime of 1 s, the particles last until 1.25 s, which is the fifth
  // frame; this is only the fourth.
  Frames(2);  // particles are born at the end of the step that emits them
  EXPECT_TRUE(object);
  Frames(1);  // lifetime over: stopped, and the object goes at the end of the frame
  EXPECT_FALSE(object);
}

TEST_F(ParticleTest, ParticlesFlyFallAndFollowTheirSimulationSpace) {
  for (SimulationSpace space : {SimulationSpace::World, SimulationSpace::Local}) {
    auto* fx = Spawn([space](ParticleSystem& s) {
      s.main().playOnAwake = false;
      s.main().startSpeed = FloatRange::Constant(2);
      s.main().gravityModifier = 1;
      s.main().simulationSpace = space;
    });
    fx->transform().SetPosition({10, 0, 0});
    fx->Emit(1);
    fx->Simulate(0.5f);
    fx->transform().SetPosition({20, 0, 0});
    // No time passes here, yet a local particle has to show up at the object's new place, x = 20,
    // while a world particle stays at 10.
    fx->Simulate(0);
    // One step of 0.5 s: speed 2 along +Z, gravity applied to the velocity first.
    Vec3 p = fx->particles()[0].position;
    EXPECT_FLOAT_EQ(p.x, space == SimulationSpace::World ? 10 : 20);
    // Gravity first makes the velocity -9.81 * 0.5, and that moves the particle for 0.5 s, hence
    // the factor 0.25. Moving before the velocity changes would give 0.
    EXPECT_NEAR(p.y, -9.81f * 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(p.z, 1);
  }
}

TEST_F(ParticleTest, StopEmittingLetsParticlesLiveOnAndPlayResumesMeanwhile) {
  auto* fx = Spawn([](ParticleSystem& s) {
    // A rate of 4 is one particle per frame, and 0.5 s is two frames of life, so births and deaths
    // can be counted frame by frame.
    s.main().startLifetime = FloatRange::Constant(0.5f);
    s.emission().rateOverTime = 4;
  });
  Frames(2);
  EXPECT_EQ(fx->particleCount(), 2);
  fx->Stop();
  EXPECT_FALSE(fx->isEmitting());
  EXPECT_TRUE(fx->isPlaying());
  Frames(1);
  EXPECT_EQ(fx->particleCount(), 1);  // no new ones; the oldest died
  fx->Play();                         // landing: the spray starts again at once
  Frames(1);
  // One was left, one is born and the one born in the second frame dies.
  EXPECT_EQ(fx->particleCount(), 1 + 1 - 1);
  EXPECT_TRUE(fx->isEmitting());
  fx->Stop(StopBehavior::StopEmittingAndClear);
  EXPECT_EQ(fx->particleCount(), 0);
  EXPECT_FALSE(fx->isPlaying());
}

TEST_F(ParticleTest, ColourAndSizeChangeOverLifeFromTheStartValues) {
  auto* fx = Spawn([](ParticleSystem& s) {
    s.main().playOnAwake = false;
    s.main().startLifetime = FloatRange::Constant(1);
    s.main().startSize = FloatRange::Constant(0.4f);
    s.main().startColor = ColorRange::Constant({1, 0.5f, 0, 1});
    // The members are the switch, the start and the end. At half of life the alpha factor is 0.5
    // and white leaves the start colour as it is; the size factor is also 0.5, so 0.4 becomes 0.2.
    s.colorOverLifetime() = {true, Color::White(), {1, 1, 1, 0}};
    s.sizeOverLifetime() = {true, 1, 0};
  });
  fx->Emit(1);
  fx->Simulate(0.5f);
  const Particle& p = fx->particles()[0];
  EXPECT_FLOAT_EQ(p.size, 0.2f);
  EXPECT_EQ(p.color, (Color{1, 0.5f, 0, 0.5f}));
}

TEST_F(ParticleTest, RandomStartValuesStayInRangeAndReplayWithTheSameSeed) {
  auto run = [](std::uint64_t seed) {
    Engine e({.seed = seed});
    auto* fx = e.scene().CreateGameObject("Fx")->AddComponent<ParticleSystem>();
    fx->main().startSize = {0.1f, 0.3f};
    fx->main().startLifetime = {1, 2};
    // Clears anything the system began by itself on a live object, so the list holds just the 50
    // particles emitted next.
    fx->Stop(StopBehavior::StopEmittingAndClear);
    fx->Emit(50);
    std::vector<float> sizes;
    for (const Particle& p : fx->particles()) sizes.push_back(p.size);
    return sizes;
  };
  std::vector<float> a = run(3);
  EXPECT_EQ(a, run(3));
  EXPECT_NE(a, run(4));
  EXPECT_GE(*std::min_element(a.begin(), a.end()), 0.1f);
  EXPECT_LE(*std::max_element(a.begin(), a.end()), 0.3f);
  // The range is 0.2 wide, so a spread above 0.1 rules out a constant or barely varying size.
  EXPECT_GT(*std::max_element(a.begin(), a.end()) - *std::min_element(a.begin(), a.end()), 0.1f);
}

TEST(ParticleShape, EveryShapeStartsInsideItselfAndAimsAsItSays) {
  Random random(11);
  // The cone starts on a flat disc of radius 0.5 at z = 0, and its directions stay within 30
  // degrees of +Z, so their z is at least cos 30, about 0.866.
  ShapeModule cone{.type = ShapeType::Cone, .angle = 30, .radius = 0.5f};
  ShapeModule sphere{.type = ShapeType::Sphere, .radius = 2};
  // The size is the full extent around the centre: 2 in y allows -1 to 1, and 4 in z allows -2 to
  // 2.
  ShapeModule box{.type = ShapeType::Box, .boxSize = {1, 2, 4}};
  for (int i = 0; i < 500; ++i) {
    ShapeSample c = cone.Sample(random);
    EXPECT_LE(std::hypot(c.position.x, c.position.y), 0.5f + 1e-5f);
    EXPECT_FLOAT_EQ(c.position.z, 0);
    EXPECT_GE(c.direction.z, std::cos(30 * kDegToRad) - 1e-5f);
    ShapeSample s = sphere.Sample(random);
    EXPECT_LE(s.position.Length(), 2 + 1e-5f);
    EXPECT_NEAR(s.direction.Length(), 1, 1e-5f);
    ShapeSample b = box.Sample(random);
    EXPECT_LE(std::fabs(b.position.y), 1.0f);
    EXPECT_LE(std::fabs(b.position.z), 2.0f);
    EXPECT_EQ(b.direction, Vec3::Forward());
  }
}

TEST_F(ParticleTest, PlayAndStopReachChildSystemsAndMaxParticlesCapsEmission) {
  auto* parent = Spawn([](ParticleSystem& s) {
    s.main().playOnAwake = false;
    s.main().maxParticles = 3;
    s.emission().bursts = {{0, 10}};
  });
  // The child does not play by itself, so it can only be started through its parent.
  auto* child = Spawn([](ParticleSystem& s) { s.main().playOnAwake = false; }, &parent->transform());
  EXPECT_FALSE(child->isPlaying());
  parent->Play();
  EXPECT_TRUE(child->isPlaying());
  Frames(1);
  // The burst asks for 10 but the limit is 3, so the rest are not emitted.
  EXPECT_EQ(parent->particleCount(), 3);
  parent->Stop(StopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(child->isPlaying());
}

using testing::FailureList;

// What a module writes, it reads back as it was: every member set away from its default
// survives a write and a read.
template <class M>
M WrittenAndReadBack(const M& module) {
  FailureList ctx;
  M back;
  // A failed read may leave no error behind, and front() on an empty vector is undefined, so
  // emptiness is tested first.
  EXPECT_TRUE(ReadField(WriteField(module), back, ctx)) << (ctx.errors.empty() ? "" : ctx.errors.front());
  return back;
}

TEST(ParticleRegistration, EveryModuleReadsBackWhatItWrites) {
  MainModule main;
  main.duration = 2;
  main.looping = false;
  main.startLifetime = {0.5f, 1};
  main.startSpeed = FloatRange::Constant(3);
  main.startSize = {0.2f, 0.4f};
  main.startColor = {Color::Hex(0xFF0000), Color::Hex(0x0000FF)};
  main.gravityModifier = 0.5f;
  main.simulationSpace = SimulationSpace::World;
  main.playOnAwake = false;
  main.maxParticles = 12;
  main.stopAction = StopAction::Destroy;
  // The written forms are compared, so the modules need no equality operator of their own.
  EXPECT_EQ(WriteField(WrittenAndReadBack(main)), WriteField(main));
  // A writer that gave the same output for every module would still pass the line above; this one
  // catches it.
  EXPECT_NE(WriteField(main), WriteField(MainModule{}));

  EmissionModule emission;
  emission.enabled = false;
  emission.rateOverTime = 3;
  emission.bursts = {{0.1f, 8}, {0.5f, 2}};
  EXPECT_EQ(WriteField(WrittenAndReadBack(emission)), WriteField(emission));

  ShapeModule shape;
  shape.enabled = false;
  shape.type = ShapeType::Box;
  shape.angle = 10;
  shape.radius = 0.3f;
  shape.boxSize = {1, 2, 3};
  EXPECT_EQ(WriteField(WrittenAndReadBack(shape)), WriteField(shape));

  ColorOverLifetime colour;
  colour.enabled = true;
  colour.end = Color::Hex(0x00FF00);
  EXPECT_EQ(WriteField(WrittenAndReadBack(colour)), WriteField(colour));
  SizeOverLifetime size;
  size.enabled = true;
  size.start = 0.5f;
  size.end = 2;
  EXPECT_EQ(WriteField(WrittenAndReadBack(size)), WriteField(size));
}

TEST(ParticleRegistration, ModulesReadFromPrefabDataAndBadValuesNameTheirPlace) {
  ComponentRegistry registry;
  RegisterParticleComponents(registry);
  const ComponentType* type = registry.Find("ParticleSystem");
  ASSERT_NE(type, nullptr);
  auto object = GameObject::CreateDetached("Fx");
  // The component belongs to the detached object, which must therefore outlive fx. The registered
  // type adds it as its base type, hence the cast.
  auto* fx = static_cast<ParticleSystem*>(type->add(*object));
  FailureList ctx;
  // Covers the different spellings in one read: a pair for a range, an object with min and max,
  // and colours as hex text or as an array, where [0, 0, 1] equals #0000FF.
  EXPECT_TRUE(type->FindField("main")->read(*fx, Json::parse(R"({"duration": 2, "looping": false,
      "startLifetime": [0.5, 1], "startColor": {"min": "#FF0000", "max": [0, 0, 1]},
      "simulationSpace": "World", "stopAction": "Destroy"})"), ctx));
  EXPECT_TRUE(type->FindField("emission")->read(*fx, Json::parse(R"({"bursts": [{"time": 0.1, "count": 8}]})"), ctx));
  EXPECT_TRUE(type->FindField("shape")->read(*fx, Json::parse(R"({"type": "Sphere", "radius": 0.3})"), ctx));
  EXPECT_TRUE(ctx.errors.empty());
  EXPECT_FLOAT_EQ(fx->main().duration, 2);
  EXPECT_FLOAT_EQ(fx->main().startLifetime.max, 1);
  EXPECT_EQ(fx->main().startColor.max, Color::Hex(0x0000FF));
  EXPECT_EQ(fx->main().stopAction, StopAction::Destroy);
  EXPECT_EQ(fx->emission().bursts[0].count, 8);
  EXPECT_EQ(fx->shape().type, ShapeType::Sphere);

  const std::pair<const char*, const char*> bad[] = {
      {R"({"startLifetime": "long"})", "startLifetime: expected a number or [min, max]"},
      {R"({"simulationSpace": "Galaxy"})", "simulationSpace: unknown value \"Galaxy\""},
      {R"({"lifetime": 1})", "unknown field \"lifetime\""},
      {R"([1, 2])", "expected an object"},
  };
  for (const auto& [json, message] : bad) {
    // A fresh list for each case lets the count below show that one bad value gives exactly one
    // error.
    FailureList c;
    EXPECT_FALSE(type->FindField("main")->read(*fx, Json::parse(json), c)) << json;
    ASSERT_EQ(c.errors.size(), 1u) << json;
    // Searches within the error, so other text around the expected message does not matter.
    EXPECT_NE(c.errors[0].find(message), std::string::npos) << c.errors[0];
  }
}

}  // namespace
}  // namespace engine
