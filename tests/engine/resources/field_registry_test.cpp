/*
 * Checks that JSON values reach component members through a registered field table, and that
 * unsuitable values are reported. Sample registers its members with the engine's component
 * registry, which has to happen before the type is looked up by name and its add function puts an
 * instance on a root object. Each JSON value then goes to the read function of the matching field,
 * together with a TestContext that finds object paths below that root and collects error messages.
 */
#include "engine/resources/field_registry.h"

#include <gtest/gtest.h>

#include "engine/engine.h"

namespace engine {
namespace {

enum class Mood { Calm, Angry };

}  // namespace

// The anonymous namespace is closed around this because a specialization must be declared in a
// namespace that encloses the primary template.
template <>
struct EnumNames<Mood> {
  static constexpr std::array values{std::pair{"Calm", Mood::Calm}, std::pair{"Angry", Mood::Angry}};
};

namespace {

class Sample : public Component {
 public:
  static void Register(ComponentRegistry& r) {
    r.Register<Sample>("Sample")
        .Field("count", &Sample::count_)
        .Field("speed", &Sample::speed_)
        .Field("label", &Sample::label_)
        .Field("offset", &Sample::offset_)
        .Field("tint", &Sample::tint_)
        .Field("mood", &Sample::mood_)
        .Field("steps", &Sample::steps_)
        .Field("target", &Sample::target_);
  }
  int count_ = 0;
  float speed_ = 0;
  std::string label_;
  Vec3 offset_;
  Color tint_;
  Mood mood_ = Mood::Calm;
  std::vector<int> steps_;
  Ref<GameObject> target_;
};

// Resolves object paths against one root, like the prefab loader does after building.
class TestContext : public FieldContext {
 public:
  explicit TestContext(GameObject& root) : root_(root) {}
  void Fail(std::string message) override { errors.push_back(std::move(message)); }
  // Binds at once instead of queuing, so the named object must exist before the field is read. A
  // missing object and a bind that returns false give the same message.
  void ResolveObject(std::string path, std::function<bool(GameObject&)> bind) override {
    Transform* t = path.empty() ? &root_.transform() : root_.transform().Find(path);
    if (!t || !bind(t->gameObject())) errors.push_back("missing " + path);
  }
  std::shared_ptr<void> LoadAsset(std::string_view, std::type_index) override { return nullptr; }
  std::vector<std::string> errors;

 private:
  GameObject& root_;
};

TEST(FieldRegistry, SetsEveryFieldKindFromJson) {
  Engine engine;
  Sample::Register(engine.components());
  GameObject* root = engine.scene().CreateGameObject("Root");
  GameObject* child = engine.scene().CreateGameObject("Child", &root->transform());
  const ComponentType* type = engine.components().Find("Sample");
  ASSERT_NE(type, nullptr);
  auto* s = static_cast<Sample*>(type->add(*root));
  TestContext ctx(*root);
  Json data = Json::parse(R"({"count": 3, "speed": 2.5, "label": "hi", "offset": [1, 2, 3],
    "tint": "#FF000080", "mood": "Angry", "steps": [4, 5], "target": "Child"})");
  for (auto& [key, value] : data.items()) {
    const FieldInfo* f = type->FindField(key);
    ASSERT_NE(f, nullptr) << key;
    EXPECT_TRUE(f->read(*s, value, ctx)) << key;
  }
  EXPECT_TRUE(ctx.errors.empty());
  EXPECT_EQ(s->count_, 3);
  EXPECT_FLOAT_EQ(s->speed_, 2.5f);
  EXPECT_EQ(s->label_, "hi");
  EXPECT_EQ(s->offset_, (Vec3{1, 2, 3}));
  EXPECT_FLOAT_EQ(s->tint_.r, 1);
  // The last two hex digits are alpha: 0x80 is 128, so about 0.502.
  EXPECT_NEAR(s->tint_.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(s->mood_, Mood::Angry);
  EXPECT_EQ(s->steps_, (std::vector<int>{4, 5}));
  EXPECT_EQ(s->target_.Get(), child);
  EXPECT_EQ(type->FindField("mood")->write(*s), Json("Angry"));
}

TEST(FieldRegistry, RejectsWrongTypesWithAReason) {
  Engine engine;
  Sample::Register(engine.components());
  GameObject* root = engine.scene().CreateGameObject("Root");
  const ComponentType* type = engine.components().Find("Sample");
  auto* s = static_cast<Sample*>(type->add(*root));
  // Each value is close to valid: 2.5 is not whole, [1, 2] is one number short of a Vec3, and 1e12
  // does not fit a 32-bit int.
  struct Case {
    const char* field;
    const char* json;
  } cases[] = {{"count", "2.5"}, {"count", "\"3\""}, {"speed", "true"}, {"offset", "[1, 2]"},
               {"tint", "\"#GG0000\""}, {"mood", "\"Happy\""}, {"steps", "[1, \"x\"]"},
               {"target", "\"Nowhere\""}, {"count", "1e12"}};
  for (const Case& c : cases) {
    // A new context per case, so an error left by an earlier case cannot satisfy the check below.
    TestContext ctx(*root);
    bool ok = type->FindField(c.field)->read(*s, Json::parse(c.json), ctx);
    EXPECT_TRUE(!ok || !ctx.errors.empty()) << c.field << " " << c.json;
    EXPECT_FALSE(ctx.errors.empty()) << c.field << " " << c.json;
  }
}

}  // namespace
}  // namespace engine
