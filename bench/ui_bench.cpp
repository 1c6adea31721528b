// Hit-testing a pointer against a canvas of 300 widgets (target: ≤ 5 µs per test), and what
// the frame pays to refresh the flat list of targets.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "platform/headless/headless_platform.h"

namespace {

using namespace engine;

// 30 panels of 10 widgets (an image with a button and a label over it): 300 widgets, 600
// graphics. Panels are laid out in a grid and never overlap the corner the misses aim at.
struct Menu {
  Engine engine;
  platform::HeadlessPlatform platform{engine};
  Menu() {
    GameObject* root = engine.scene().CreateGameObject("Canvas");
    root->AddComponent<Canvas>();
    for (int p = 0; p < 30; ++p) {
      GameObject* panel = engine.scene().CreateGameObject("Panel" + std::to_string(p), &root->transform());
      auto* pr = panel->AddComponent<RectTransform>();
      pr->SetAnchoredPosition({static_cast<float>(p % 5) * 220 - 440, static_cast<float>(p / 5) * 400 - 1000});
      pr->SetSizeDelta({200, 380});
      for (int w = 0; w < 10; ++w) {
        GameObject* widget = engine.scene().CreateGameObject("Widget" + std::to_string(w), &panel->transform());
        auto* r = widget->AddComponent<RectTransform>();
        r->SetAnchoredPosition({0, static_cast<float>(w) * 36 - 170});
        r->SetSizeDelta({180, 32});
        widget->AddComponent<Image>();
        widget->AddComponent<Button>();
        GameObject* label = engine.scene().CreateGameObject("Label", &widget->transform());
        label->AddComponent<Text>()->SetText("Item");
      }
    }
    engine.eventSystem().canvases().Refresh();
  }
};

void BM_HitTestMiss(benchmark::State& state) {
  Menu menu;
  CanvasRegistry& canvases = menu.engine.eventSystem().canvases();
  for (auto _ : state) benchmark::DoNotOptimize(canvases.RaycastTopmost({2, 2}));  // walks all 600
}
BENCHMARK(BM_HitTestMiss);

void BM_HitTestFirstPanel(benchmark::State& state) {
  Menu menu;
  CanvasRegistry& canvases = menu.engine.eventSystem().canvases();
  const Rect first = menu.engine.scene().Find("Canvas/Panel0/Widget0")->GetComponent<RectTransform>()->worldRect();
  for (auto _ : state) benchmark::DoNotOptimize(canvases.RaycastTopmost(first.center()));  // bottom of the order
}
BENCHMARK(BM_HitTestFirstPanel);

// A frame with pointer events: checks the structure, then refreshes every rectangle.
void BM_RefreshUnchanged(benchmark::State& state) {
  Menu menu;
  CanvasRegistry& canvases = menu.engine.eventSystem().canvases();
  for (auto _ : state) canvases.Refresh();
}
BENCHMARK(BM_RefreshUnchanged);

void BM_Rebuild(benchmark::State& state) {
  Menu menu;
  CanvasRegistry& canvases = menu.engine.eventSystem().canvases();
  for (auto _ : state) {
    canvases.MarkChanged();
    canvases.Refresh();
  }
}
BENCHMARK(BM_Rebuild);

}  // namespace

BENCHMARK_MAIN();
