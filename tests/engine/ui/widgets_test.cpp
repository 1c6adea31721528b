/*
 * Drives Slider, Toggle and Image through their setters and through simulated pointers, then
 * checks the values, the notifications and the pixels shown. SliderTest builds a slider with a
 * range of 0 to 10 and records each notification in changes, which lets a test tell a silent
 * update from a reported one.
 */
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

#include <vector>

#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

class SliderTest : public UiFixture {
 protected:
  // A 400-unit track (200 px, from x = 212 to 412) with a fill stretched over it.
  void SetUp() override {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* track = MakeRect("Slider", canvas, {}, {400, 40});
    track->gameObject().AddComponent<Image>();  // the background, which pointers hit
    slider = track->gameObject().AddComponent<Slider>();
    RectTransform* area = MakeRect("Fill Area", track, {}, {});
    area->Stretch();
    fill = MakeRect("Fill", area, {}, {});
    fill->Stretch();
    fill->gameObject().AddComponent<Image>();
    slider->SetFillRect(fill);
    slider->SetMaxValue(10);
    // Added last, so nothing done while building the slider ends up in changes.
    slider->onValueChanged().Add([this](float v) { changes.push_back(v); });
  }
  Slider* slider = nullptr;
  RectTransform* fill = nullptr;
  std::vector<float> changes;
};

TEST_F(SliderTest, ValuesAreClampedRoundedAndNotifiedOnlyOnChange) {
  struct Case {
    bool whole;
    float set, expected;
  };
  // Each row ends on a value different from the one before, so each gives exactly one
  // notification. -3 and 99 stop at the ends of the range; 2.4 and 7.6 round to 2 and 8.
  const Case cases[] = {{false, 2.5f, 2.5f}, {false, -3, 0}, {false, 99, 10}, {true, 2.4f, 2}, {true, 7.6f, 8}};
  for (const Case& c : cases) {
    slider->SetWholeNumbers(c.whole);
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.expected) << c.set;
  }
  EXPECT_EQ(changes, (std::vector<float>{2.5f, 0, 10, 2, 8}));
  // The value is already 8, so this notifies nobody.
  slider->SetValue(8);
  slider->SetValueWithoutNotify(3);
  EXPECT_EQ(changes.size(), 5u);
  // 3 out of 10 puts the fill's right anchor at 0.3 of its area.
  EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.3f);  // the fill follows without a notification too
  slider->SetMaxValue(2);
  EXPECT_FLOAT_EQ(slider->value(), 2);  // a shrinking range re-clamps silently
  EXPECT_EQ(changes.size(), 5u);
}

TEST_F(SliderTest, AFilledImageShowsTheValueAsItsFillAmount) {
  auto* image = fill->gameObject().GetComponent<Image>();
  image->SetType(ImageType::Filled);
  // Before the switch the slider sized the fill by its anchors, so they are put back to the full
  // area here.
  fill->Stretch();  // a filled image keeps its whole rectangle
  slider->SetValue(2.5f);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
  // The track is 200 × 20 pixels from (212, 662), and a quarter of its width is 50.
  EXPECT_EQ(image->visibleRect(), (Rect{212, 662, 50, 20}));
}

TEST_F(SliderTest, PressingAndDraggingSetsTheValueFromThePointer) {
  // 262 is 50 pixels into a 200-pixel track, so the value is 0.25 × 10 = 2.5.
  Pointer(PointerPhase::Down, {262, 672});  // a quarter along the track
  EXPECT_FLOAT_EQ(slider->value(), 2.5f);
  Pointer(PointerPhase::Move, {362, 900});  // dragging may leave the track vertically
  EXPECT_FLOAT_EQ(slider->value(), 7.5f);
  Pointer(PointerPhase::Move, {600, 900});
  Pointer(PointerPhase::Up, {600, 900});
  // x = 600 lies beyond the track's right end at 412, so the value stops at 10. Releasing at the
  // same place adds no further change.
  EXPECT_FLOAT_EQ(slider->value(), 10);
  EXPECT_EQ(changes, (std::vector<float>{2.5f, 7.5f, 10}));
}

TEST_F(UiFixture, ToggleFlipsOnClickAndShowsItsCheckMark) {
  Canvas* canvas = MakeCanvas("Canvas");
  RectTransform* box = MakeRect("Sound", canvas, {}, {100, 100});
  box->gameObject().AddComponent<Image>();
  auto* toggle = box->gameObject().AddComponent<Toggle>();
  RectTransform* mark = MakeRect("Check", box, {}, {80, 80});
  auto* check = mark->gameObject().AddComponent<Image>();
  // The mark covers the centre of the box, where the taps land; this keeps it from taking them.
  check->SetRaycastTarget(false);
  toggle->SetGraphic(check);
  std::vector<bool> values;
  toggle->onValueChanged().Add([&](bool on) { values.push_back(on); });
  EXPECT_FALSE(check->enabled());
  Tap({312, 672});
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(check->enabled());
  Tap({312, 672});
  toggle->SetIsOnWithoutNotify(true);
  // The two taps report true and then false; the silent call adds nothing but still shows the
  // mark.
  EXPECT_EQ(values, (std::vector<bool>{true, false}));
  EXPECT_TRUE(check->enabled());
}

TEST_F(UiFixture, PreserveAspectFitsTheSpriteInsideTheRectangle) {
  Canvas* canvas = MakeCanvas("Canvas");
  RectTransform* r = MakeRect("Icon", canvas, {}, {400, 200});  // 200 × 100 px
  auto* image = r->gameObject().AddComponent<Image>();
  image->SetSprite(Sprite::WholeTexture(std::make_shared<Texture>(10, 10)));
  EXPECT_EQ(image->visibleRect(), (Rect{212, 622, 200, 100}));
  image->SetPreserveAspect(true);
  // A square sprite in 200 × 100 pixels can be at most 100 wide, centred at 212 + 50 = 262.
  EXPECT_EQ(image->visibleRect(), (Rect{262, 622, 100, 100}));
}

}  // namespace
}  // namespace engine
