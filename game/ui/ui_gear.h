#pragma once
// UiGear: a gear-shift lever laid out as an H-pattern. Its position buttons are named by their
// gear number ("0" is neutral, then "1" ... "6") and stand where the knob rests for that gear.
// A tap on a button moves the knob there, through the neutral row when the button is in
// another column (another screen x), and announces the gear number at once. A small speed
// badge shows a km/h figure once SetKmh is called.
//
// Expected children: "GPositions" (the buttons, at any depth below it), "ILever" (the knob
// image), "IKmh" (the badge image, hidden at creation) with "TKmh" (its text); the neutral
// button "0" anywhere below the control. Missing children are reported once by the lookups.
// Positions are screen pixels of the UI pivot points (RectTransform::position).

#include "bases/ov_behaviour.h"
#include "engine/scene/ref.h"
#include "engine/ui/event.h"

namespace engine {
class Button;
class ComponentRegistry;
class Image;
class Text;
}  // namespace engine

namespace Orvane {

class UiGear : public OVBehaviour {
 public:
  /// Seconds of game time of each leg of a lever move.
  static constexpr float SPEED = 0.1f;

  /// Raised with the gear number when a position is chosen (at the start of the move).
  engine::Event<int>& onChange() { return _onChange; }

  /// Chooses gear `i` (1 ... 6) as if its button were tapped: element `i` of the active
  /// buttons below "GPositions", depth first. Other values, or too few buttons, do nothing.
  void SetLeverPosition(int i);
  /// Moves the knob to `b` (see the header comment) and raises onChange with b's number.
  void OnClick(engine::Button& b);
  /// Puts the knob on the neutral button at once.
  void Reset();
  /// Shows the speed badge with `kmh` in plain decimal.
  void SetKmh(int kmh);

  /// Finds the children, hides the badge and listens to every active button below.
  void Awake() override;

  static void Register(engine::ComponentRegistry& registry);

 private:
  /// The number in a button's object name; -1 when the name is not a decimal integer.
  static int GearNumberOf(const engine::Button& b);

  engine::Ref<engine::Image> _iLever;
  engine::Ref<engine::Image> _iKms;
  engine::Ref<engine::Text> _tKms;
  engine::Ref<engine::Button> _b0;
  engine::Ref<engine::GameObject> _gPositions;
  engine::Event<int> _onChange;
};

}  // namespace Orvane
