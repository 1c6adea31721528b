// The desktop's text prompt: typed text and editing keys through the engine's input, the
// overlay while a prompt is open, limits, secure prompts, and what the caller gets.

#include "bases/text_entry_keyboard.h"

#include <gtest/gtest.h>

#include "bases/ov_behaviour.h"
#include "bases/utf8_text.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "tests/support/test_backends.h"

namespace Orvane {
namespace {

class Asker : public OVBehaviour {};

// A whole engine on test backends, so text and keys pass through its input queue and a tick before
// a test looks at the result. Members initialise in declaration order: engine has to precede
// keyboard and asker, whose initialisers create objects in its scene.
class TextEntry : public ::testing::Test {
 protected:
  // Each answer is appended, so an empty answers vector means the callback never ran; an empty
  // text handed over would still leave one entry.
  void Ask(int limit = 0, bool secure = false, std::string text = "") {
    asker->OpenKeyboard([this](const std::string& t) { answers.push_back(t); }, std::move(text),
                        KeyboardType::Default, false, false, secure, false, "Your name", limit);
  }
  void Type(const std::string& text) {
    engine.input().QueueText(text);
    Frame();
  }
  void Press(engine::Key key) {
    engine.input().QueueKey(key);
    Frame();
  }
  void Frame() { engine.Tick(1.0 / 60.0); }
  // What the overlay displays, which can differ from keyboard->typing() when a placeholder or
  // bullets stand in. Without a field the marker text makes a comparison fail instead of
  // dereferencing null.
  std::string Shown() const { return keyboard->field() ? keyboard->field()->text() : "<no overlay>"; }

  engine::LogCapture log;
  engine::Engine engine{engine::testing::WithTestBackends(engine::EngineConfig{.seed = 1})};
  TextEntryKeyboard* keyboard = engine.scene().CreateGameObject("Keyboard")->AddComponent<TextEntryKeyboard>();
  Asker* asker = engine.scene().CreateGameObject("Asker")->AddComponent<Asker>();
  std::vector<std::string> answers;
};

TEST_F(TextEntry, TypingEditingAndReturnGiveTheCallerTheText) {
  Ask();
  EXPECT_TRUE(engine.input().textInputWanted());
  EXPECT_EQ(Shown(), "Your name") << "the placeholder while nothing is typed";
  Type("Zoé");
  Type("!!");
  EXPECT_EQ(Shown(), "Zoé!!");
  // Two presses take the exclamation marks and the third takes é, two bytes in UTF-8; dropping one
  // byte would leave a broken sequence after Zo.
  Press(engine::Key::Backspace);
  Press(engine::Key::Backspace);
  Press(engine::Key::Backspace);
  EXPECT_EQ(keyboard->typing(), "Zo") << "one character per press, never half of one";
  Type("e");
  Press(engine::Key::Return);
  Frame();
  EXPECT_EQ(answers, std::vector<std::string>{"Zoe"});
  EXPECT_EQ(keyboard->field(), nullptr) << "the overlay goes with the prompt";
  EXPECT_FALSE(engine.input().textInputWanted());
  Frame();
  EXPECT_EQ(engine.scene().Find("Keyboard/KeyboardOverlay"), nullptr);
}

TEST_F(TextEntry, EscapeCancelsAndTheCallerGetsNothing) {
  Ask(0, false, "Rider");
  EXPECT_EQ(Shown(), "Rider") << "the prompt starts with its text";
  Type("X");
  Press(engine::Key::Escape);
  Frame();
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(keyboard->current(), nullptr);
  EXPECT_FALSE(engine.input().textInputWanted());
}

TEST_F(TextEntry, TheLimitHoldsWhileTypingAndSecurePromptsShowBullets) {
  Ask(4, true);
  // Six characters arrive in one piece against a limit of 4: the piece is cut, not refused.
  Type("secret");
  EXPECT_EQ(keyboard->typing(), "secr");
  // Four U+2022 bullets of three bytes each, one per character kept; the caller still receives the
  // plain text.
  EXPECT_EQ(Shown(), "\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2");
  Press(engine::Key::Return);
  Frame();
  EXPECT_EQ(answers, std::vector<std::string>{"secr"});
  EXPECT_EQ(log.Contains("secr"), false);
}

TEST_F(TextEntry, TheOverlaySitsAboveEveryScreen) {
  Ask();
  auto* canvas = engine.scene().Find("Keyboard/KeyboardOverlay")->GetComponent<engine::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_TRUE(canvas->overrideSorting());
  EXPECT_EQ(canvas->sortingOrder(), TextEntryKeyboard::OVERLAY_SORTING_ORDER);
  // Switching the object off with a prompt open has to release text input at once, before another
  // frame runs.
  keyboard->gameObject().SetActive(false);
  EXPECT_FALSE(engine.input().textInputWanted());
  Frame();
  EXPECT_TRUE(answers.empty());
}

TEST(Utf8Text, EditsWorkOnWholeCharacters) {
  struct Case {
    std::string text;
    int limit;
    std::string cut;
    std::string erased;
    int count;
  };
  // A limit of 0 means no limit, so abc stays whole. The third text is 1 + 2 + 3 + 1 = 7 bytes yet
  // counts as 4 characters.
  const Case cases[] = {
      {"", 3, "", "", 0},
      {"abc", 0, "abc", "ab", 3},
      {"né€x", 3, "né€", "né€", 4},
      {"日本語", 2, "日本", "日本", 3},
  };
  for (const Case& c : cases) {
    std::string cut = c.text;
    CutToCharacters(cut, c.limit);
    EXPECT_EQ(cut, c.cut) << c.text;
    std::string erased = c.text;
    EraseLastCharacter(erased);
    EXPECT_EQ(erased, c.erased) << c.text;
    EXPECT_EQ(CountCharacters(c.text), c.count) << c.text;
  }
}

}  // namespace
}  // namespace Orvane
