#pragma once
// AResourcesManager: the base of the resource loaders (the level loader, the string tables,
// the sounds). Typed loading through the engine's Resources by path (without extension), by
// numbered sequence, by folder and from JSON text, plus an unload of unused assets deferred
// to the next frame so that several requests in one frame cost one unload.
//
// Loader log lines go through DebugLog and appear only when the services' configuration
// selects exactly the resource-loader category (OVLogCategories::GUResourceLoad).

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "bases/ov_behaviour.h"
#include "bases/type_name.h"
#include "engine/engine.h"
#include "engine/resources/json_asset.h"
#include "engine/resources/text_asset.h"

namespace Orvane {

class AResourcesManager : public OVBehaviour {
 public:
  /// The T at `path`, shared; null when there is none (the engine logs why).
  template <class T>
  std::shared_ptr<T> Load(std::string_view path) {
    return engine() ? engine()->resources().Load<T>(path) : nullptr;
  }

  /// `path` + i for i = startIndex, startIndex + 1, ... up to the first number with no T.
  template <class T>
  std::vector<std::shared_ptr<T>> LoadIterator(const std::string& path, int startIndex) {
    std::vector<std::shared_ptr<T>> loaded;
    if (engine::Engine* e = engine()) {
      const std::vector<std::string> existing = ListSiblings(path, typeid(T));
      for (int i = startIndex; Contains(existing, path + std::to_string(i)); ++i) {
        auto asset = e->resources().Load<T>(path + std::to_string(i));
        if (!asset) break;
        loaded.push_back(std::move(asset));
      }
    }
    LogLoaded(path, loaded.size(), ShortTypeName<T>());
    return loaded;
  }

  /// Every T in the folder `path` (and below), keyed by resource name. A second asset with
  /// the same name is logged and left out.
  template <class T>
  std::map<std::string, std::shared_ptr<T>> LoadDictionary(const std::string& path) {
    std::map<std::string, std::shared_ptr<T>> loaded;
    if (engine::Engine* e = engine())
      for (const std::string& resource : e->resources().ListPaths(path, typeid(T)))
        if (auto asset = e->resources().Load<T>(resource)) AddUnique(loaded, resource, std::move(asset));
    LogLoaded(path, loaded.size(), ShortTypeName<T>());
    return loaded;
  }

  /// The text resource `file` parsed as JSON into a T (nlohmann from_json); T{} when the file
  /// is missing or does not hold a T (one line each).
  template <class T>
  T LoadJson(const std::string& file) {
    nlohmann::json document;
    if (!ReadJsonText(file, document)) return T{};
    try {
      return document.get<T>();
    } catch (const nlohmann::json::exception& error) {
      ReportWrongJson(file, error.what());
      return T{};
    }
  }

  /// Asks for an unload of unused assets at the next frame step.
  void UnloadUnusedAssets() { _needUnload = true; }
  /// An unload has been asked for and not carried out yet.
  bool unloadPending() const { return _needUnload; }
  /// Does nothing (kept for the loaders that call it).
  void DebugCheckNbResources(const std::string& path, int nb);
  /// "[GameUtils - Ressource Loader] " + message to the debug log, only under GUResourceLoad.
  static void DebugLog(std::string_view message);

  /// Carries out a requested unload.
  void Update() override;

 private:
  bool ReadJsonText(const std::string& file, nlohmann::json& out);
  std::vector<std::string> ListSiblings(const std::string& path, std::type_index type);
  static bool Contains(const std::vector<std::string>& sorted, const std::string& path);
  static void LogLoaded(const std::string& path, size_t count, const std::string& typeName);
  static void ReportDuplicate(const std::string& resource);
  static void ReportWrongJson(const std::string& file, const char* why);
  template <class T>
  static void AddUnique(std::map<std::string, std::shared_ptr<T>>& loaded, const std::string& resource,
                        std::shared_ptr<T> asset) {
    const std::string name = resource.substr(resource.rfind('/') + 1);
    if (!loaded.emplace(name, std::move(asset)).second) ReportDuplicate(resource);
  }

  bool _needUnload = false;
};

}  // namespace Orvane
