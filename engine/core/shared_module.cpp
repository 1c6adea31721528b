/*
 * Maps shared objects at run time and looks up functions in them. Load walks the list from
 * ModulePlaces and gives the first existing file to LoadFile, which builds an object only around a
 * handle that opened, so FindSymbol and the destructor need no null check.
 */
#include "engine/core/shared_module.h"

#include <dlfcn.h>

#include <system_error>

namespace engine {

namespace {

// The folder of the running executable, from the kernel's own link to it.
std::filesystem::path ExecutableFolder() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path{} : exe.parent_path();
}

}  // namespace

std::vector<std::filesystem::path> ModulePlaces(std::string_view fileName) {
  std::vector<std::filesystem::path> places;
  if (const auto beside = ExecutableFolder(); !beside.empty()) places.push_back(beside / fileName);
#ifdef SR_MODULE_DIR
  const std::filesystem::path built = std::filesystem::path(SR_MODULE_DIR) / fileName;
  // A program running from the build's module folder would otherwise list the same place twice.
  if (places.empty() || places.front() != built) places.push_back(built);
#endif
  return places;
}

std::unique_ptr<SharedModule> SharedModule::Load(std::string_view fileName, std::string& error) {
  for (const auto& place : ModulePlaces(fileName)) {
    std::error_code ec;
    // The first file found decides: if it does not load, its error is returned and no later place
    // is tried.
    if (std::filesystem::is_regular_file(place, ec)) return LoadFile(place, error);
  }
  error = "module " + std::string(fileName) + " not found beside the program";
#ifdef SR_MODULE_DIR
  error += " nor in " SR_MODULE_DIR;
#endif
  return nullptr;
}

std::unique_ptr<SharedModule> SharedModule::LoadFile(const std::filesystem::path& path, std::string& error) {
  // Every symbol bound now, so a module that cannot work fails here rather than mid-run.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (!handle) {
    // dlerror also clears the message, so it is called once and the result kept.
    const char* why = dlerror();
    error = "module " + path.string() + " does not load: " + (why ? why : "unknown reason");
    return nullptr;
  }
  // The constructor is private, so make_unique cannot reach it.
  return std::unique_ptr<SharedModule>(new SharedModule(path, handle));
}

SharedModule::~SharedModule() { dlclose(handle_); }

void* SharedModule::FindSymbol(const char* name) const { return dlsym(handle_, name); }

}  // namespace engine
