/*
 * Counts numbered level templates and checks the structure of a single one. Validation goes
 * through loading, the root count and a detached build, and stops at the first that fails because
 * each needs the one before; the structure check then gathers all its findings, so an author sees
 * them together. Findings are returned as text in the result.
 */
#include "game/core/map_templates.h"

#include <algorithm>
#include <set>

#include "engine/scene/game_object.h"
#include "game/core/map.h"

namespace Orvane {

namespace {

std::string_view NameOf(std::string_view path) {
  // Keeps what follows the last slash, so "Levels/Map3" gives "Map3"; a path without a slash is
  // returned whole.
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

const engine::GameObject* DirectChild(const engine::GameObject& parent, std::string_view name) {
  for (const auto& child : parent.transform().children())
    if (child->name() == name) return child.get();
  return nullptr;
}

// Searches depth first: a child's whole subtree is searched before its next sibling. The parent
// itself is not tested.
const engine::GameObject* Descendant(const engine::GameObject& parent, std::string_view name) {
  for (const auto& child : parent.transform().children()) {
    if (child->name() == name) return child.get();
    if (const engine::GameObject* found = Descendant(*child, name)) return found;
  }
  return nullptr;
}

void CollectTags(const engine::GameObject& object, std::set<std::string>& tags) {
  tags.insert(object.tag());
  for (const auto& child : object.transform().children()) CollectTags(*child, tags);
}

void CheckStructure(const engine::GameObject& root, std::vector<std::string>& problems) {
  if (!root.GetComponent<Map>()) problems.emplace_back("the root has no Map component");
  if (!DirectChild(root, Map::SPAWN_POINT)) problems.emplace_back("no direct child \"SpawnPoint\"");
  // The search for the ending starts from this child, so a "PosEnding" elsewhere in the template
  // does not satisfy the check.
  const engine::GameObject* finalZone = DirectChild(root, Map::FINAL_ZONE);
  if (!finalZone)
    problems.emplace_back("no direct child \"_FinalZone\"");
  else if (!Descendant(*finalZone, Map::POS_ENDING))
    problems.emplace_back("no \"PosEnding\" below \"_FinalZone\"");
  // Tags are gathered from the root and everything below it, so a required piece may sit at any
  // depth. The set folds repeats, as one object per tag is enough.
  std::set<std::string> tags;
  CollectTags(root, tags);
  for (std::string_view tag : REQUIRED_MAP_TAGS)
    if (!tags.contains(std::string(tag))) problems.push_back("nothing tagged \"" + std::string(tag) + "\"");
}

}  // namespace

bool MatchesNumberedName(std::string_view name, std::string_view pattern, int number) {
  const size_t star = pattern.find('*');
  // A pattern without a star matches nothing. This also ends the loop in CountNumberedTemplates,
  // where a fixed name would otherwise match every number.
  if (star == std::string_view::npos) return false;
  std::string expected(pattern.substr(0, star));
  // The number is written without padding, so "Map*" and 3 match "Map3" but not "Map03".
  expected += std::to_string(number);
  expected += pattern.substr(star + 1);
  return name == expected;
}

int CountNumberedTemplates(engine::Resources& resources, std::string_view folder, std::string_view pattern) {
  const std::vector<std::string> paths = resources.ListPaths(folder, typeid(engine::Prefab));
  auto exists = [&](int number) {
    return std::any_of(paths.begin(), paths.end(),
                       [&](const std::string& p) { return MatchesNumberedName(NameOf(p), pattern, number); });
  };
  // Numbering starts at 0: with Map0, Map1 and Map3 the count is 2, and without Map0 it is 0.
  int count = 0;
  while (exists(count)) ++count;
  return count;
}

MapProblems ValidateMapTemplate(engine::Resources& resources, const std::string& path) {
  MapProblems result{path, {}};
  std::string error;
  auto prefab = resources.TryLoad<engine::Prefab>(path, error);
  if (!prefab) {
    result.problems.push_back(error.empty() ? "does not load" : error);
    return result;
  }
  // Checked before the build, so that front() below is the template's only root.
  if (prefab->rootCount() != 1) {
    result.problems.emplace_back("a map template has exactly one root object");
    return result;
  }
  auto trees = prefab->BuildDetached(resources, error);
  if (trees.empty()) {
    result.problems.push_back(error);
    return result;
  }
  CheckStructure(*trees.front(), result.problems);
  return result;
}

}  // namespace Orvane
