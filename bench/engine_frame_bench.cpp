// One engine frame (Engine::Tick(1/60)) of a busy scene: 2,000 active objects whose
// component has an Update, 300 running tweens (moves and floats) and 50 routines.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/engine.h"
#include "engine/scene/game_object.h"

namespace {

// Measures whole engine ticks on a scene that is built once and then left running. Component
// updates load every object, while tweens take objects from the front of the list and routines
// take them from the back, so no object carries both. The scene has to be built before the untimed
// warm-up ticks, which come before the measured loop.
constexpr int kObjects = 2000;
constexpr int kTweens = 300;
constexpr int kRoutines = 50;

/// A typical small per-frame behaviour: integrates a value from the frame time.
class Drifter final : public engine::Component {
 public:
  void Update() override { travelled_ += speed_ * engine()->time().deltaTime(); }
  float travelled() const { return travelled_; }

 private:
  float travelled_ = 0;
  float speed_ = 2;
};

// With every = 3 the tag is set on frames 0, 3 and 6 as even, odd, even; an even interval would
// set the same tag each time. The interval must not be zero. The reference is tested after each
// resume because the object may have gone while the routine was suspended.
engine::Routine Pulse(engine::Ref<engine::GameObject> object, int every) {
  for (int frame = 0;; ++frame) {
    if (frame % every == 0 && object) object->SetTag(frame % 2 == 0 ? "even" : "odd");
    co_await engine::WaitNextFrame{};
  }
}

// Waits before the first change, then flips the lowest layer bit, so layer 0 becomes 1 and then 0
// again, about every 15 ticks at 60 per second.
engine::Routine Blink(engine::Ref<engine::GameObject> object) {
  for (;;) {
    co_await engine::WaitSeconds{0.25f};
    if (object) object->SetLayer(object->layer() ^ 1);
  }
}

void BuildScene(engine::Engine& e) {
  std::vector<engine::GameObject*> objects;
  for (int i = 0; i < kObjects; ++i) {
    engine::GameObject* o = e.scene().CreateGameObject("drifter");
    // Lays the objects out in rows of 50: object 123 stands at x = 23, z = 2.
    o->transform().SetPosition({static_cast<float>(i % 50), 0, static_cast<float>(i / 50)});
    o->AddComponent<Drifter>();
    objects.push_back(o);
  }
  for (int i = 0; i < kTweens; ++i) {
    engine::GameObject* o = objects[static_cast<size_t>(i)];
    if (i % 2 == 0) {
      // Durations run from 0.5 to 0.56 seconds, which spreads the turning points over different
      // frames.
      e.tweens().Move(o->transform(), {0, 1, 0}, 0.5f + 0.01f * static_cast<float>(i % 7)).SetRelative().SetLoops(-1, engine::LoopType::Yoyo);
    } else {
      e.tweens().Rotate(o->transform(), {0, 360, 0}, 2, engine::RotateMode::FastBeyond360).SetLoops(-1).SetEase(engine::Ease::Linear);
    }
  }
  for (int i = 0; i < kRoutines; ++i) {
    // Counts down from object 1999 to 1950, well clear of the tweened objects 0 to 299.
    engine::GameObject* o = objects[static_cast<size_t>(kObjects - 1 - i)];
    auto* owner = o->GetComponent<Drifter>();
    if (i % 2 == 0) {
      e.routines().Start(*owner, Pulse(o->ref(), 3));
    } else {
      e.routines().Start(*owner, Blink(o->ref()));
    }
  }
}

void BM_EngineFrame(benchmark::State& state) {
  engine::Engine e(engine::EngineConfig{.seed = 1});
  BuildScene(e);
  for (int i = 0; i < 10; ++i) e.Tick(1.0 / 60.0);  // past the starts and the first list building
  for (auto _ : state) e.Tick(1.0 / 60.0);
  state.counters["tweens"] = e.tweens().count();
  state.counters["routines"] = e.routines().count();
  state.SetLabel("limit_ms=0.3");
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
