#pragma once
// Resources: loads assets from the resource root by path without extension and caches them.
//
//   auto map = engine.resources().Load<Prefab>("Maps/Map3");          // Maps/Map3.json
//   auto fx = engine.resources().LoadAll<AudioClip>("Sounds/Effects");  // sorted by path
//
// Ownership: the caller gets a shared_ptr and the cache keeps only a weak reference, so an
// asset lives exactly as long as something uses it (a component field, a loaded prefab that
// names it, game code). Loading the same (type, path) while it is alive returns the same
// object; once released it is read from disk again. UnloadUnused drops the dead entries.
//
// Loaders are registered by type. Each type lists the extensions it reads, tried in order:
//   Prefab, JsonAsset: .json   TextAsset: .json .txt .csv   Texture, Sprite: .png
//   AudioClip: .wav .ogg (.ogg below Sounds/Musics streams)   Font: .ttf
// Another module adds its own asset type at start-up, before loading anything:
//   resources.RegisterLoader<AnimatorController>("AnimatorController", {".json"},
//       [](const AssetFile& file, Resources& resources, std::string& error) { ... });
// A loader returns the asset, or null with `error` set to one line (Resources puts the file
// name in front unless the line starts with it). It may load other assets through
// `resources.TryLoad`.
//
// Paths are confined to the root: absolute paths, ".." and links that lead outside it are
// refused with one log line. A failed load logs one line and returns null; nothing throws.
// Not thread-safe: load from the thread that runs the engine.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class ComponentRegistry;

/// The root a new engine reads from: the SR_ASSETS environment variable, else "assets".
std::string DefaultAssetsRoot();

/// One file handed to a loader. Valid for the duration of the loader call.
struct AssetFile {
  std::string path;       // resource path, normalised, without extension ("Sprites/Logo")
  std::string filePath;   // the file it was read from (root joined with path and extension)
  std::string extension;  // ".png"
  std::string bytes;      // the whole file
  /// The last part of `path`: the asset's name.
  std::string_view name() const;
};

class Resources;

template <class T>
using AssetLoader = std::function<std::shared_ptr<T>(const AssetFile& file, Resources& resources, std::string& error)>;

/// Counts after UnloadUnused.
struct UnloadReport {
  int released = 0;     // cache entries whose asset nothing referenced any more
  int stillLoaded = 0;  // entries whose asset is alive
};

class Resources {
 public:
  /// Reads below `root`; prefabs name component types from `components`, which must outlive
  /// this object. Registers the built-in loaders.
  Resources(std::string root, const ComponentRegistry& components);
  ~Resources();
  Resources(const Resources&) = delete;
  Resources& operator=(const Resources&) = delete;

  const std::string& root() const { return root_; }
  /// Reads from another root from now on; assets already loaded stay valid but leave the cache.
  void SetRoot(std::string root);
  const ComponentRegistry& components() const { return components_; }

  /// The asset at `path` (without extension), shared; null after one log line on failure.
  template <class T>
  std::shared_ptr<T> Load(std::string_view path) {
    return std::static_pointer_cast<T>(LoadLogged(path, typeid(T)));
  }
  /// Like Load, but returns the reason instead of logging it (loaders, prefab building).
  template <class T>
  std::shared_ptr<T> TryLoad(std::string_view path, std::string& error) {
    return std::static_pointer_cast<T>(TryLoad(path, typeid(T), error));
  }
  std::shared_ptr<void> TryLoad(std::string_view path, std::type_index type, std::string& error);
  /// Every T in `folder` and its subfolders, ordered by resource path; files that fail to
  /// load are logged and skipped. A stem present with several extensions loads once.
  template <class T>
  std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
    std::vector<std::shared_ptr<T>> out;
    for (const std::string& path : ListPaths(folder, typeid(T)))
      if (auto asset = Load<T>(path)) out.push_back(std::move(asset));
    return out;
  }
  /// Resource paths (without extension) of every file in `folder` a T loader reads, sorted.
  std::vector<std::string> ListPaths(std::string_view folder, std::type_index type);

  /// Adds (or replaces) the loader of T; `typeName` names it in log lines.
  template <class T>
  void RegisterLoader(std::string typeName, std::vector<std::string> extensions, AssetLoader<T> load) {
    RegisterUntyped(typeid(T), std::move(typeName), std::move(extensions),
                    [load = std::move(load)](const AssetFile& f, Resources& r, std::string& e) -> std::shared_ptr<void> {
                      return load(f, r, e);
                    });
  }

  /// Drops cache entries whose asset is gone.
  UnloadReport UnloadUnused();
  /// Number of cached assets that are still alive.
  int loadedCount() const;

 private:
  using UntypedLoader = std::function<std::shared_ptr<void>(const AssetFile&, Resources&, std::string&)>;
  struct LoaderEntry {
    std::string typeName;
    std::vector<std::string> extensions;
    UntypedLoader load;
  };
  struct Key {
    std::type_index type;
    std::string path;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };

  void RegisterUntyped(std::type_index type, std::string typeName, std::vector<std::string> extensions,
                       UntypedLoader load);
  std::shared_ptr<void> LoadLogged(std::string_view path, std::type_index type);
  std::shared_ptr<void> ReadAndLoad(const Key& key, const LoaderEntry& loader, std::string& error);
  bool FindFile(const std::string& path, const LoaderEntry& loader, AssetFile& file, std::string& error) const;
  bool IsInsideRoot(const std::string& filePath) const;
  std::string LoadingChain(const Key& closing) const;

  std::string root_;
  const ComponentRegistry& components_;
  std::unordered_map<std::type_index, LoaderEntry> loaders_;
  std::unordered_map<Key, std::weak_ptr<void>, KeyHash> cache_;
  std::vector<Key> loading_;  // loads in progress, outermost first (catches a file including itself)
};

}  // namespace engine
