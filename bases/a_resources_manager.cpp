/*
 * Backs the header's loading templates with the steps that do not depend on the loaded type.
 * LoadIterator lists a folder once and tests each numbered path against that list, while LoadJson
 * parses the text here and converts it in the template, so a missing file, bad syntax and a wrong
 * shape are reported at three separate points.
 */
#include "bases/a_resources_manager.h"

#include <algorithm>

#include "engine/core/log.h"

namespace Orvane {

void AResourcesManager::DebugCheckNbResources(const std::string& /*path*/, int /*nb*/) {}

void AResourcesManager::DebugLog(std::string_view message) {
  // Without a linked services root the active category is None, so the message is dropped.
  if (ActiveLogCategories() != OVLogCategories::GUResourceLoad) return;
  engine::log::Info("[GameUtils - Ressource Loader] " + std::string(message));
}

void AResourcesManager::Update() {
  if (!_needUnload) return;
  // Cleared before the unload, so a request raised while it runs is kept for the next Update.
  _needUnload = false;
  if (engine::Engine* e = engine()) e->resources().UnloadUnused();
}

bool AResourcesManager::ReadJsonText(const std::string& file, nlohmann::json& out) {
  engine::Engine* e = engine();
  std::string error;
  auto text = e ? e->resources().TryLoad<engine::TextAsset>(file, error) : nullptr;
  if (!text) {
    // A missing file goes through the filtered log, whereas text that fails to parse is logged as
    // an error outside that filter.
    DebugLog("[JSON]: " + file + " not found !");
    return false;
  }
  if (!engine::ParseJsonText(text->text, out, error)) {
    engine::log::Error("[JSON]: " + file + ": " + error);
    return false;
  }
  return true;
}

// Numbered resources sit beside `path` in its folder; one listing answers every number.
std::vector<std::string> AResourcesManager::ListSiblings(const std::string& path, std::type_index type) {
  // For "Levels/Level_" the folder is "Levels"; a path without a slash gives an empty folder name.
  // Callers check that an engine exists before coming here.
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
  return engine()->resources().ListPaths(folder, type);
}

bool AResourcesManager::Contains(const std::vector<std::string>& sorted, const std::string& path) {
  // Binary search needs ascending order, and LoadIterator passes the engine's listing as it comes,
  // so that listing has to be sorted.
  return std::binary_search(sorted.begin(), sorted.end(), path);
}

void AResourcesManager::LogLoaded(const std::string& path, size_t count, const std::string& typeName) {
  DebugLog("[" + path + "] : " + std::to_string(count) + " " + typeName + " load !");
}

void AResourcesManager::ReportDuplicate(const std::string& resource) {
  engine::log::Warning("[GameUtils - Ressource Loader] " + resource + ": another resource has the same name; kept the first");
}

void AResourcesManager::ReportWrongJson(const std::string& file, const char* why) {
  engine::log::Error("[JSON]: " + file + " does not hold the expected data: " + why);
}

}  // namespace Orvane
