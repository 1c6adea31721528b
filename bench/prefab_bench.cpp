// Instantiating a 500-object prefab against nlohmann parsing the same JSON.
// Target: BM_InstantiatePrefab ≤ 3 × BM_ParseJson.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/resources/prefab.h"

namespace engine {
namespace {
// Times two ways of consuming the same generated JSON text: parsing it alone, and instantiating a
// prefab compiled from it. The component types carry fields of mixed kinds, including an enum and
// references to other objects, and are registered with the engine before the text that names them
// is compiled. Both benchmarks call the same text builder, so their times describe the same
// content. Compiling happens once, ahead of the timed loop.
enum class Blend { Add, Multiply, Screen };
}  // namespace

// A specialisation can't be declared inside the unnamed namespace, so that namespace is closed
// before this and reopened after it.
template <>
struct EnumNames<Blend> {
  static constexpr std::array values{std::pair{"Add", Blend::Add}, std::pair{"Multiply", Blend::Multiply},
                                     std::pair{"Screen", Blend::Screen}};
};

namespace {

class Mover : public Component {
 public:
  float speed = 0, phase = 0;
  Vec3 axis;
  bool loop = false;
  std::string label;
  Ref<GameObject> target;
};

class Tint : public Component {
 public:
  Color colour;
  Blend blend = Blend::Add;
  float intensity = 1;
  int count = 0;
};

class Marker : public Component {
 public:
  int id = 0;
  std::string tagName;
  Vec3 offset;
  Ref<Mover> mover;
};

// These strings must stay equal to the "type" values and keys written by FiveHundredObjectPrefab.
void RegisterBenchComponents(ComponentRegistry& r) {
  r.Register<Mover>("Mover")
      .Field("speed", &Mover::speed)
      .Field("phase", &Mover::phase)
      .Field("axis", &Mover::axis)
      .Field("loop", &Mover::loop)
      .Field("label", &Mover::label)
      .Field("target", &Mover::target);
  r.Register<Tint>("Tint")
      .Field("colour", &Tint::colour)
      .Field("blend", &Tint::blend)
      .Field("intensity", &Tint::intensity)
      .Field("count", &Tint::count);
  r.Register<Marker>("Marker")
      .Field("id", &Marker::id)
      .Field("tagName", &Marker::tagName)
      .Field("offset", &Marker::offset)
      .Field("mover", &Marker::mover);
}

// A root with 25 groups of 19 pieces (plus the groups and the root: 501 objects), three
// components per piece, two of them holding a reference.
std::string FiveHundredObjectPrefab() {
  // Built by appending: "literal" + std::string trips a false -Wrestrict in GCC 12 at -O3.
  const auto num = [](int v) { return std::to_string(v); };
  std::string s = R"({"name": "Track", "children": [)";
  // The comma goes before each group except the first, since JSON allows no trailing comma.
  for (int g = 0; g < 25; ++g) {
    s.append(g ? "," : "").append(R"({"name": "G)").append(num(g));
    s.append(R"(", "transform": {"position": [0, 0, )").append(num(g * 40)).append(R"(]}, "children": [)");
    for (int i = 0; i < 19; ++i) {
      const std::string n = std::string("P").append(num(i));
      s.append(i ? "," : "").append(R"({"name": ")").append(n).append(R"(", "tag": "Obstacle", "layer": 2,
        "transform": {"position": [)").append(num(i % 5)).append(R"(, 0.5, )").append(num(i * 2));
      // The target is the next piece of the same group, wrapping at the end: in group 3, P5 points
      // to "G3/P6" and P18 to "G3/P0".
      s.append(R"(], "rotation": [0, )").append(num(i * 15)).append(R"(, 0], "scale": [1, 1.5, 1]},
        "components": [
          {"type": "Mover", "speed": 2.5, "phase": 0.25, "axis": [0, 1, 0], "loop": true, "label": "piece",
           "target": "G)").append(num(g)).append("/P").append(num((i + 1) % 19)).append(R"("},
          {"type": "Tint", "colour": "#3388FFCC", "blend": "Screen", "intensity": 0.8, "count": )");
      // Ids stay unique because i is below 100: group 3, piece 5 gets 305. The mover path names
      // the piece itself.
      s.append(num(i)).append(R"(},
          {"type": "Marker", "id": )").append(num(g * 100 + i)).append(R"(, "tagName": "m", "offset": [0, 1, 0],
           "mover": "G)").append(num(g)).append("/").append(n).append(R"("}]})");
    }
    s += "]}";
  }
  return s + "]}";
}

void BM_ParseJson(benchmark::State& state) {
  const std::string text = FiveHundredObjectPrefab();
  for (auto _ : state) {
    // The tree is destroyed at the end of each pass, so freeing it is timed too.
    Json j = Json::parse(text);
    benchmark::DoNotOptimize(j);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseJson)->Unit(benchmark::kMicrosecond);

void BM_InstantiatePrefab(benchmark::State& state) {
  Engine engine(EngineConfig{.seed = 1});
  RegisterBenchComponents(engine.components());
  std::string error;
  auto prefab = Prefab::Compile("bench", Json::parse(FiveHundredObjectPrefab()), engine.resources(), error);
  if (!prefab) {
    // SkipWithError doesn't leave the function, so the return keeps the null prefab from being
    // used.
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    GameObject* track = prefab->Instantiate(engine);
    benchmark::DoNotOptimize(track);
    // Removal is untimed, and without it each pass would leave another 501 objects in the scene.
    state.PauseTiming();
    engine.scene().DestroyImmediate(track);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InstantiatePrefab)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
