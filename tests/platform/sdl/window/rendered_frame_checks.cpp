// The window front-end end to end: a real window and GL context (under Xvfb, or SDL's
// offscreen driver), the fixture scene drawn, and its pixels checked where the scene says
// they must be. ctest runs this program twice, once per driver.

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>
#include <unistd.h>

#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "platform/sdl/fixture_scene.h"
#include "platform/sdl/sdl_platform.h"

namespace platform {
namespace {

struct Rgb {
  int r, g, b;
};
Rgb At(const Image& image, int x, int y) {
  std::uint32_t p = image.At(x, y);
  return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff)};
}

// In an OpenGL 3.3 core context and in OpenGL ES 3.0 (the renderer keeps to what both have,
// so the same frame must come out of each), with the scene shaded offscreen at the default
// render scale and, once, straight into the window at full size.
struct Context {
  bool es;
  float renderScale;
};
void PrintTo(const Context& c, std::ostream* os) {
  *os << (c.es ? "OpenGL ES 3.0" : "OpenGL 3.3 core") << ", render scale " << c.renderScale;
}

class WindowTest : public ::testing::TestWithParam<Context> {
 protected:
  void SetUp() override {
    std::string error;
    bool noDisplay = false;
    SdlConfig config;
    config.window.hidden = true;
    config.window.openGlEs = GetParam().es;
    config.renderScale = GetParam().renderScale;
    window = SdlPlatform::Open(engine, config, error, noDisplay);
    ASSERT_TRUE(window) << error;
    scene = BuildFixtureScene(engine, {.ride = false});
    window->TickAndDraw(1.0 / 60);
    frame = window->Capture();
    glError = glGetError();  // a call outside what the context offers sets an error
    window->Present();
  }
  // Pixel (x, y) of the frame, y from the top, where world point `p` lands.
  std::pair<int, int> Project(engine::Vec3 p) const {
    engine::Vec3 s = scene.camera->GetComponent<engine::Camera>()->WorldToScreenPoint(
        p, static_cast<float>(frame.width), static_cast<float>(frame.height));
    return {static_cast<int>(s.x), frame.height - 1 - static_cast<int>(s.y)};
  }

  engine::LogCapture log{true};
  engine::Engine engine{engine::EngineConfig{.seed = 3}};
  std::unique_ptr<SdlPlatform> window;
  FixtureScene scene;
  Image frame;
  GLenum glError = GL_NO_ERROR;
};

TEST_P(WindowTest, SkyAtTheTopWaterLowTheMarkerWhereTheCameraProjectsIt) {
  ASSERT_EQ(frame.width, window->pixelWidth());
  ASSERT_GT(frame.height, frame.width) << "portrait";
  const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  EXPECT_EQ(version.starts_with("OpenGL ES"), GetParam().es) << version;
  EXPECT_EQ(glError, static_cast<GLenum>(GL_NO_ERROR));
  const engine::LightingSettings l;
  // Sky: between the horizon and zenith colours, bluer than it is red.
  Rgb sky = At(frame, 5, 5);
  EXPECT_GT(sky.b, sky.r + 40);
  EXPECT_GE(sky.b, static_cast<int>(l.skyTopColor.b * 255) - 8);
  EXPECT_LE(sky.r, static_cast<int>(l.skyHorizonColor.r * 255) + 8);
  // Water near the bottom: cyan-blue, far from the sky's hue and not the fog grey.
  Rgb water = At(frame, frame.width / 2, frame.height - 30);
  EXPECT_GT(water.g, water.r + 60);
  EXPECT_GT(water.b, water.r + 60);
  // The marker, a pure red box, where the engine's camera projects its centre.
  auto [mx, my] = Project(scene.marker->transform().position());
  ASSERT_GT(mx, 0);
  ASSERT_LT(my, frame.height);
  Rgb marker = At(frame, mx, my);
  EXPECT_GT(marker.r, 150);
  EXPECT_LT(marker.g, 40);
  EXPECT_LT(marker.b, 40);
  // The textured box: its cyan texture times its yellow colour.
  auto [tx, ty] = Project(scene.texturedMarker->transform().position());
  Rgb textured = At(frame, tx, ty);
  EXPECT_GT(textured.g, 120);
  EXPECT_LT(textured.r, 60);
  EXPECT_LT(textured.b, 60);
  EXPECT_EQ(log.Problems(), 0) << log.Joined();
}

TEST_P(WindowTest, LabelPixelsFallInsideItsRectangleOnly) {
  engine::Rect r = scene.label->rectTransform().worldRect();
  auto isMagenta = [](Rgb c) { return c.r > 170 && c.b > 170 && c.g < 90; };
  int inside = 0, outside = 0;
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x) {
      if (!isMagenta(At(frame, x, y))) continue;
      float sx = static_cast<float>(x) + 0.5f, sy = static_cast<float>(frame.height - 1 - y) + 0.5f;
      (r.Contains({sx, sy}) ? inside : outside)++;
    }
  EXPECT_GT(inside, 300) << "the label's glyphs are drawn";
  EXPECT_EQ(outside, 0);
}

TEST_P(WindowTest, ScreenshotPngHasTheRowsRightSideUp) {
  auto path = std::filesystem::temp_directory_path() / ("sr-window-" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(WritePng(frame, path.string()));
  int w = 0, h = 0, n = 0;
  unsigned char* png = stbi_load(path.string().c_str(), &w, &h, &n, 4);
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(w, frame.width);
  EXPECT_EQ(h, frame.height);
  EXPECT_EQ(std::memcmp(png, frame.rgba.data(), frame.rgba.size()), 0);
  // Row 0 of the file is the top of the screen: sky, not water.
  EXPECT_GT(png[2], png[0] + 40);
  stbi_image_free(png);
  std::filesystem::remove(path);
  engine::LogCapture quiet;
  EXPECT_FALSE(WritePng(frame, "/nonexistent-dir/shot.png"));
  EXPECT_EQ(quiet.Count("cannot write"), 1);
}

TEST_P(WindowTest, DenseSceneStaysUnderTwoHundredDrawCalls) {
  BuildFixtureScene(engine, {.trackLength = 600, .objects = 400, .particleRate = 60, .fullUi = true});
  window->TickAndDraw(1.0 / 60);
  window->Present();
  EXPECT_LE(window->lastStats().drawCalls, 200);
  EXPECT_GT(window->lastStats().instances, 50);
  EXPECT_GT(window->lastList().culled, 0) << "the far end of the track is out of view";
}

TEST_P(WindowTest, EverySpriteShowsItsOwnTextureOnTheFrameItIsFirstUploaded) {
  // Sprites new to the GPU upload while the UI pass batches: each must still be drawn with
  // its own pixels, not its neighbour's.
  engine::Transform* canvas = scene.label->transform().parent();
  const engine::Color colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  std::vector<engine::RectTransform*> rects;
  for (int i = 0; i < 3; ++i) {
    auto* r = engine.scene().CreateGameObject("Swatch", canvas)->AddComponent<engine::RectTransform>();
    r->SetAnchorMin({0.5f, 0.5f});
    r->SetAnchorMax({0.5f, 0.5f});
    r->SetAnchoredPosition({-300.0f + 300.0f * static_cast<float>(i), 0});
    r->SetSizeDelta({200, 200});
    auto texture = std::make_shared<engine::Texture>(4, 4, colours[i]);
    r->gameObject().AddComponent<engine::Image>()->SetSprite(engine::Sprite::WholeTexture(texture, "Swatch"));
    rects.push_back(r);
  }
  window->TickAndDraw(1.0 / 60);
  Image shot = window->Capture();
  window->Present();
  for (int i = 0; i < 3; ++i) {
    engine::Rect r = rects[static_cast<size_t>(i)]->worldRect();
    Rgb c = At(shot, static_cast<int>(r.x + r.width / 2), shot.height - 1 - static_cast<int>(r.y + r.height / 2));
    EXPECT_EQ(c.r > 200, colours[i].r > 0) << "swatch " << i;
    EXPECT_EQ(c.g > 200, colours[i].g > 0) << "swatch " << i;
    EXPECT_EQ(c.b > 200, colours[i].b > 0) << "swatch " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Contexts, WindowTest,
                         ::testing::Values(Context{false, SdlConfig{}.renderScale},
                                           Context{true, SdlConfig{}.renderScale}, Context{false, 1.0f}),
                         [](const ::testing::TestParamInfo<Context>& info) {
                           std::string name = info.param.es ? "Es30" : "Core33";
                           return info.param.renderScale < 1 ? name : name + "FullScale";
                         });

TEST(WindowWithoutDisplay, FailsWithNoDisplaySoTheGameCanSayHowToRunHeadless) {
  // What a shell without a display looks like: no X, no Wayland, no driver chosen.
  struct Unset {
    std::string name, value;
    bool had;
    explicit Unset(const char* n) : name(n), had(std::getenv(n) != nullptr) {
      if (had) value = std::getenv(n);
      unsetenv(n);
    }
    ~Unset() {
      if (had) setenv(name.c_str(), value.c_str(), 1);
    }
  } display("DISPLAY"), wayland("WAYLAND_DISPLAY"), driver("SDL_VIDEODRIVER");
  std::string error;
  bool noDisplay = false;
  auto window = Window::Open({}, error, noDisplay);
  EXPECT_FALSE(window);
  EXPECT_TRUE(noDisplay);
  EXPECT_NE(error.find("no display"), std::string::npos) << error;
}

}  // namespace
}  // namespace platform
