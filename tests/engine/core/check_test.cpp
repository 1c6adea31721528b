#include "engine/core/check.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The tiers as this build has them: a check that is on stops the program naming its
// condition; one that is off does not even evaluate it.
TEST(Checks, ACheckThatIsOnStopsTheProgramAndOneThatIsOffCostsNothing) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  int evaluated = 0;
  const auto fails = [&evaluated] {
    ++evaluated;
    return false;
  };
  if (SR_ASSERTS_ON) {
    EXPECT_DEATH(SR_ASSERT(1 + 1 == 3), "SR_ASSERT failed: 1 \\+ 1 == 3");
  } else {
    SR_ASSERT(fails());
    EXPECT_EQ(evaluated, 0);
  }
  if (SR_VALIDATE_ON) {
    EXPECT_DEATH(SR_VALIDATE(fails()), "SR_VALIDATE failed: fails\\(\\)");
  } else {
    SR_VALIDATE(fails());
    EXPECT_EQ(evaluated, 0);
  }
  SR_ASSERT(evaluated == 0);
}

TEST(Checks, TheValidateTierIsOnlyOnWhereTheAssertTierIs) {
  EXPECT_TRUE(SR_ASSERTS_ON || !SR_VALIDATE_ON);
#ifdef NDEBUG
  EXPECT_FALSE(SR_VALIDATE_ON) << "an optimised build skips the expensive checks";
#else
  EXPECT_TRUE(SR_ASSERTS_ON);
#endif
}

}  // namespace
}  // namespace engine
