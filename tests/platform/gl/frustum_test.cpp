// Frustum culling against the camera the renderer draws with.

#include <gtest/gtest.h>

#include "platform/gl/frustum.h"
#include "platform/gl/render_list.h"

namespace platform {
namespace {

TEST(Frustum, KeepsWhatTheCameraSeesAndDropsTheRest) {
  CameraPose camera{{0, 0, 0}, engine::Quat::Identity(), 60, 0.5f, 100};
  Frustum f(ViewProjection(camera, 585, 1263));
  struct Case {
    engine::Vec3 centre;
    float radius;
    bool visible;
    const char* what;
  } cases[] = {
      {{0, 0, 10}, 0.5f, true, "straight ahead"},
      {{0, 0, -10}, 0.5f, false, "behind"},
      {{0, 0, 150}, 1, false, "beyond the far plane"},
      {{0, 0, 100.5f}, 1, true, "straddling the far plane"},
      {{0, 0, 0.1f}, 0.1f, false, "before the near plane"},
      {{6, 0, 10}, 0.5f, false, "right of a portrait view"},  // half width at 10 is about 2.7
      {{3, 0, 10}, 0.5f, true, "just inside the right edge by its radius"},
      {{0, 7, 10}, 0.5f, false, "above the top"},
      {{0, 5.5f, 10}, 0.5f, true, "inside the top"},
  };
  for (const Case& c : cases) EXPECT_EQ(f.Intersects(c.centre, c.radius), c.visible) << c.what;
}

TEST(Frustum, FollowsTheCameraRotation) {
  // Turned to look along +X: what was ahead is now to the left, out of view.
  CameraPose camera{{0, 0, 0}, engine::Quat::Euler(0, 90, 0), 60, 0.5f, 100};
  Frustum f(ViewProjection(camera, 585, 1263));
  EXPECT_TRUE(f.Intersects({10, 0, 0}, 0.5f));
  EXPECT_FALSE(f.Intersects({0, 0, 10}, 0.5f));
}

}  // namespace
}  // namespace platform
