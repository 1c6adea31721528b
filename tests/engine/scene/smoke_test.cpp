/*
 * One tick of a default engine must run through and count as frame 1.
 */
#include <gtest/gtest.h>
#include "engine/engine.h"
TEST(Smoke, Builds) { engine::Engine e; e.Tick(0.016); EXPECT_EQ(e.time().frameCount(), 1); }
