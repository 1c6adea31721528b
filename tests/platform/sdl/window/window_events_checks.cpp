// The window as the application sees it: its title and flags, the application hooks that
// window events become, quitting, and the sound device the engine plays through.

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "platform/sdl/sdl_platform.h"
#include "tests/support/test_product.h"

namespace platform {
namespace {

// Keeps the hook calls in the order they came, so a test compares the whole sequence at once: a
// doubled, absent or swapped call all give a different vector.
class HookLog final : public engine::Component {
 public:
  std::vector<std::string> calls;
  void OnApplicationPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
  void OnApplicationFocus(bool focused) override { calls.push_back(focused ? "focus" : "blur"); }
  void OnApplicationQuit() override { calls.push_back("quit"); }
};

// Gives each test its own engine and one hidden window, with a camera and a HookLog in the scene
// and one frame already run.
class WindowEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    bool noDisplay = false;
    SdlConfig config;
    config.window.hidden = true;
    window = SdlPlatform::Open(engine, config, error, noDisplay);
    // A fatal failure in SetUp makes gtest skip the test body, so the tests use window without
    // checking it again.
    ASSERT_TRUE(window) << error;
    engine.scene().CreateGameObject("Camera")->AddComponent<engine::Camera>();
    hooks = engine.scene().CreateGameObject("Hooks")->AddComponent<HookLog>();
    window->TickAndDraw(1.0 / 60);
  }
  // Only queues the event: nothing changes until the test calls PollEvents. The id is read from
  // the open window, so window must not be null here.
  void PushWindowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    e.window.windowID = SDL_GetWindowID(window->window().sdl());
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  void PushQuit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }

  // Members are destroyed in reverse order: the window goes before the engine it was opened on,
  // and the log goes last. The hooks pointer is borrowed from the scene and must not be deleted
  // here.
  engine::LogCapture log{true};
  engine::Engine engine{engine::EngineConfig{.seed = 5, .product = engine::testing::TestProduct()}};
  std::unique_ptr<SdlPlatform> window;
  HookLog* hooks = nullptr;
};

TEST_F(WindowEvents, PortraitResizableHighDpiWindowTitledWithTheProductName) {
  SDL_Window* w = window->window().sdl();
  EXPECT_EQ(std::string(SDL_GetWindowTitle(w)), engine::testing::TestProduct().productName);
  int width = 0, height = 0;
  SDL_GetWindowSize(w, &width, &height);
  EXPECT_EQ(width, 585);
  EXPECT_EQ(height, 1263);
  const Uint32 flags = SDL_GetWindowFlags(w);
  EXPECT_TRUE(flags & SDL_WINDOW_RESIZABLE);
  EXPECT_TRUE(flags & SDL_WINDOW_ALLOW_HIGHDPI);
  // The engine works in the drawable's pixels, which on a high-DPI display can outnumber the 585
  // by 1263 window units checked above.
  EXPECT_EQ(engine.input().screenSize(), (engine::ScreenSize{window->pixelWidth(), window->pixelHeight()}));
}

TEST_F(WindowEvents, MinimisingPausesHoldsTheSoundAndCancelsPointersFocusFollowsTheKeyboard) {
  ASSERT_NE(window->sound(), nullptr) << "ctest runs this with SDL's dummy sound driver";
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.windowID = SDL_GetWindowID(window->window().sdl());
  ASSERT_EQ(SDL_PushEvent(&press), 1);
  EXPECT_TRUE(window->PollEvents());
  // PollEvents takes the press in, and the frame after it makes the pointer count as held.
  window->TickAndDraw(1.0 / 60);
  ASSERT_EQ(engine.input().heldPointers().size(), 1u);

  // Three events, two hook calls: the focus loss gives blur, the first minimise gives pause, and
  // the second finds the window already paused.
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);  // repeats change nothing
  EXPECT_TRUE(window->PollEvents());
  EXPECT_TRUE(window->paused());
  EXPECT_TRUE(window->sound()->outputHeld());
  EXPECT_EQ(hooks->calls, (std::vector<std::string>{"blur", "pause"}));

  PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_TRUE(window->PollEvents());
  EXPECT_FALSE(window->paused());
  EXPECT_FALSE(window->sound()->outputHeld());
  EXPECT_EQ(hooks->calls, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
  // No button release was ever pushed, so the held press has to end by itself: the next frame
  // reports one Cancel and the pointer is let go.
  window->TickAndDraw(1.0 / 60);
  ASSERT_EQ(engine.input().pointerEvents().size(), 1u);
  EXPECT_EQ(engine.input().pointerEvents()[0].phase, engine::PointerPhase::Cancel);
  EXPECT_TRUE(engine.input().heldPointers().empty());
  EXPECT_EQ(log.Problems(), 0) << log.Joined();
}

TEST_F(WindowEvents, ClosingTheWindowOrAQuitEventEndsTheRunWithoutCallingQuitHooks) {
  // PollEvents turns false for good, so the driver loop stops before its next frame; the
  // loop's owner calls Engine::Quit on the main thread afterwards.
  struct Case {
    const char* what;
    bool close;
  };
  // Both ways of ending run against a fresh engine and window, since a quit, once asked for,
  // cannot be taken back on the same window.
  for (Case c : {Case{"close", true}, Case{"quit (SIGINT, SIGTERM)", false}}) {
    SCOPED_TRACE(c.what);
    std::string error;
    bool noDisplay = false;
    engine::Engine other;
    auto* otherHooks = other.scene().CreateGameObject("Hooks")->AddComponent<HookLog>();
    window.reset();  // one window at a time, as in the game
    window = SdlPlatform::Open(other, SdlConfig{.window = {.hidden = true}}, error, noDisplay);
    ASSERT_TRUE(window) << error;
    if (c.close) PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    else PushQuit();
    EXPECT_FALSE(window->PollEvents());
    EXPECT_FALSE(window->PollEvents()) << "a quit stays asked for";
    EXPECT_EQ(other.time().frameCount(), 0) << "no frame after the quit";
    EXPECT_TRUE(otherHooks->calls.empty());
    // The window member outlives the loop body but other does not, so the window must be closed
    // before the engine it was opened on is destroyed.
    window.reset();
  }
}

TEST_F(WindowEvents, AudioSourcesPlayThroughTheMixerUntilTheWindowCloses) {
  ASSERT_NE(window->sound(), nullptr);
  EXPECT_EQ(engine.audio().backend(), window->sound());
  auto* source = engine.scene().CreateGameObject("Engine noise")->AddComponent<engine::AudioSource>();
  // 44100 samples at 44100 Hz in one channel make one second of sound; looping keeps it playing
  // however long the checks take.
  source->SetClip(std::make_shared<engine::AudioClip>("hum", 44100, 1, std::vector<std::int16_t>(44100, 800)));
  source->SetLoop(true);
  source->Play();
  window->TickAndDraw(1.0 / 60);
  ASSERT_EQ(window->sound()->voices().size(), 1u);
  // With -1 SDL_mixer counts the playing channels, so this confirms that the one voice really
  // occupies one.
  EXPECT_EQ(Mix_Playing(-1), 1);

  window.reset();
  EXPECT_EQ(engine.audio().backend(), nullptr) << "the engine must not keep a closed device";
  engine.Tick(1.0 / 60);  // and goes on silent
  EXPECT_EQ(log.Problems(), 0) << log.Joined();
}

TEST(WindowWithoutSound, TheGameGoesOnSilentAfterOneLine) {
  engine::LogCapture log;
  const std::string was = SDL_getenv("SDL_AUDIODRIVER") ? SDL_getenv("SDL_AUDIODRIVER") : "";
  SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  engine::Engine engine;
  std::string error;
  bool noDisplay = false;
  auto window = SdlPlatform::Open(engine, SdlConfig{.window = {.hidden = true}}, error, noDisplay);
  // Put back before the first assertion, so that a failed ASSERT cannot leave the bad driver name
  // to later tests in the same process.
  SDL_setenv("SDL_AUDIODRIVER", was.c_str(), 1);
  ASSERT_TRUE(window) << error;
  EXPECT_EQ(window->sound(), nullptr);
  EXPECT_EQ(engine.audio().backend(), nullptr);
  // One problem in total and one matching line below: together they show that the absent device is
  // reported once and nothing else goes wrong.
  EXPECT_EQ(log.Problems(), 1);
  EXPECT_EQ(log.Count("no sound device"), 1) << log.Joined();
  window->TickAndDraw(1.0 / 60);
}

}  // namespace
}  // namespace platform
