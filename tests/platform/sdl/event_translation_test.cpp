// SDL events into engine pointers and keys: coordinates flip to a bottom-left origin in
// drawable pixels, touch-made mouse events are ignored, fingers get stable pointer ids.

#include <gtest/gtest.h>

#include "platform/sdl/event_translation.h"

namespace platform {
namespace {

// Builds a mouse event in window coordinates, with y running down from the top. Motion and button
// events use different members of the SDL union, so the type decides which one is filled.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    // Motion carries a mask of held buttons, whereas a button event carries a single button
    // number. A non-zero mask makes this a drag and not a hover.
    e.motion.state = SDL_BUTTON(button);
    e.motion.which = which;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
  }
  return e;
}

// Finger positions are fractions of the window from 0 to 1, measured from the top left, not
// pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

TEST(EventTranslation, MouseBecomesPointerZeroInPixelsFromTheBottomLeft) {
  EventTranslation t;
  // Window size first, then drawable size. The scale is 1170 / 585 = 2, so (100, 63) becomes (200,
  // 126) from the top, and y flips to 2526 - 126 = 2400.
  t.SetSizes(585, 1263, 1170, 2526);  // a 2x high-DPI screen
  engine::Input input;
  EXPECT_TRUE(t.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 100, 63), input));
  EXPECT_TRUE(t.Translate(Mouse(SDL_MOUSEMOTION, 110, 73), input));
  EXPECT_TRUE(t.Translate(Mouse(SDL_MOUSEBUTTONUP, 110, 73), input));
  // Translated events are queued in the input; starting a frame makes them readable.
  input.BeginFrame();
  auto events = input.pointerEvents();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].phase, engine::PointerPhase::Down);
  EXPECT_EQ(events[0].id, 0);
  EXPECT_FLOAT_EQ(events[0].position.x, 200);
  EXPECT_FLOAT_EQ(events[0].position.y, 2526 - 126);
  EXPECT_EQ(events[1].phase, engine::PointerPhase::Move);
  EXPECT_EQ(events[2].phase, engine::PointerPhase::Up);
}

TEST(EventTranslation, IgnoresMouseEventsMadeFromTouchesAndHoverMoves) {
  EventTranslation t;
  engine::Input input;
  // SDL marks mouse events it synthesises from touches with this id. Accepting them would report
  // one finger as two pointers.
  EXPECT_FALSE(t.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), input));
  SDL_Event hover = Mouse(SDL_MOUSEMOTION, 5, 5);
  // No button held, so the motion is a hover.
  hover.motion.state = 0;
  EXPECT_FALSE(t.Translate(hover, input));
  input.BeginFrame();
  EXPECT_TRUE(input.pointerEvents().empty());
}

// Finger 77 gets id 10 and finger 99 gets 11. Lifting 77 frees 10, which finger 55 then takes
// while 99 still holds 11. Mouse events use id 0, so fingers do not collide with them.
TEST(EventTranslation, FingersKeepTheirPointerUntilLiftedAndSlotsAreReused) {
  EventTranslation t;
  t.SetSizes(585, 1263, 585, 1263);
  engine::Input input;
  t.Translate(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f), input);
  t.Translate(Finger(SDL_FINGERDOWN, 99, 0.1f, 0.1f), input);
  t.Translate(Finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f), input);
  t.Translate(Finger(SDL_FINGERUP, 77, 0.5f, 0.5f), input);
  t.Translate(Finger(SDL_FINGERDOWN, 55, 0.9f, 0.9f), input);
  EXPECT_FALSE(t.Translate(Finger(SDL_FINGERMOTION, 12345, 0, 0), input)) << "a finger never seen going down";
  input.BeginFrame();
  auto e = input.pointerEvents();
  // Six calls but five events: the motion of the unknown finger adds nothing.
  ASSERT_EQ(e.size(), 5u);
  EXPECT_EQ(e[0].id, 10);
  EXPECT_EQ(e[1].id, 11);
  EXPECT_EQ(e[2].id, 10);
  // A quarter of the way down from the top is three quarters up from the bottom.
  EXPECT_FLOAT_EQ(e[0].position.y, 1263 * 0.75f);
  EXPECT_EQ(e[4].id, 10) << "the lifted finger's slot goes to the next one";
}

TEST(EventTranslation, CancellingEndsHeldPointersAndSwallowsTheirLaterEvents) {
  EventTranslation t;
  t.SetSizes(585, 1263, 585, 1263);
  engine::Input input;
  t.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 100, 263), input);
  t.Translate(Mouse(SDL_MOUSEMOTION, 110, 263), input);
  t.Translate(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), input);
  input.BeginFrame();
  ASSERT_EQ(input.heldPointers().size(), 2u);

  // Ends the mouse press and the finger together. The moves and releases SDL still sends for them
  // must then return false, or the engine would see a second end for the same pointer.
  t.CancelPointers(input);
  EXPECT_FALSE(t.Translate(Mouse(SDL_MOUSEMOTION, 120, 263), input));
  EXPECT_FALSE(t.Translate(Mouse(SDL_MOUSEBUTTONUP, 120, 263), input));
  EXPECT_FALSE(t.Translate(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f), input));
  input.BeginFrame();
  auto e = input.pointerEvents();
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].phase, engine::PointerPhase::Cancel);
  EXPECT_EQ(e[0].id, 0);
  // The cancel carries the last drag position, not the press at x = 100. The y is 1263 - 263 =
  // 1000.
  EXPECT_EQ(e[0].position, (engine::Vec2{110, 1000})) << "where the button last was";
  EXPECT_EQ(e[1].phase, engine::PointerPhase::Cancel);
  EXPECT_EQ(e[1].id, 10);
  EXPECT_TRUE(input.heldPointers().empty());

  EXPECT_TRUE(t.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5), input)) << "a new press counts again";
  t.CancelPointers(input);
  t.CancelPointers(input);  // nothing held the second time
  input.BeginFrame();
  // One Down and one Cancel; the repeated cancel adds no event.
  EXPECT_EQ(input.pointerEvents().size(), 2u);
}

// The Android back key maps to Escape, so both codes share one engine key. Caps Lock stands for
// the keys without a mapping, which give an empty optional.
TEST(EventTranslation, KeysTheGameUsesAndNoOthers) {
  struct Case {
    SDL_Keycode code;
    std::optional<engine::Key> key;
  } cases[] = {{SDLK_a, engine::Key::A},         {SDLK_z, engine::Key::Z},       {SDLK_0, engine::Key::Alpha0},
               {SDLK_9, engine::Key::Alpha9},    {SDLK_F12, engine::Key::F12},   {SDLK_ESCAPE, engine::Key::Escape},
               {SDLK_AC_BACK, engine::Key::Escape}, {SDLK_SPACE, engine::Key::Space}, {SDLK_LEFT, engine::Key::LeftArrow},
               {SDLK_CAPSLOCK, std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(KeyFromSdl(c.code), c.key) << c.code;
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST(EventTranslation, TypedTextReachesTheEngineAsUtf8) {
  EventTranslation t;
  engine::Input input;
  // The accented letter takes two bytes, C3 AD, so the expected text checks that bytes pass
  // through unchanged and that the pieces are joined in order.
  for (const char* piece : {"Ma", "rt\xC3\xADn"}) {  // "Martín", in two SDL text events
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event holds a fixed-size array; SDL_strlcpy keeps within it and ends the text with a
    // zero.
    SDL_strlcpy(e.text.text, piece, sizeof(e.text.text));
    EXPECT_TRUE(t.Translate(e, input));
  }
  input.BeginFrame();
  EXPECT_EQ(input.typedText(), "Mart\xC3\xADn");
}

}  // namespace
}  // namespace platform
