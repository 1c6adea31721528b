/*
 * Loads JSON documents from a temporary root and checks the object trees built from them, or the
 * log line left when a document is rejected. A test writes its files through TempRoot, loads one
 * as a Prefab by its path without extension, instantiates it and inspects the result, mostly by
 * scene path. Obstacle and Counter are the component types the documents name. Loading already
 * checks names, values and references, so a bad document shows up as a null prefab before anything
 * enters the scene, while a good one can be instantiated repeatedly.
 */
#include "engine/resources/prefab.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/render/sprite.h"
#include "tests/engine/resources/temp_root.h"

namespace engine {
namespace {
enum class Kind { Rock, Buoy, Ramp };
}  // namespace

// Gives the spellings that documents use for Kind. It sits outside the anonymous namespace because
// a specialization must be declared in a namespace enclosing the primary template.
template <>
struct EnumNames<Kind> {
  static constexpr std::array values{std::pair{"Rock", Kind::Rock}, std::pair{"Buoy", Kind::Buoy},
                                     std::pair{"Ramp", Kind::Ramp}};
};

namespace {

using testing::TempRoot;

// Carries one number, so that several of these on the same object can be told apart by value.
class Counter : public Component {
 public:
  int count = 0;
};

// Records what it saw at Awake: fields and references must all be in place by then.
class Obstacle : public Component {
 public:
  static void Register(ComponentRegistry& r) {
    r.Register<Obstacle>("Obstacle")
        .Field("speed", &Obstacle::speed)
        .Field("kind", &Obstacle::kind)
        .Field("label", &Obstacle::label)
        .Field("target", &Obstacle::target)
        .Field("counter", &Obstacle::counter)
        .Field("icon", &Obstacle::icon);
    r.Register<Counter>("Counter").Field("count", &Counter::count);
  }
  void Awake() override {
    // Stored as a plain flag because a look at target after Instantiate could not tell whether it
    // was bound before or after Awake.
    awakeSawTarget = static_cast<bool>(target);
    awakeSawCounter = counter ? counter->count : -1;
  }
  void OnEnable() override { ++enables; }

  float speed = 0;
  Kind kind = Kind::Rock;
  std::string label;
  Ref<GameObject> target;
  Ref<Counter> counter;
  std::shared_ptr<Sprite> icon;
  bool awakeSawTarget = false;
  // -2 means Awake has not run and -1 that it ran without a counter; otherwise this is the count
  // seen at that moment.
  int awakeSawCounter = -2;
  // Counts calls rather than keeping a flag, so a second OnEnable on the same component would show
  // up as 2.
  int enables = 0;
};

class PrefabTest : public ::testing::Test {
 protected:
  // Registration comes before any test body because loading a document already looks up the
  // component types and fields it names.
  PrefabTest() { Obstacle::Register(engine.components()); }
  std::shared_ptr<Prefab> Load(const std::string& path) { return engine.resources().Load<Prefab>(path); }

  // Must stay declared before engine: members are built in declaration order, and the engine's
  // configuration reads root.path().
  TempRoot root;
  Engine engine{EngineConfig{.seed = 1, .assetsRoot = root.path()}};
  LogCapture log;
};

TEST_F(PrefabTest, BuildsObjectsComponentsFieldsAndReferencesBeforeAwake) {
  // Right carries two Counters and an Obstacle. An index counts among components of the requested
  // type, so index 1 means the Counter holding 2. The target field takes a bare path, while
  // counter uses the longer form with path and index.
  root.Write("Prefabs/Gate.json", R"({
    "name": "Gate", "tag": "Obstacle", "layer": 3,
    "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
    "components": [{"type": "Obstacle", "speed": 4.5, "kind": "Ramp", "label": "left",
                    "target": "Posts/Right", "counter": {"path": "Posts/Right", "index": 1}}],
    "children": [
      {"name": "Posts", "children": [
        {"name": "Left", "active": false, "components": [{"type": "Obstacle", "target": ""}]},
        {"name": "Right", "components": [{"type": "Counter", "count": 1}, {"type": "Counter", "count": 2},
                                          {"type": "Obstacle", "enabled": false}]}]}]})");
  auto prefab = Load("Prefabs/Gate");
  ASSERT_NE(prefab, nullptr) << log.Joined();
  GameObject* gate = prefab->Instantiate(engine);
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(gate->scene(), &engine.scene());
  EXPECT_EQ(gate->name(), "Gate");
  EXPECT_EQ(gate->tag(), "Obstacle");
  EXPECT_EQ(gate->layer(), 3);
  EXPECT_EQ(gate->transform().localPosition(), (Vec3{1, 2, 3}));
  // A quarter turn about y brings forward onto the x axis; the tolerance absorbs rounding in the
  // rotation.
  EXPECT_NEAR(gate->transform().forward().x, 1, 1e-5);
  EXPECT_EQ(gate->transform().localScale(), (Vec3{2, 2, 2}));

  auto* obstacle = gate->GetComponent<Obstacle>();
  ASSERT_NE(obstacle, nullptr);
  // Scene paths begin with the name of the root object, whereas paths inside the document begin
  // below it: "Posts/Right" there is "Gate/Posts/Right" here.
  GameObject* right = engine.scene().Find("Gate/Posts/Right");
  GameObject* left = engine.scene().Find("Gate/Posts/Left");
  ASSERT_TRUE(right && left);
  EXPECT_FLOAT_EQ(obstacle->speed, 4.5f);
  EXPECT_EQ(obstacle->kind, Kind::Ramp);
  EXPECT_EQ(obstacle->label, "left");
  EXPECT_EQ(obstacle->target.Get(), right);
  EXPECT_EQ(obstacle->counter.Get(), right->GetComponents<Counter>()[1]);
  EXPECT_TRUE(obstacle->awakeSawTarget);
  // The value 2 proves two things at once: the second Counter was bound, and its own field had
  // been read before this Awake ran.
  EXPECT_EQ(obstacle->awakeSawCounter, 2);

  EXPECT_FALSE(left->activeSelf());
  EXPECT_EQ(left->GetComponent<Obstacle>()->enables, 0) << "inactive objects are not enabled";
  EXPECT_EQ(left->GetComponent<Obstacle>()->target.Get(), gate) << "\"\" is the prefab root";
  EXPECT_FALSE(right->GetComponent<Obstacle>()->enabled());
  // Right is an active object, so here the component's own enabled flag alone holds OnEnable back.
  EXPECT_EQ(right->GetComponent<Obstacle>()->enables, 0);
  EXPECT_EQ(obstacle->enables, 1);
}

TEST_F(PrefabTest, EachInstanceReferencesItsOwnObjects) {
  root.Write("Prefabs/Pair.json", R"({"name": "Pair", "components": [{"type": "Obstacle", "target": "B"}],
                                       "children": [{"name": "B"}]})");
  auto prefab = Load("Prefabs/Pair");
  ASSERT_NE(prefab, nullptr) << log.Joined();
  // Both copies go under one parent and share their names, so a scene path could not tell them
  // apart. The checks below therefore compare each target with the first child of its own
  // instance.
  GameObject* parent = engine.scene().CreateGameObject("Track");
  GameObject* first = prefab->Instantiate(engine, &parent->transform());
  GameObject* second = prefab->Instantiate(engine, &parent->transform());
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->transform().parent(), &parent->transform());
  EXPECT_EQ(first->GetComponent<Obstacle>()->target.Get(), &first->transform().GetChild(0).gameObject());
  EXPECT_EQ(second->GetComponent<Obstacle>()->target.Get(), &second->transform().GetChild(0).gameObject());
  EXPECT_EQ(log.Problems(), 0) << log.Joined();
}

TEST_F(PrefabTest, NestedInstancesTakeOverridesAndStayIndependent) {
  root.Write("Prefabs/Buoy.json", R"({"name": "Buoy", "components": [{"type": "Obstacle", "speed": 1, "kind": "Buoy"}],
    "children": [{"name": "Light", "components": [{"type": "Counter", "count": 7}]}]})");
  // Two kinds of path meet in the overrides. "path" is looked up inside the nested instance, with
  // "" as its root, while the value "Near/Light" starts at Map0 and so reaches the sibling
  // instance. For Far, speed goes from 1 to 3 and the Light count from 7 to 8, and kind keeps the
  // value from the nested file.
  root.Write("Maps/Map0.json", R"({"name": "Map0", "children": [
    {"prefab": "Prefabs/Buoy", "name": "Near", "transform": {"position": [0, 0, 10]}},
    {"prefab": "Prefabs/Buoy", "name": "Far", "transform": {"position": [0, 0, 50]},
     "components": [{"type": "Counter", "count": 99}],
     "overrides": [
       {"path": "", "component": "Obstacle", "field": "speed", "value": 3},
       {"path": "", "component": "Obstacle", "field": "target", "value": "Near/Light"},
       {"path": "Light", "component": "Counter", "index": 0, "field": "count", "value": 8},
       {"path": "Light", "active": false, "name": "Lamp"}]}]})");
  auto map = Load("Maps/Map0");
  ASSERT_NE(map, nullptr) << log.Joined();
  GameObject* root0 = map->Instantiate(engine);
  ASSERT_NE(root0, nullptr);
  GameObject* nearBuoy = engine.scene().Find("Map0/Near");
  GameObject* farBuoy = engine.scene().Find("Map0/Far");
  ASSERT_TRUE(nearBuoy && farBuoy);
  EXPECT_EQ(farBuoy->transform().localPosition(), (Vec3{0, 0, 50}));
  // Near has no overrides, so the original 1 here and the 7 further down show that changes to Far
  // did not leak into the shared nested prefab.
  EXPECT_FLOAT_EQ(nearBuoy->GetComponent<Obstacle>()->speed, 1);
  EXPECT_FLOAT_EQ(farBuoy->GetComponent<Obstacle>()->speed, 3);
  EXPECT_EQ(farBuoy->GetComponent<Obstacle>()->kind, Kind::Buoy);
  EXPECT_EQ(farBuoy->GetComponent<Obstacle>()->target.Get(), engine.scene().Find("Map0/Near/Light"))
      << "override references start at the root of the file that writes them";
  EXPECT_EQ(farBuoy->GetComponent<Counter>()->count, 99) << "components added to the instance";
  EXPECT_EQ(engine.scene().Find("Map0/Near/Light")->GetComponent<Counter>()->count, 7);
  // The last override renamed Light, so the object is found under its new name only in Far; Near
  // still has a Light.
  GameObject* lamp = engine.scene().Find("Map0/Far/Lamp");
  ASSERT_NE(lamp, nullptr);
  EXPECT_FALSE(lamp->activeSelf());
  EXPECT_EQ(lamp->GetComponent<Counter>()->count, 8);
}

TEST_F(PrefabTest, SceneDocumentsListTheirRoots) {
  // Ski exists, but below Player. The reference is written in UI, a different root, so the lookup
  // starts at UI and finds nothing. One bad reference rejects the whole document, and the 2 in the
  // expected pointer is the zero-based position of UI in the array.
  root.Write("Scenes/Game.json", R"([{"name": "Camera"}, {"name": "Player", "children": [{"name": "Ski"}]},
                                     {"name": "UI", "components": [{"type": "Obstacle", "target": "Ski"}]}])");
  auto scene = Load("Scenes/Game");
  EXPECT_EQ(scene, nullptr) << "paths start at the root that writes them";
  EXPECT_TRUE(log.Contains("/2/components/0/target: no object \"Ski\"")) << log.Joined();

  root.Write("Scenes/Menu.json", R"([{"name": "Camera"}, {"name": "UI"}])");
  auto menu = Load("Scenes/Menu");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->rootCount(), 2);
  // Roots come back in the order of the array in the document, which the two name checks rely on.
  auto roots = menu->InstantiateAll(engine);
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(roots[0]->name(), "Camera");
  EXPECT_EQ(roots[1]->name(), "UI");
}

TEST_F(PrefabTest, PrefabsKeepTheAssetsTheyNameAlive) {
  // A 4 by 4 image with 4 bytes per pixel takes 64 bytes, and the 16 passed to the writer is the
  // length of one row.
  std::vector<std::uint8_t> px(4 * 4 * 4, 200);
  std::filesystem::create_directories(root.path() + "/Sprites");
  ASSERT_TRUE(stbi_write_png((root.path() + "/Sprites/Icon.png").c_str(), 4, 4, 4, px.data(), 16));
  root.Write("Prefabs/Icon.json", R"({"components": [{"type": "Obstacle", "icon": "Sprites/Icon"}]})");
  auto prefab = Load("Prefabs/Icon");
  ASSERT_NE(prefab, nullptr) << log.Joined();
  EXPECT_EQ(engine.resources().loadedCount(), 3) << "prefab, sprite and its texture";
  GameObject* a = prefab->Instantiate(engine);
  GameObject* b = prefab->Instantiate(engine);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->GetComponent<Obstacle>()->icon, b->GetComponent<Obstacle>()->icon);
  EXPECT_EQ(a->GetComponent<Obstacle>()->icon->texture->width(), 4);

  // From here only the components hold the sprite, and the sprite holds its texture, so dropping
  // the prefab frees one asset of the three.
  prefab.reset();
  EXPECT_EQ(engine.resources().UnloadUnused().released, 1) << "instances still hold the sprite";
  engine.scene().DestroyImmediate(a);
  engine.scene().DestroyImmediate(b);
  engine.Tick(0.02);
  // With both instances gone the sprite has no holder left, and its texture goes with it. One
  // released earlier plus these two accounts for the three loaded at the start.
  UnloadReport report = engine.resources().UnloadUnused();
  EXPECT_EQ(report.released, 2);
  EXPECT_EQ(report.stillLoaded, 0);
}

// Every bad file: the load returns null with one error line naming the file and the place.
TEST_F(PrefabTest, BadDocumentsFailWithOneLineNamingFileAndPointer) {
  // These files only support the cases below. Self includes itself directly, Ping and Pong include
  // each other, Two has one root too many for nesting, and Child gives the override cases an
  // object to address.
  root.Write("Prefabs/Self.json", R"({"children": [{"prefab": "Prefabs/Self"}]})");
  root.Write("Prefabs/Ping.json", R"({"prefab": "Prefabs/Pong"})");
  root.Write("Prefabs/Pong.json", R"({"children": [{"prefab": "Prefabs/Ping"}]})");
  root.Write("Prefabs/Two.json", R"([{}, {}])");
  root.Write("Prefabs/Child.json", R"({"children": [{"name": "Sub"}]})");
  std::string deep = "{}";
  // Each pass wraps the document so far as an only child, so 80 passes around the innermost {}
  // give 81 nested objects.
  for (int i = 0; i < 80; ++i) deep = R"({"children": [)" + deep + "]}";
  // The expected text starts with a JSON Pointer to the faulty place where there is one. Pointers
  // escape ~ as ~0 and / as ~1, so the key a~b/c appears as /a~0b~1c.
  struct Case {
    // A plain pointer: the last case points into deep, which must stay alive and unchanged until
    // the loop has finished.
    const char* json;
    const char* expected;  // what the single error line must contain
  } cases[] = {
      {R"({"components": [{"type": "Nope"}]})", "/components/0/type: unknown component type \"Nope\""},
      {R"({"components": [{"type": "Obstacle", "sped": 1}]})", "/components/0/sped: unknown field \"sped\" of Obstacle"},
      {R"({"components": [{"type": "Obstacle", "speed": "fast"}]})", "/components/0/speed: expected a number"},
      {R"({"components": [{"type": "Obstacle", "kind": "Wave"}]})", "/components/0/kind: unknown value \"Wave\""},
      {R"({"components": [{"type": "Obstacle", "target": "Ghost"}]})", "/components/0/target: no object \"Ghost\""},
      {R"({"children": [{"name": "C"}], "components": [{"type": "Obstacle", "counter": "C"}]})",
       "/components/0/counter: \"C\" has no such component"},
      {R"({"components": [{"type": "Obstacle", "icon": "Sprites/None"}]})", "/components/0/icon: cannot load asset"},
      {R"({"components": [{"speed": 1}]})", "/components/0: missing \"type\""},
      {R"({"nmae": "x"})", "/nmae: unknown key"},
      {R"({"transform": {"position": [1, 2]}})", "/transform/position: expected [x, y, z]"},
      {R"({"transform": {"pos": [1, 2, 3]}})", "/transform/pos: unknown transform key"},
      {R"({"children": [1]})", "/children/0: expected an object"},
      {R"({"layer": 1.5})", "/layer: expected a whole number"},
      {R"({"name": "a", "overrides": []})", "/overrides: \"overrides\" apply to a nested \"prefab\" only"},
      {R"({"children": [{"prefab": "Prefabs/Missing"}]})", "/children/0/prefab: cannot load the nested prefab"},
      {R"({"prefab": "Prefabs/Self"})", "includes itself"},
      {R"({"prefab": "Prefabs/Ping"})", "includes itself"},
      {R"({"prefab": "Prefabs/Two"})", "/prefab: a nested prefab must have exactly one root"},
      {R"({"prefab": "../Prefabs/Child"})", "leaves the resource root"},
      {R"({"prefab": "Prefabs/Child", "overrides": [{"path": "Nope", "active": false}]})",
       "/overrides/0: no object \"Nope\" in the nested prefab"},
      {R"({"prefab": "Prefabs/Child", "overrides": [{"path": "Sub", "component": "Counter", "field": "count", "value": 1}]})",
       "/overrides/0: \"Sub\" has no Counter number 0"},
      {R"({"prefab": "Prefabs/Child", "overrides": [{"component": "Counter", "field": "cnt", "value": 1}]})",
       "/overrides/0/field: unknown field \"cnt\""},
      {R"({"name": "x", "children": [{"name": "y"}, )", "/: parse error at line 1"},
      {"", "/: parse error"},
      {R"({"a~b/c": 1})", "/a~0b~1c: unknown key"},
      {deep.c_str(), "objects nested too deep"},
  };
  int index = 0;
  for (const Case& c : cases) {
    // Each case gets its own file, Bad0, Bad1 and so on, so no load can be answered with the
    // result of an earlier case.
    const std::string path = "Prefabs/Bad" + std::to_string(index++);
    root.Write(path + ".json", c.json);
    log.Clear();
    EXPECT_EQ(Load(path), nullptr) << c.json;
    // Exactly one line is wanted even when the fault lies several includes down, as with Ping and
    // Pong. The next check requires that line to name the outer file, the one that was asked for.
    ASSERT_EQ(log.Problems(), 1) << c.json << "\n" << log.Joined();
    EXPECT_TRUE(log.Contains(path + ".json: ")) << log.Joined();
    EXPECT_TRUE(log.Contains(c.expected)) << c.json << "\n" << log.Joined();
  }
  // None of the failed loads may leave half-built objects behind in the scene.
  EXPECT_TRUE(engine.scene().roots().empty());
}

}  // namespace
}  // namespace engine
