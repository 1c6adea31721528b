/*
 * Turns a resource path and a C++ type into a shared asset, reading the file only when no live
 * copy exists. A request flows from TryLoad, which normalises the path and consults the cache, to
 * ReadAndLoad, which finds and reads the file and runs the loader registered for the type. That
 * loader may call back into TryLoad, so loading_ acts as a stack of loads in progress that stops
 * cycles and runaway nesting. Load failures travel up as an error string, and LoadLogged is where
 * they reach the log. A type's loader must be registered before its first load.
 */
#include "engine/resources/resources.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/log.h"
#include "engine/resources/asset_loaders.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resource_path.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Loads inside loads (prefabs naming prefabs) deeper than this are refused: real data never
// nests this far, and a runaway chain must not exhaust the stack.
constexpr std::size_t kMaxNestedLoads = 24;
// Larger files are refused rather than read into memory.
constexpr std::uintmax_t kMaxFileBytes = 256u << 20;

// The size is checked before the buffer is allocated, so an oversized file costs no memory. Each
// failure assigns error and yields false through the comma operator. A file that shrinks after its
// size was taken makes the read fail.
bool ReadWholeFile(const std::string& filePath, std::string& bytes, std::string& error) {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(filePath, ec);
  if (ec) return error = filePath + ": " + ec.message(), false;
  if (size > kMaxFileBytes) return error = filePath + ": file too large", false;
  std::ifstream in(filePath, std::ios::binary);
  if (!in) return error = filePath + ": cannot open", false;
  bytes.resize(static_cast<std::size_t>(size));
  if (size > 0 && !in.read(bytes.data(), static_cast<std::streamsize>(size)))
    return error = filePath + ": read failed", false;
  return true;
}

std::string JoinedExtensions(const std::vector<std::string>& extensions) {
  std::string out;
  for (const auto& e : extensions) out += (out.empty() ? "" : ", ") + e;
  return out;
}

}  // namespace

std::string DefaultAssetsRoot() {
  const char* env = std::getenv("SR_ASSETS");
  return env && *env ? std::string(env) : std::string("assets");
}

std::string_view AssetFile::name() const { return ResourceName(path); }

// Path and type both go into the hash, since one path can be loaded as several types. The
// multiplication spreads the type's bits before the XOR; collisions are settled by Key's equality.
std::size_t Resources::KeyHash::operator()(const Key& k) const {
  return std::hash<std::string>()(k.path) ^ (k.type.hash_code() * 0x9e3779b97f4a7c15ull);
}

Resources::Resources(std::string root, const ComponentRegistry& components)
    : root_(std::move(root)), components_(components) {
  RegisterBuiltInLoaders(*this);
  RegisterPrefabLoaders(*this);
}

Resources::~Resources() = default;

void Resources::SetRoot(std::string root) {
  root_ = std::move(root);
  // Keys do not include the root, so an old entry for Maps/Map3 would otherwise be served in place
  // of the new root's file.
  cache_.clear();
}

void Resources::RegisterUntyped(std::type_index type, std::string typeName, std::vector<std::string> extensions,
                                UntypedLoader load) {
  loaders_.insert_or_assign(type, LoaderEntry{std::move(typeName), std::move(extensions), std::move(load)});
}

std::shared_ptr<void> Resources::LoadLogged(std::string_view path, std::type_index type) {
  std::string error;
  auto asset = TryLoad(path, type, error);
  if (!asset) log::Error("Resources: " + error);
  return asset;
}

std::shared_ptr<void> Resources::TryLoad(std::string_view path, std::type_index type, std::string& error) {
  auto loader = loaders_.find(type);
  if (loader == loaders_.end()) {
    error = "no loader for the type asked for \"" + std::string(path) + "\"";
    return nullptr;
  }
  const std::string& typeName = loader->second.typeName;
  std::string why;
  auto normal = NormalizeResourcePath(path, &why);
  if (!normal || normal->empty()) {
    error = typeName + " \"" + std::string(path) + "\": " + (normal ? "empty path" : why);
    return nullptr;
  }
  Key key{type, std::move(*normal)};
  // An expired entry fails lock(), falls through to a fresh load and is overwritten below.
  if (auto it = cache_.find(key); it != cache_.end())
    if (auto alive = it->second.lock()) return alive;
  // If A loads B and B asks for A again, loading_ holds A and B, and the message shows A -> B ->
  // A. The type is compared too, so one path loaded as two types is no cycle.
  if (std::find(loading_.begin(), loading_.end(), key) != loading_.end()) {
    error = typeName + " \"" + key.path + "\" includes itself (" + LoadingChain(key) + ")";
    return nullptr;
  }
  // With 24 loads in progress, the 25th is refused.
  if (loading_.size() >= kMaxNestedLoads) {
    error = typeName + " \"" + key.path + "\": assets nested too deep (" + LoadingChain(key) + ")";
    return nullptr;
  }
  auto asset = ReadAndLoad(key, loader->second, error);
  // Only successes are cached, so a failed path is tried again from disk on the next request.
  if (asset) cache_[key] = asset;
  return asset;
}

std::shared_ptr<void> Resources::ReadAndLoad(const Key& key, const LoaderEntry& loader, std::string& error) {
  AssetFile file;
  file.path = key.path;
  if (!FindFile(key.path, loader, file, error)) return nullptr;
  if (!ReadWholeFile(file.filePath, file.bytes, error)) return nullptr;
  // Pushed only after the file was read, so the early returns above need no matching pop.
  loading_.push_back(key);
  std::string why;
  std::shared_ptr<void> asset;
  try {
    asset = loader.load(file, *this, why);
  } catch (const std::exception& e) {
    // A loader written by another module must not take the game down with a bad file.
    asset = nullptr;
    why = std::string("loader failed: ") + e.what();
  }
  loading_.pop_back();
  if (why.empty()) why = "cannot load " + loader.typeName;
  // Loaders that report a place inside the file (prefabs) name the file themselves.
  if (!asset) error = why.starts_with(file.filePath + ": ") ? why : file.filePath + ": " + why;
  return asset;
}

// Extensions are tried in the registered order and the first regular file wins: with .wav before
// .ogg, Sounds/Hit.wav hides Sounds/Hit.ogg. A match that leads outside the root ends the search
// instead of moving on to the next extension.
bool Resources::FindFile(const std::string& path, const LoaderEntry& loader, AssetFile& file,
                         std::string& error) const {
  for (const std::string& extension : loader.extensions) {
    std::string candidate = root_ + "/" + path + extension;
    std::error_code ec;
    if (!fs::is_regular_file(candidate, ec)) continue;
    if (!IsInsideRoot(candidate)) {
      error = loader.typeName + " \"" + path + "\": " + candidate + " leads outside the resource root";
      return false;
    }
    file.filePath = std::move(candidate);
    file.extension = extension;
    return true;
  }
  error = "no " + loader.typeName + " \"" + path + "\" in " + root_ + " (tried " +
          JoinedExtensions(loader.extensions) + ")";
  return false;
}

bool Resources::IsInsideRoot(const std::string& filePath) const {
  // The path was normalised already; this catches symbolic links that point elsewhere.
  std::error_code ec;
  const fs::path root = fs::canonical(root_, ec);
  if (ec) return false;
  const fs::path file = fs::canonical(filePath, ec);
  if (ec) return false;
  // Comparing whole path components keeps /game/assets2 from passing as part of /game/assets,
  // which a plain string prefix test would allow.
  auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
  return rootEnd == root.end();
}

std::string Resources::LoadingChain(const Key& closing) const {
  std::string chain;
  for (const Key& k : loading_) chain += k.path + " -> ";
  return chain + closing.path;
}

std::vector<std::string> Resources::ListPaths(std::string_view folder, std::type_index type) {
  std::vector<std::string> paths;
  auto loader = loaders_.find(type);
  std::string why;
  auto normal = NormalizeResourcePath(folder, &why);
  if (loader == loaders_.end() || !normal) {
    log::Error("Resources: cannot list \"" + std::string(folder) + "\": " + (normal ? "no loader for the type" : why));
    return paths;
  }
  const fs::path dir = normal->empty() ? fs::path(root_) : fs::path(root_) / *normal;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return paths;
  const auto& extensions = loader->second.extensions;
  // The error_code overloads keep filesystem errors from throwing; a failed step ends the walk and
  // the paths found so far are returned.
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string extension = it->path().extension().string();
    if (std::find(extensions.begin(), extensions.end(), extension) == extensions.end()) continue;
    fs::path relative = it->path().lexically_relative(root_);
    relative.replace_extension();
    paths.push_back(relative.generic_string());
  }
  // Hit.wav and Hit.ogg both become Sounds/Hit; unique removes only neighbours, so the sort must
  // come first.
  std::sort(paths.begin(), paths.end());
  paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
  return paths;
}

UnloadReport Resources::UnloadUnused() {
  UnloadReport report;
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (it->second.expired()) {
      it = cache_.erase(it);
      ++report.released;
    } else {
      ++it;
      ++report.stillLoaded;
    }
  }
  return report;
}

int Resources::loadedCount() const {
  return static_cast<int>(std::count_if(cache_.begin(), cache_.end(), [](const auto& e) { return !e.second.expired(); }));
}

}  // namespace engine
