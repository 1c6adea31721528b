/*
 * Judges includes against a fixed table of layers. A walk over the tree yields sorted source files
 * below a root; each is read line by line, and an include becomes either a quoted path, looked up
 * in the `sees` list of the includer's layer, or an angle header, compared with library prefixes.
 * The two fault functions work on strings alone and return an empty string for "allowed", so they
 * can be called for files that do not exist. The table is built once and then only read, which is
 * what lets LayerOf hand out pointers to its rows.
 */
#include "tests/layers/include_layers.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <span>

namespace layers {

namespace {

// Layer names, so that a typo in a `sees` list is a name that matches nothing and fails the
// table's own test.
constexpr std::string_view kEngine = "engine";
constexpr std::string_view kPlatform = "platform";
constexpr std::string_view kPlatformGl = "platform gl";
constexpr std::string_view kPlatformHeadless = "platform headless";
constexpr std::string_view kPlatformSdl = "platform sdl";
constexpr std::string_view kPlatformWeb = "platform web";
constexpr std::string_view kSdk = "sdk";
constexpr std::string_view kBases = "bases";
constexpr std::string_view kServices = "services";
constexpr std::string_view kGame = "game";
constexpr std::string_view kPlaytest = "playtest";
constexpr std::string_view kApp = "app";
constexpr std::string_view kTestSupport = "test support";
constexpr std::string_view kGameTests = "game tests";
constexpr std::string_view kPlaytestTests = "playtest tests";

// Unlike the constexpr names above, this vector is filled during static initialisation, and
// MakeSourceLayers copies it. SourceLayers() must therefore not be called from another file's
// static initialiser, where this list might still be empty.
const std::vector<std::string_view> kAllPlatforms = {kPlatform, kPlatformGl, kPlatformHeadless, kPlatformSdl,
                                                     kPlatformWeb};

// Takes `a` by value to append to its own copy, so a shared list passed as `b`, such as
// kAllPlatforms, stays as it was.
std::vector<std::string_view> Join(std::vector<std::string_view> a, const std::vector<std::string_view>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A `sees` list is complete as written, because Sees does not follow it further: services see the
// sdk and the game sees services, yet the game may not include the sdk, since its own row leaves
// it out. The order of the rows carries no meaning while their folders differ, as LayerOf picks by
// length.
std::vector<Layer> MakeSourceLayers() {
  // Shared by the app, the bench and the app tests. A new source layer has to be added here too,
  // or those three may not include it.
  const std::vector<std::string_view> everySourceLayer =
      Join({kEngine, kSdk, kBases, kServices, kGame, kPlaytest, kApp}, kAllPlatforms);
  // A flag left out is false, so the platform, app, tools and test rows may name any library. The
  // engine sets only the window flag, which leaves it curl and SQLite. Rows that no `sees` list
  // refers to are named by a plain literal.
  return {
      {.name = kEngine, .folders = {"engine/"}, .sees = {}, .noWindowLibraries = true},
      // The front-end interface may sit in platform/ itself; each backend sees it, the
      // renderer it shares, and the engine, never another backend.
      {.name = kPlatform, .folders = {"platform/"}, .sees = {kEngine}},
      {.name = kPlatformGl, .folders = {"platform/gl/"}, .sees = {kPlatform, kEngine}},
      {.name = kPlatformHeadless, .folders = {"platform/headless/"}, .sees = {kPlatform, kEngine}},
      {.name = kPlatformSdl, .folders = {"platform/sdl/"}, .sees = {kPlatform, kPlatformGl, kEngine}},
      {.name = kPlatformWeb, .folders = {"platform/web/"}, .sees = {kPlatform, kPlatformGl, kEngine}},
      {.name = kSdk, .folders = {"sdk/"}, .sees = {kEngine}, .noDesktopLibraries = true},
      {.name = kBases, .folders = {"bases/"}, .sees = {kSdk, kEngine}, .noDesktopLibraries = true},
      {.name = kServices, .folders = {"gameutils/"}, .sees = {kBases, kSdk, kEngine}, .noDesktopLibraries = true},
      {.name = kGame, .folders = {"game/"}, .sees = {kServices, kBases, kEngine}, .noDesktopLibraries = true},
      {.name = kPlaytest,
       .folders = {"playtest/"},
       .sees = {kGame, kServices, kBases, kSdk, kEngine},
       .noDesktopLibraries = true},
      {.name = kApp, .folders = {"app/"}, .sees = everySourceLayer},
      {.name = "tools", .folders = {"tools/"}, .sees = {kGame, kServices, kBases, kSdk, kEngine}},
      // Third-party sources the build compiles itself (the browser build's stb).
      {.name = "build", .folders = {"cmake/"}, .sees = {}},
      {.name = "bench",
       .folders = {"bench/"},
       .sees = Join(everySourceLayer, {kTestSupport, kGameTests, kPlaytestTests})},
      // Tests see the layer they test and what it sees, the headless platform that drives the
      // clock, and the shared test helpers.
      {.name = kTestSupport, .folders = {"tests/support/"}, .sees = {kEngine}},
      {.name = "engine tests", .folders = {"tests/engine/"}, .sees = {kEngine, kPlatformHeadless, kTestSupport}},
      {.name = "platform tests", .folders = {"tests/platform/"}, .sees = Join({kEngine, kTestSupport}, kAllPlatforms)},
      // The rating stand-in's popup is authored with the services' localised labels, so its
      // test registers the services' components to load it.
      {.name = "sdk tests",
       .folders = {"tests/sdk/"},
       .sees = {kSdk, kEngine, kPlatformHeadless, kTestSupport, kServices}},
      {.name = "bases tests",
       .folders = {"tests/bases/"},
       .sees = {kBases, kSdk, kEngine, kPlatformHeadless, kTestSupport}},
      {.name = "services tests",
       .folders = {"tests/gameutils/"},
       .sees = {kServices, kBases, kSdk, kEngine, kPlatformHeadless, kTestSupport}},
      // The game's tests drive the stand-ins the services call (an ad on screen, the
      // application hidden), to see what the game does meanwhile.
      {.name = kGameTests,
       .folders = {"tests/game/"},
       .sees = {kGame, kServices, kBases, kSdk, kEngine, kPlatformHeadless, kTestSupport}},
      {.name = kPlaytestTests,
       .folders = {"tests/playtest/"},
       .sees = {kPlaytest, kGame, kServices, kBases, kSdk, kEngine, kPlatformHeadless, kTestSupport, kGameTests}},
      {.name = "app tests",
       .folders = {"tests/app/"},
       .sees = Join(everySourceLayer, {kTestSupport, kGameTests, kPlaytestTests})},
      {.name = "fuzz targets", .folders = {"tests/fuzz/"}, .sees = {kEngine}},
      {.name = "layer check", .folders = {"tests/layers/"}, .sees = {kTestSupport}},
  };
}

// substr clamps the length, so a text shorter than the prefix compares unequal instead of reading
// past its end.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// A layer's own name is not in its `sees` list, so the first test is what permits includes within
// one layer.
bool Sees(const Layer& from, const Layer& to) {
  return from.name == to.name || std::ranges::find(from.sees, to.name) != from.sees.end();
}

// Text for the fault message, in table order: the game's row gives "services, bases, engine". The
// separator is left out while the list is still empty.
std::string SeesList(const Layer& layer) {
  std::string list;
  for (std::string_view name : layer.sees) list += (list.empty() ? "" : ", ") + std::string(name);
  return list.empty() ? "nothing of ours" : list;
}

// Matched at the start of the header name, case included: "SDL" covers both SDL.h and SDL2/SDL.h.
// Kept apart from the list below because the engine is refused these alone.
constexpr std::string_view kWindowLibraries[] = {"SDL", "epoxy/", "GL/", "GLES", "EGL/"};
constexpr std::string_view kOtherDesktopLibraries[] = {"curl/", "sqlite3.h", "libavcodec/", "libavformat/",
                                                       "libavutil/", "libswscale/"};

bool NamesAny(std::string_view header, std::span<const std::string_view> prefixes) {
  return std::ranges::any_of(prefixes, [&](std::string_view p) { return StartsWith(header, p); });
}

// Compares the last extension exactly, so a file with another ending or in capitals is not read.
bool IsSourceFile(const std::filesystem::path& file) {
  static constexpr std::string_view kExtensions[] = {".h", ".hpp", ".inl", ".c", ".cc", ".cpp"};
  const std::string extension = file.extension().string();
  return std::ranges::find(kExtensions, extension) != std::end(kExtensions);
}

// Asked about the folders below the root and not about the root itself, so a checkout that sits in
// a hidden folder is still walked.
bool IsSkippedFolder(const std::filesystem::path& folder) {
  const std::string name = folder.filename().string();
  return (!name.empty() && name.front() == '.') || std::filesystem::exists(folder / "CMakeCache.txt");
}

// Paths are returned relative to `root`, the form in which the table writes its folders. A root
// that does not exist makes the iterator throw, so it cannot pass for a tree without faults.
std::vector<std::filesystem::path> SourceFilesBelow(const std::filesystem::path& root) {
  std::vector<std::filesystem::path> files;
  // The loop keeps the iterator itself, since disable_recursion_pending is a call on it; a
  // default-constructed one marks the end.
  for (auto it = std::filesystem::recursive_directory_iterator(root); it != std::filesystem::recursive_directory_iterator();
       ++it) {
    if (it->is_directory() && IsSkippedFolder(it->path())) {
      // Must happen before the next ++it, which would otherwise step into the folder.
      it.disable_recursion_pending();
    } else if (it->is_regular_file() && IsSourceFile(it->path())) {
      files.push_back(it->path().lexically_relative(root));
    }
  }
  // Directory order is unspecified; sorting makes the report the same on each run and machine.
  std::ranges::sort(files);
  return files;
}

// A quoted include without a folder names a file beside the includer.
std::string Resolve(const std::filesystem::path& includingFile, const std::string& included) {
  if (included.find('/') != std::string::npos) return included;
  // "helpers.h" in engine/scene/scene.cpp becomes "engine/scene/helpers.h". generic_string keeps
  // '/' as the separator, which the table's folders are written with.
  return (includingFile.parent_path() / included).generic_string();
}

struct IncludeLine {
  bool quoted = false;
  std::string path;
};

// `#include "path"` or `#include <path>`, with any blanks around the '#'; nothing else.
std::optional<IncludeLine> ReadInclude(std::string_view line) {
  // Shrinks `line` in place. On a line of blanks find_first_not_of gives npos, and the min turns
  // that into the whole length, since removing more than the view holds is undefined.
  const auto skipBlanks = [&line] { line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size())); };
  skipBlanks();
  if (!line.starts_with('#')) return std::nullopt;
  line.remove_prefix(1);
  skipBlanks();
  if (!line.starts_with("include")) return std::nullopt;
  line.remove_prefix(std::string_view("include").size());
  skipBlanks();
  // Lines such as `#include_next <x>` or an include through a macro name end here and are not
  // judged.
  if (line.empty() || (line.front() != '"' && line.front() != '<')) return std::nullopt;
  const bool quoted = line.front() == '"';
  // The search starts behind the opening mark, so that a quote does not find itself. For "a/b.h"
  // the closing quote is at 6 and the path is the 5 characters from 1; whatever follows it is
  // ignored.
  const std::size_t end = line.find(quoted ? '"' : '>', 1);
  if (end == std::string_view::npos) return std::nullopt;
  return IncludeLine{quoted, std::string(line.substr(1, end - 1))};
}

void CheckFile(const std::filesystem::path& root, const std::filesystem::path& file, std::vector<Fault>& faults) {
  const std::string path = file.generic_string();
  if (!LayerOf(path)) {
    faults.push_back({path, 0, "no layer claims the folder of " + path});
    return;
  }
  std::ifstream in(root / file);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const std::optional<IncludeLine> include = ReadInclude(line);
    if (!include) continue;
    // Only quoted paths are resolved, as they may name a neighbour; an angle header is judged as
    // written.
    const std::string fault = include->quoted ? QuotedIncludeFault(path, Resolve(file, include->path))
                                              : AngleIncludeFault(path, include->path);
    if (!fault.empty()) faults.push_back({path, number, fault});
  }
}

// "engine/physics/internal/collide.h" is for engine/physics/ and its tests alone.
std::string InternalHeaderFault(std::string_view includingFile, std::string_view included) {
  const std::size_t internal = included.find("/internal/");
  if (internal == std::string_view::npos) return {};
  // Keeps the slash: for engine/physics/internal/collide.h the match is at 14 and the module is
  // "engine/physics/". Without the slash a folder like engine/physics2/ would count as part of the
  // module.
  const std::string_view module = included.substr(0, internal + 1);
  if (StartsWith(includingFile, module) || StartsWith(includingFile, "tests/" + std::string(module))) return {};
  return std::string(includingFile) + " includes " + std::string(included) + ", internal to " + std::string(module);
}

}  // namespace

const std::vector<Layer>& SourceLayers() {
  // Built on the first call and kept until the program ends, so pointers from LayerOf stay valid.
  static const std::vector<Layer> kLayers = MakeSourceLayers();
  return kLayers;
}

const Layer* LayerOf(std::string_view path) {
  const Layer* best = nullptr;
  std::size_t bestLength = 0;
  for (const Layer& layer : SourceLayers()) {
    for (std::string_view folder : layer.folders) {
      // platform/gl/mesh_pass.cpp matches "platform/" (9) and "platform/gl/" (12), and the longer
      // one wins whichever row comes first.
      if (StartsWith(path, folder) && folder.size() > bestLength) {
        best = &layer;
        bestLength = folder.size();
      }
    }
  }
  return best;
}

std::string QuotedIncludeFault(std::string_view includingFile, std::string_view included) {
  const Layer* from = LayerOf(includingFile);
  if (!from) return "no layer claims the folder of " + std::string(includingFile);
  // Asked before the layers are compared, because Sees would let engine/scene/ include
  // engine/physics/internal/: both are the engine's.
  if (std::string internal = InternalHeaderFault(includingFile, included); !internal.empty()) return internal;
  const Layer* to = LayerOf(included);
  if (!to || Sees(*from, *to)) return {};
  return std::string(from->name) + " includes " + std::string(included) + " of " + std::string(to->name) +
         ", which it does not stand on (" + std::string(from->name) + " sees " + SeesList(*from) + ")";
}

std::string AngleIncludeFault(std::string_view includingFile, std::string_view header) {
  const Layer* from = LayerOf(includingFile);
  if (!from) return "no layer claims the folder of " + std::string(includingFile);
  const bool window = NamesAny(header, kWindowLibraries);
  // Window libraries count as desktop libraries too, so a layer that sets only noDesktopLibraries
  // is refused <SDL.h> by the second test below.
  const bool desktop = window || NamesAny(header, kOtherDesktopLibraries);
  const std::string named = std::string(from->name) + " includes <" + std::string(header) + ">, ";
  if (from->noWindowLibraries && window) return named + "a window or drawing library, which is the platform's";
  if (from->noDesktopLibraries && desktop) return named + "a desktop library, which only the platform and the engine use";
  return {};
}

std::vector<Fault> CheckTree(const std::filesystem::path& root) {
  std::vector<Fault> faults;
  // Files come sorted and are read from top to bottom, so the faults are ordered by path and then
  // by line.
  for (const std::filesystem::path& file : SourceFilesBelow(root)) CheckFile(root, file, faults);
  return faults;
}

}  // namespace layers
