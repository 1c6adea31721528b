// map_tool: counts and validates the level templates of a resource root.
//
//   map_tool [--assets DIR] [--folder Maps] [--pattern Map*] [--scene Scenes/Game]
//
// Prints the length of the unbroken run Map0, Map1, ... (the value for the level loader's
// numberMaps), one line per template that is not a valid level (its structure, or a course
// that refuses: a line that runs clear from start to end, a lesson trigger over a ramp's
// slope), the templates after a gap (never played), and, with --scene, whether the scene's
// ResourcesManager agrees with the count (numberMaps equal to it, 0 <= ignoreFirstMapRandom <
// numberMaps). Then the difficulty curve, one line per level: length, obstacle pieces,
// obstacle rows per 100 units and the patterns the level brings first. Exit status 0 when all
// is well, 1 when anything is wrong, 2 on a usage error.

#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/resources/json_asset.h"
#include "engine/resources/prefab.h"
#include "game/core/core_registration.h"
#include "game/core/map_templates.h"
#include "game/player/player_registration.h"
#include "game/track/course_checks.h"
#include "game/track/track_registration.h"
#include "gameutils/root/root_registration.h"

namespace {

struct Options {
  std::string assets = engine::DefaultAssetsRoot();
  std::string folder = "Maps";
  std::string pattern = "Map*";
  std::string scene;
};

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    std::string* target = arg == "--assets"    ? &options.assets
                          : arg == "--folder"  ? &options.folder
                          : arg == "--pattern" ? &options.pattern
                          : arg == "--scene"   ? &options.scene
                                               : nullptr;
    if (!target || i + 1 >= argc) return false;
    *target = argv[++i];
  }
  return options.pattern.find('*') != std::string::npos;
}

std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Templates whose number lies beyond the first gap: they exist but are never played.
std::vector<std::string> AfterTheGap(engine::Resources& resources, const Options& options, int count) {
  std::vector<std::string> stranded;
  for (const std::string& path : resources.ListPaths(options.folder, typeid(engine::Prefab)))
    for (int n = count + 1; n < count + 1000; ++n)
      if (Orvane::MatchesNumberedName(NameOf(path), options.pattern, n)) stranded.push_back(path);
  return stranded;
}

// The first ResourcesManager component of a scene document (a list of roots or one object).
const engine::Json* FindResourcesManager(const engine::Json& node) {
  if (node.is_array()) {
    for (const engine::Json& root : node)
      if (const engine::Json* found = FindResourcesManager(root)) return found;
    return nullptr;
  }
  if (!node.is_object()) return nullptr;
  if (auto it = node.find("components"); it != node.end() && it->is_array())
    for (const engine::Json& c : *it)
      if (c.is_object() && c.value("type", "") == "ResourcesManager") return &c;
  if (auto it = node.find("children"); it != node.end()) return FindResourcesManager(*it);
  return nullptr;
}

bool CheckScene(engine::Resources& resources, const std::string& scenePath, int count) {
  // Read as plain JSON: the scene may name component types this tool does not register.
  auto scene = resources.Load<engine::JsonAsset>(scenePath);
  if (!scene) return false;  // the loader has said why
  const engine::Json* manager = FindResourcesManager(scene->document);
  if (!manager) {
    std::printf("%s: no ResourcesManager\n", scenePath.c_str());
    return false;
  }
  const int numberMaps = manager->value("numberMaps", 0);
  const int ignoreFirst = manager->value("ignoreFirstMapRandom", 0);
  bool ok = true;
  if (numberMaps != count) {
    std::printf("%s: numberMaps is %d, the templates count %d\n", scenePath.c_str(), numberMaps, count);
    ok = false;
  }
  if (ignoreFirst < 0 || ignoreFirst >= numberMaps) {
    std::printf("%s: ignoreFirstMapRandom %d is outside 0 ... %d\n", scenePath.c_str(), ignoreFirst, numberMaps - 1);
    ok = false;
  }
  return ok;
}

// The difficulty curve, one line per level in play order; a pattern is new on the first
// level that has it.
void PrintCurve(const std::vector<std::pair<std::string, Orvane::CourseFigures>>& curve) {
  std::printf("level  template  length  obstacles  rows  rows/100  new patterns\n");
  std::set<std::string> seen;
  int level = 0;
  for (const auto& [name, figures] : curve) {
    std::string brought;
    for (const std::string& pattern : figures.patterns)
      if (seen.insert(pattern).second) brought += (brought.empty() ? "" : ", ") + pattern;
    std::printf("%5d  %-8s  %6.0f  %9d  %4d  %8.2f  %s\n", ++level, name.c_str(), figures.length, figures.obstacles,
                figures.rows, figures.rowsPer100(), brought.empty() ? "-" : brought.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: map_tool [--assets DIR] [--folder Maps] [--pattern Map*] [--scene Scenes/Game]\n");
    return 2;
  }
  engine::Engine engine({.seed = 1, .dataFolder = {}, .assetsRoot = options.assets});
  Orvane::GameUtils::RegisterServicesComponents(engine.components());
  Orvane::GameUtils::RegisterServicesAssetLoaders(engine.resources());
  Orvane::RegisterGameCoreComponents(engine.components());
  Orvane::RegisterPlayerComponents(engine.components());
  // Level templates hold the track pieces: obstacles, diamonds, rivals, tutorial triggers.
  Orvane::RegisterTrackComponents(engine.components());

  engine::Resources& resources = engine.resources();
  const int count = Orvane::CountNumberedTemplates(resources, options.folder, options.pattern);
  std::printf("%d templates in %s/%s\n", count, options.assets.c_str(), options.folder.c_str());
  bool ok = count > 0;
  std::vector<std::pair<std::string, Orvane::CourseFigures>> curve;
  for (int i = 0; i < count; ++i) {
    std::string name = options.pattern;
    name.replace(name.find('*'), 1, std::to_string(i));
    for (const std::string& candidate : resources.ListPaths(options.folder, typeid(engine::Prefab))) {
      if (NameOf(candidate) != name) continue;
      std::vector<std::string> problems = Orvane::ValidateMapTemplate(resources, candidate).problems;
      if (problems.empty()) {
        Orvane::CourseReport course = Orvane::CheckCourse(resources, candidate);
        problems = std::move(course.problems);
        curve.emplace_back(name, std::move(course.figures));
      }
      for (const std::string& problem : problems) std::printf("%s: %s\n", candidate.c_str(), problem.c_str());
      ok = ok && problems.empty();
      break;
    }
  }
  for (const std::string& path : AfterTheGap(resources, options, count)) {
    std::printf("%s: after a gap in the numbering, never played\n", path.c_str());
    ok = false;
  }
  if (!options.scene.empty()) ok = CheckScene(resources, options.scene, count) && ok;
  PrintCurve(curve);
  std::printf(ok ? "ok\n" : "problems found\n");
  return ok ? 0 : 1;
}
