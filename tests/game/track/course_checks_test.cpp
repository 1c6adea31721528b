// The course checks of the map tool: the levels it refuses and the curve figures it reports.

#include "game/track/course_checks.h"

#include <gtest/gtest.h>

#include "tests/game/track/track_world.h"

namespace Orvane::test {
namespace {

// The two refused courses must each give exactly one problem, so a check that also fires on the
// other's fault fails here. The expected text is searched for as a substring, leaving the wording
// around it free.
TEST(CourseChecks, RefusesAClearLineAndALessonOnARampSlope) {
  struct Case {
    const char* path;
    const char* problem;  // "" when the course is accepted
  };
  const Case cases[] = {
      {"Course/Accepted", ""},
      {"Course/ClearLine", "the line x = 2.35 ... 5.00 runs clear from start to end"},
      {"Course/LessonOnRamp", "the lesson trigger TutorialBoost1 stands over the slope of Ramp1"},
  };
  TrackWorld world;
  for (const Case& c : cases) {
    const CourseReport report = CheckCourse(world.engine.resources(), c.path);
    if (*c.problem == '\0') {
      // front() is evaluated only when the expectation fails, which means the list has an entry;
      // on an accepted course it is never called on an empty vector.
      EXPECT_TRUE(report.problems.empty()) << c.path << ": " << report.problems.front();
      continue;
    }
    // ASSERT rather than EXPECT, because the next line calls front() whether or not it passes.
    ASSERT_EQ(report.problems.size(), 1u) << c.path;
    EXPECT_NE(report.problems.front().find(c.problem), std::string::npos) << c.path << ": " << report.problems.front();
  }
}

TEST(CourseChecks, MeasuresLengthObstacleRowsAndPatterns) {
  TrackWorld world;
  const CourseReport report = CheckCourse(world.engine.resources(), "Course/Accepted");
  EXPECT_FLOAT_EQ(report.figures.length, 210);
  EXPECT_EQ(report.figures.obstacles, 2);
  EXPECT_EQ(report.figures.rows, 2);
  // Two rows over 210 units: 2 * 100 / 210, about 0.95 rows per 100 units.
  EXPECT_NEAR(report.figures.rowsPer100(), 200.0f / 210.0f, 1e-4f);
  EXPECT_EQ(report.figures.patterns, std::vector<std::string>{"Bar across"});
  EXPECT_EQ(CheckCourse(world.engine.resources(), "Course/Missing").problems.size(), 1u) << "one line, no figures";
}

}  // namespace
}  // namespace Orvane::test
