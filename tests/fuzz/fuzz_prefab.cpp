// Feeds arbitrary bytes through the whole prefab loader: parse, compile against a few fixture
// component types (with nested prefabs on disk), the checking build, then instantiation into
// a live scene and one frame. It must never crash or leak, whatever the bytes.

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/resources/json_asset.h"
#include "engine/resources/prefab.h"
#include "engine/resources/text_asset.h"

namespace {

// Gives the fixtures an enum field, so that input can name valid and invalid enum values.
enum class Outline { Box, Ball };

}  // namespace

// A template specialisation must sit in a namespace that encloses the template, so the unnamed
// namespace closes before this and opens again after it.
template <>
struct engine::EnumNames<Outline> {
  static constexpr std::array values{std::pair{"Box", Outline::Box}, std::pair{"Ball", Outline::Ball}};
};

namespace {

// Its fields spread over different kinds of value, namely a number, a vector, an enum, a list and
// an object reference, so that input can reach the conversion of each.
class Spinner : public engine::Component {
 public:
  float speed = 0;
  engine::Vec3 axis;
  Outline shape = Outline::Box;
  std::vector<int> steps;
  engine::Ref<engine::GameObject> target;
  void Update() override { transform().Rotate(axis * speed); }
};

// Adds text, a colour, a reference to another component and an asset loaded from the resource
// root.
class Label : public engine::Component {
 public:
  std::string text;
  engine::Color colour;
  engine::Ref<Spinner> spinner;
  std::shared_ptr<engine::TextAsset> source;
  int count = 0;
};

void RegisterFixtures(engine::ComponentRegistry& r) {
  r.Register<Spinner>("Spinner")
      .Field("speed", &Spinner::speed)
      .Field("axis", &Spinner::axis)
      .Field("shape", &Spinner::shape)
      .Field("steps", &Spinner::steps)
      .Field("target", &Spinner::target);
  r.Register<Label>("Label")
      .Field("text", &Label::text)
      .Field("colour", &Label::colour)
      .Field("spinner", &Label::spinner)
      .Field("source", &Label::source)
      .Field("count", &Label::count);
}

// An output stream does not create missing folders, so they are made first. The temporary stream
// closes at the end of its statement, which puts the text on disk before the function returns.
void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// A resource root with prefabs the input can nest, written once per fuzzing process.
const std::string& FixtureRoot() {
  // A static initialiser runs once, on the first call. The process id in the folder name keeps
  // parallel fuzzing processes from writing over one another.
  static const std::string root = [] {
    auto dir = std::filesystem::temp_directory_path() / ("sr_fuzz_prefab_" + std::to_string(getpid()));
    WriteFile(dir / "Prefabs/Buoy.json",
              R"({"name": "Buoy", "components": [{"type": "Spinner", "speed": 1, "target": "Light"}],
                  "children": [{"name": "Light", "components": [{"type": "Label", "spinner": ""}]}]})");
    // Nests Buoy, so an input that uses Ring goes two prefabs deep.
    WriteFile(dir / "Prefabs/Ring.json", R"({"name": "Ring", "children": [{"prefab": "Prefabs/Buoy"}]})");
    // Names itself as its own prefab, so an input that uses it leads the loader into a cycle it
    // has to detect.
    WriteFile(dir / "Prefabs/Loop.json", R"({"prefab": "Prefabs/Loop"})");
    WriteFile(dir / "Texts/Hello.txt", "hello");
    return dir.string();
  }();
  return root;
}

}  // namespace

// Each input gets a new engine, so no state carries over and a failure can be replayed from its
// bytes alone. Input that does not parse or compile is an ordinary outcome and returns early; the
// rest goes on to instantiation and one frame.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::LogCapture quiet;
  engine::Engine engine(engine::EngineConfig{.seed = 1, .assetsRoot = FixtureRoot()});
  RegisterFixtures(engine.components());
  engine::Json document;
  std::string error;
  // The view carries an explicit size because the fuzzer's buffer is not NUL-terminated and may
  // contain NUL bytes.
  if (!engine::ParseJsonText(std::string_view(reinterpret_cast<const char*>(data), size), document, error)) return 0;
  auto prefab = engine::Prefab::Compile("fuzz.json", std::move(document), engine.resources(), error);
  if (!prefab) return 0;
  prefab->InstantiateAll(engine);
  engine.Tick(0.02);
  return 0;
}
