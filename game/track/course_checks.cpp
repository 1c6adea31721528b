/*
 * Inspects a level's object tree without running it, and returns messages and figures. CheckCourse
 * loads and builds the tree, then hands its root to CourseProblems and MeasureCourse, which only
 * read it and can be called separately. The problem checks work on collider bounds, while the
 * figures use object positions and names.
 */
#include "game/track/course_checks.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/physics/collider.h"
#include "engine/resources/prefab.h"
#include "game/core/map.h"
#include "game/player/player.h"
#include "game/track/obstacle_behaviour.h"
#include "game/track/trigger_tutorial.h"

namespace Orvane {

namespace {

// One collider's bounds with the name to show in a message; an object with several colliders gives
// several pieces.
struct Piece {
  std::string name;
  engine::Aabb bounds;
};

// The bounds of every collider below each object that carries a component of type T.
template <typename T>
std::vector<Piece> PiecesWith(const engine::GameObject& root) {
  std::vector<Piece> pieces;
  for (const T* component : root.GetComponentsInChildren<T>(true))
    for (const engine::Collider* collider : component->gameObject().template GetComponentsInChildren<engine::Collider>(true))
      pieces.push_back({component->gameObject().name(), collider->bounds()});
  return pieces;
}

// A ramp is named after the parent of its tagged collider, or after the collider's own object when
// it has no parent.
std::vector<Piece> Ramps(const engine::GameObject& root) {
  std::vector<Piece> ramps;
  for (const engine::Collider* collider : root.GetComponentsInChildren<engine::Collider>(true))
    if (collider->gameObject().CompareTag("Ramp")) {
      const engine::Transform* parent = collider->transform().parent();
      ramps.push_back({parent ? parent->gameObject().name() : collider->gameObject().name(), collider->bounds()});
    }
  return ramps;
}

// `format` must take exactly two floating-point values; text beyond 159 characters is cut off.
std::string Format(const char* format, float a, float b) {
  char text[160];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

// Stretches of the steering range that no obstacle ever comes within RIDER_RADIUS of.
std::vector<std::pair<float, float>> ClearLines(const std::vector<Piece>& obstacles) {
  std::vector<std::pair<float, float>> covered;
  // Widening by the radius lets the rider be treated as a point: an obstacle from -1 to 1 blocks
  // -1.35 to 1.35, which alone leaves -5 to -1.35 and 1.35 to 5 clear. Z is ignored, so obstacles
  // anywhere along the course count together.
  for (const Piece& o : obstacles) covered.emplace_back(o.bounds.min.x - RIDER_RADIUS, o.bounds.max.x + RIDER_RADIUS);
  std::sort(covered.begin(), covered.end());
  std::vector<std::pair<float, float>> clear;
  float reach = -Player::MAX_TARGET_X;
  for (const auto& [from, to] : covered) {
    if (from > reach) clear.emplace_back(reach, std::min(from, Player::MAX_TARGET_X));
    // A wide obstacle may reach past later, narrower ones, so the covered edge must never move
    // back.
    reach = std::max(reach, to);
  }
  if (reach < Player::MAX_TARGET_X) clear.emplace_back(reach, Player::MAX_TARGET_X);
  // Obstacles beyond the steering range can give reversed stretches: with the edge at 5.35 and the
  // next obstacle starting at 6, the pair is 5.35 to 5.
  std::erase_if(clear, [](const auto& line) { return line.second <= line.first; });
  return clear;
}

// Height is left out, so a trigger hanging above a slope counts; bounds that merely touch count
// too.
bool OverlapsAlongXAndZ(const engine::Aabb& a, const engine::Aabb& b) {
  return a.min.x <= b.max.x && a.max.x >= b.min.x && a.min.z <= b.max.z && a.max.z >= b.min.z;
}

}  // namespace

std::vector<std::string> CourseProblems(const engine::GameObject& root) {
  std::vector<std::string> problems;
  for (const auto& [from, to] : ClearLines(PiecesWith<ObstacleBehaviour>(root)))
    problems.push_back(Format("the line x = %.2f ... %.2f runs clear from start to end: one swipe wins the level",
                              from, to));
  const std::vector<Piece> ramps = Ramps(root);
  for (const Piece& lesson : PiecesWith<TriggerTutorial>(root))
    for (const Piece& ramp : ramps)
      if (OverlapsAlongXAndZ(lesson.bounds, ramp.bounds))
        problems.push_back("the lesson trigger " + lesson.name + " stands over the slope of " + ramp.name +
                           ": a jet ski halted there slides back and crosses it again");
  return problems;
}

// The final zone and the pattern markers are looked for among the root's direct children only,
// obstacles at any depth. Without a final zone the length stays 0, and rowsPer100 then gives 0.
CourseFigures MeasureCourse(const engine::GameObject& root) {
  CourseFigures figures;
  for (const auto& child : root.transform().children()) {
    const std::string& name = child->name();
    if (name == Map::FINAL_ZONE) figures.length = child->transform().position().z;
    // rfind from position 0 tests for the prefix alone: "Pattern:Wall" adds "Wall".
    if (name.rfind(PATTERN_MARKER, 0) == 0) figures.patterns.push_back(name.substr(std::string(PATTERN_MARKER).size()));
  }
  std::vector<float> zs;
  for (const ObstacleBehaviour* obstacle : root.GetComponentsInChildren<ObstacleBehaviour>(true))
    zs.push_back(obstacle->transform().position().z);
  std::sort(zs.begin(), zs.end());
  figures.obstacles = static_cast<int>(zs.size());
  // Each obstacle is measured against the one before it, not against the start of its row, which
  // is why the list must be sorted. Positions 0, 4, 8 and 14 make two rows: the gaps of 4 join the
  // first three, and the gap of 6 starts a new row.
  for (size_t i = 0; i < zs.size(); ++i)
    if (i == 0 || zs[i] - zs[i - 1] >= ROW_SPAN) ++figures.rows;
  return figures;
}

CourseReport CheckCourse(engine::Resources& resources, const std::string& path) {
  CourseReport report;
  std::string error;
  auto prefab = resources.TryLoad<engine::Prefab>(path, error);
  auto trees = prefab ? prefab->BuildDetached(resources, error) : std::vector<std::unique_ptr<engine::GameObject>>{};
  // Covers both a failed load and a failed build; the fixed text ensures that a failure without a
  // message is still reported.
  if (trees.empty()) {
    report.problems.push_back(error.empty() ? "does not load" : error);
    return report;
  }
  // Only the first tree is examined. The report holds its own strings and numbers, so the trees
  // can be freed on return.
  report.problems = CourseProblems(*trees.front());
  report.figures = MeasureCourse(*trees.front());
  return report;
}

}  // namespace Orvane
