/*
 * Builds UI and audio components from JSON by two routes: a compiled prefab that is instantiated,
 * and a local helper that finds a component type by name, adds it to an object and reads each
 * field into it. Values a field cannot accept are collected in a FailureList instead of ending the
 * load, so one count after loading covers them all. In the second route the object stays detached
 * until its fields are set, and whatever depends on the scene is checked after adoption.
 */
#include "engine/ui/ui_components.h"

#include "engine/audio/audio_components.h"
#include "engine/audio/audio_source.h"
#include "engine/resources/prefab.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/failure_list_context.h"

namespace engine {
namespace {

using testing::FailureList;

// Sets fields the way the prefab loader does: add by type name, then each field by name.
Component* Load(Engine& engine, GameObject& object, const char* type, const char* fieldsJson, FailureList& ctx) {
  const ComponentType* t = engine.components().Find(type);
  EXPECT_NE(t, nullptr) << type;
  if (!t) return nullptr;
  Component* c = t->add(object);
  const Json fields = Json::parse(fieldsJson);
  for (const auto& [key, value] : fields.items()) {
    // An unknown field name fails the test but does not end the loop, so one run names every bad
    // key.
    const FieldInfo* f = t->FindField(key);
    EXPECT_NE(f, nullptr) << type << "." << key;
    if (f) f->read(*c, value, ctx);
  }
  return c;
}

using UiComponentsTest = UiFixture;

TEST_F(UiComponentsTest, APrefabMakesAFilledImage) {
  std::string error;
  // In a prefab entry "type" already names the component, so the image kind is given as
  // "imageType"; the direct load in the next test uses "type" for it.
  const auto prefab = Prefab::Compile(
      "gauge.json", Json::parse(R"({"name": "Gauge", "components": [{"type": "Image", "imageType": "Filled", "fillAmount": 0.25}]})"),
      engine.resources(), error);
  ASSERT_TRUE(prefab) << error;
  GameObject* gauge = prefab->Instantiate(engine);
  ASSERT_NE(gauge, nullptr);
  EXPECT_EQ(gauge->GetComponent<Image>()->type(), ImageType::Filled);
  EXPECT_FLOAT_EQ(gauge->GetComponent<Image>()->visibleFraction(), 0.25f);
}

TEST_F(UiComponentsTest, ComponentsLoadFromDataByName) {
  RegisterUiComponents(engine.components());
  RegisterAudioComponents(engine.components());
  FailureList ctx;
  auto detached = GameObject::CreateDetached("Hud");
  GameObject& o = *detached;
  Load(engine, o, "RectTransform", R"({"anchorMin": [0, 1], "anchorMax": [1, 1], "sizeDelta": [0, 200]})", ctx);
  auto* image = static_cast<Image*>(Load(engine, o, "Image", R"({"type": "Filled", "fillAmount": 2, "color": "#00FF00"})", ctx));
  auto* text = static_cast<Text*>(Load(engine, o, "Text", R"({"text": "<b>0</b>", "alignment": "MiddleCenter", "fontSize": 60})", ctx));
  auto* slider = static_cast<Slider*>(Load(engine, o, "Slider", R"({"value": 7, "maxValue": 10, "wholeNumbers": true})", ctx));
  auto* source = static_cast<AudioSource*>(Load(engine, o, "AudioSource", R"({"volume": 0.5, "rolloffMode": "Linear", "loop": true})", ctx));
  Load(engine, o, "Canvas", R"({"sortingOrder": 3})", ctx);
  // The field name is found this time; it is the value that `read` turns down, which puts the
  // entry in `ctx`.
  Load(engine, o, "Image", R"({"type": "Sliced"})", ctx);
  // The fill amount of 2 adds no error: it is brought down to 1, as the next line checks.
  EXPECT_EQ(ctx.errors.size(), 1u);  // the unknown image type
  EXPECT_FLOAT_EQ(image->fillAmount(), 1);
  EXPECT_EQ(image->color(), Color::Hex(0x00FF00));
  EXPECT_TRUE(text->runs().at(0).bold);
  EXPECT_EQ(text->alignment(), TextAnchor::MiddleCenter);
  EXPECT_EQ(source->rolloffMode(), RolloffMode::Linear);
  EXPECT_TRUE(source->loop());

  engine.scene().Adopt(std::move(detached));
  EXPECT_FLOAT_EQ(slider->value(), 7);  // listed before its range, kept once the range is known
  EXPECT_EQ(o.GetComponent<Canvas>()->sortingOrder(), 3);
  // The anchors and the 200-unit height loaded above do not show in this rectangle.
  EXPECT_EQ(o.GetComponent<RectTransform>()->worldRect(), (Rect{0, 0, 624, 1344}));  // a root canvas fills the screen
}

}  // namespace
}  // namespace engine
