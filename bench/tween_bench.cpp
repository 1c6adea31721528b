// Step cost of 10,000 running float tweens (OutQuad), ours next to tweeny's (header-only,
// installed for this comparison only). Each step writes every value to an array, as a game
// would; tweens run long enough never to finish during the measurement.
#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>

#include <vector>

#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"

namespace {

constexpr int kTweens = 10000;
constexpr float kFrameSeconds = 1.0f / 60.0f;

void ReportPerTween(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * kTweens);
  state.counters["per_tween"] =
      benchmark::Counter(kTweens, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void StepOurs(benchmark::State& state, engine::Tweens& tweens, std::vector<float>& values) {
  tweens.StepFrame(kFrameSeconds, kFrameSeconds);  // settles the new tweens into the list
  for (auto _ : state) {
    tweens.StepFrame(kFrameSeconds, kFrameSeconds);
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
  }
  ReportPerTween(state);
}

void BM_OursFloatTweens(benchmark::State& state) {
  engine::Random random(1);
  engine::Tweens tweens(random);
  std::vector<float> values(kTweens, 0.0f);
  for (float& v : values) tweens.To(nullptr, &v, 1.0f, 1e6f);
  StepOurs(state, tweens, values);
  state.SetLabel("limit_ratio=1.5@BM_TweenyFloatTweens");
}
BENCHMARK(BM_OursFloatTweens);

// The same with a target each, the usual case in the game: one lifeline check more per tween.
void BM_OursFloatTweensWithTargets(benchmark::State& state) {
  engine::Random random(1);
  engine::Tweens tweens(random);
  std::vector<float> values(kTweens, 0.0f);
  auto owner = engine::GameObject::CreateDetached("owner");
  for (float& v : values) tweens.To(owner.get(), &v, 1.0f, 1e6f);
  StepOurs(state, tweens, values);
}
BENCHMARK(BM_OursFloatTweensWithTargets);

void BM_TweenyFloatTweens(benchmark::State& state) {
  std::vector<tweeny::tween<float>> tweens;
  tweens.reserve(kTweens);
  for (int i = 0; i < kTweens; ++i)
    tweens.push_back(tweeny::from(0.0f).to(1.0f).during(1000000000).via(tweeny::easing::quadraticOut));
  std::vector<float> values(kTweens, 0.0f);
  for (auto _ : state) {
    for (int i = 0; i < kTweens; ++i) values[static_cast<size_t>(i)] = tweens[static_cast<size_t>(i)].step(16);
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
  }
  ReportPerTween(state);
}
BENCHMARK(BM_TweenyFloatTweens);

}  // namespace

BENCHMARK_MAIN();
