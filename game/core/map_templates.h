#pragma once
// Authoring checks of the level templates (used by tools/map_tool and by
// ResourcesManager::GetCount): the count of the unbroken run Map0, Map1, ... and the
// validation of one template's structure.
//
// A valid template is a prefab that loads, whose single root carries a Map component, with a
// direct child "SpawnPoint", a direct child "_FinalZone" with a descendant "PosEnding", and
// the tagged pieces a run needs: at least one "Water", one "Ending" and one "CheckSuccess".

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"

namespace Orvane {

/// Tags the riding reacts to; a run needs the first three.
inline constexpr std::string_view REQUIRED_MAP_TAGS[] = {"Water", "Ending", "CheckSuccess"};

/// Whether the file name `name` matches `pattern` with its single "*" standing for the
/// decimal `number` ("Map*" and 3 match "Map3").
bool MatchesNumberedName(std::string_view name, std::string_view pattern, int number);

/// The largest c such that, for every i < c, a prefab in the resource folder `folder` or below
/// is named `pattern` with "*" replaced by i. A gap ends the count.
int CountNumberedTemplates(engine::Resources& resources, std::string_view folder, std::string_view pattern);

/// What is wrong with one map template; empty when it is valid.
struct MapProblems {
  std::string file;
  std::vector<std::string> problems;
  bool ok() const { return problems.empty(); }
};

/// Loads the prefab at `path` through `resources` and checks its structure (see the header
/// comment). Nothing is put into a scene.
MapProblems ValidateMapTemplate(engine::Resources& resources, const std::string& path);

}  // namespace Orvane
