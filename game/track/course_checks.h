#pragma once
// Course checks of a level: what the map tool refuses in a level's content beyond its
// structure (game/core/map_templates.h), and the figures of the difficulty curve it reports.
//
// Refused:
// - a clear line: a stretch of the steering range (world X -5 ... 5) that no obstacle crosses
//   from the start to the end, so the level is won with one swipe and nothing else;
// - a lesson trigger over a ramp's slope: a jet ski halted there slides back down and crosses
//   the trigger again.
// Figures: the length (the final zone's Z), the obstacle pieces, the obstacle rows (obstacles
// less than ROW_SPAN apart along Z are one row: a wall of floats, a field of bars), rows per
// 100 units, and the patterns in the order the level brings them (children named
// "Pattern:<name>", set by the level generator).

#include <string>
#include <vector>

#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"

namespace Orvane {

/// The rider's sphere: an obstacle closer than this to a line blocks it.
inline constexpr float RIDER_RADIUS = 0.35f;
/// Obstacles nearer than this along Z are one row.
inline constexpr float ROW_SPAN = 5.0f;
/// Prefix of the names of the pattern markers.
inline constexpr const char* PATTERN_MARKER = "Pattern:";

struct CourseFigures {
  float length = 0;
  int obstacles = 0;
  int rows = 0;
  std::vector<std::string> patterns;
  float rowsPer100() const { return length > 0 ? 100.0f * static_cast<float>(rows) / length : 0.0f; }
};

/// What the course below the map root `root` (built detached) does wrong; empty when fine.
std::vector<std::string> CourseProblems(const engine::GameObject& root);
/// The curve figures of the course below `root`.
CourseFigures MeasureCourse(const engine::GameObject& root);

/// Loads the map template at `path` and checks and measures it. A template that does not
/// load gives one problem and no figures.
struct CourseReport {
  std::vector<std::string> problems;
  CourseFigures figures;
};
CourseReport CheckCourse(engine::Resources& resources, const std::string& path);

}  // namespace Orvane
