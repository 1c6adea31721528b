/*
 * Finds a module file among a short list of folders, opens it and looks up its symbols. Load walks
 * the list from ModulePlaces and passes the first regular file to LoadFile. That builds an object
 * only around a handle that opened, so the destructor and FindSymbol need no null check.
 */
#include "engine/core/shared_module.h"

#include <dlfcn.h>

#include <algorithm>
#include <system_error>

#include "engine/core/program_layout.h"

namespace engine {

std::vector<std::filesystem::path> ModulePlaces(std::string_view fileName) {
  std::vector<std::filesystem::path> places;
  const auto add = [&places](const std::filesystem::path& folder, std::string_view name) {
    // An unknown folder joined with the name would be a bare relative path, looked up in the
    // working directory.
    if (folder.empty()) return;
    const std::filesystem::path place = folder / name;
    if (std::find(places.begin(), places.end(), place) == places.end()) places.push_back(place);
  };
  add(ExecutableFolder(), fileName);
  add(InstalledModuleFolder(), fileName);
#ifdef SR_MODULE_DIR
  if (RunningInBuildTree()) add(SR_MODULE_DIR, fileName);
#endif
  return places;
}

std::unique_ptr<SharedModule> SharedModule::Load(std::string_view fileName, std::string& error) {
  for (const auto& place : ModulePlaces(fileName)) {
    std::error_code ec;
    // The first file found settles the matter: if it does not load, later places are not tried.
    if (std::filesystem::is_regular_file(place, ec)) return LoadFile(place, error);
  }
  error = std::string("module ").append(fileName).append(" not found in");
  for (const auto& place : ModulePlaces(fileName)) error.append(" ").append(place.parent_path().string());
  return nullptr;
}

std::unique_ptr<SharedModule> SharedModule::LoadFile(const std::filesystem::path& path, std::string& error) {
  // Every symbol bound now, so a module that cannot work fails here rather than mid-run.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (!handle) {
    // dlerror clears its message when read, so it is called once and the result kept.
    const char* why = dlerror();
    error = "module " + path.string() + " does not load: " + (why ? why : "unknown reason");
    return nullptr;
  }
  return std::unique_ptr<SharedModule>(new SharedModule(path, handle));
}

SharedModule::~SharedModule() { dlclose(handle_); }

void* SharedModule::FindSymbol(const char* name) const { return dlsym(handle_, name); }

}  // namespace engine
