// Where the sky begins on the screen: the horizon's lowest point, for the camera's pose.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/gl/render_list.h"
#include "platform/gl/sky_pass.h"

namespace platform {
namespace {

// Holds SkyBottom to values worked out with plain trigonometry. Each camera rotation in the table
// goes through ViewProjection, the inverse of that matrix goes to SkyBottom, and the height that
// comes back is compared on a scale from -1 at the bottom edge to 1 at the top.
float Tan(float degrees) { return std::tan(degrees * engine::kDegToRad); }

TEST(SkyBottom, IsTheHorizonsLowestPointOnTheScreen) {
  constexpr int kWidth = 585, kHeight = 1263;
  const float aspect = static_cast<float>(kWidth) / kHeight;
  struct Case {
    engine::Vec3 euler;  // pitch (down is positive), yaw, roll
    // Tan(30) is half of the 60 degree view: pitch 20 gives 0.364 / 0.577 = 0.63, while 40 would
    // give 1.45 and is held at 1.
    float expected;
    const char* what;
  } cases[] = {
      {{0, 0, 0}, 0, "level: across the middle"},
      {{0, 75, 0}, 0, "turning does not move it"},
      {{20, 0, 0}, Tan(20) / Tan(30), "looking down raises it"},
      {{-20, 0, 0}, -Tan(20) / Tan(30), "looking up lowers it"},
      {{40, 0, 0}, 1, "looking down past half the view: no sky"},
      {{-40, 0, 0}, -1, "looking up past half the view: all sky"},
      {{0, 0, 10}, -Tan(10) * aspect, "rolled: its lower end, at a side of the screen"},
      {{0, 0, -10}, -Tan(10) * aspect, "rolled the other way: the other side"},
      {{0, 0, 180}, -1, "upside down: the whole screen"},
  };
  for (const Case& c : cases) {
    CameraPose camera{{3, 4, -10}, engine::Quat::Euler(c.euler.x, c.euler.y, c.euler.z), 60, 0.3f, 1000};
    EXPECT_NEAR(SkyBottom(ViewProjection(camera, kWidth, kHeight).Inverse()), c.expected, 1e-3f) << c.what;
  }
}

}  // namespace
}  // namespace platform
