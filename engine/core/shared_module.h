#pragma once
// SharedModule: a part of the program built as its own shared object (a CMake MODULE) and
// mapped only when it is first needed, so that a run which never uses it neither loads nor
// relocates the libraries behind it (the video decoder, the window front-end).
//
// A module is looked up by its file name in fixed places only, never in a place taken from
// the command line, the environment or data: the folder of the running executable (a copy
// kept beside it), the installed program's module folder (program_layout.h), then, for a
// program inside the build tree only (tests and tools), the build's own module folder. A module, once loaded, stays mapped until the
// process ends, even after its handle is closed: code it ran may have left thread-local
// destructors or at-exit work behind that must still find it.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SharedModule {
 public:
  /// Loads the first place of ModulePlaces(fileName) that holds the file. Null when none does
  /// or the file does not load, with one line in `error` naming the file and why.
  static std::unique_ptr<SharedModule> Load(std::string_view fileName, std::string& error);
  /// Loads exactly `path` (null with one line in `error` when it does not load).
  static std::unique_ptr<SharedModule> LoadFile(const std::filesystem::path& path, std::string& error);
  /// Closes the handle; the code stays mapped (see above).
  ~SharedModule();
  SharedModule(const SharedModule&) = delete;
  SharedModule& operator=(const SharedModule&) = delete;

  /// The file that was loaded.
  const std::filesystem::path& path() const { return path_; }
  /// The address of the module's extern "C" function `name`, typed as `Function`; null when
  /// the module has no such symbol. Valid for the life of the process.
  template <typename Function>
  Function* FindFunction(const char* name) const {
    return reinterpret_cast<Function*>(FindSymbol(name));
  }

 private:
  SharedModule(std::filesystem::path path, void* handle) : path_(std::move(path)), handle_(handle) {}
  void* FindSymbol(const char* name) const;

  std::filesystem::path path_;
  void* handle_;
};

/// Where a module named `fileName` is looked for, in order: beside the running executable,
/// the installed module folder, then the build's module folder when running in the build tree.
std::vector<std::filesystem::path> ModulePlaces(std::string_view fileName);

}  // namespace engine
