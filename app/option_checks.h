#pragma once
// The command line checked against this machine before anything starts: no data folder made,
// no launch counted, no service started, nothing written. Each check returns false with one
// line in `error` that names the option; the program then exits with code 2.

#include <string>

#include "app/options.h"

namespace app {

/// Longest run or screenshot time an option may ask for, in seconds (about 115 days).
inline constexpr double kMaxOptionSeconds = 1e7;

/// A number of seconds an option may give: finite, >= 0 and at most kMaxOptionSeconds.
bool IsUsableSeconds(double seconds);

/// `root` (named by `source`: "--assets", "SR_ASSETS", ...) holds the game's scene.
bool CheckAssetsRoot(const std::string& root, const std::string& source, std::string& error);
/// --font-dir holds both DejaVu fonts (a window run draws its text with them).
bool CheckFontDir(const std::string& fontDir, std::string& error);
/// `path`, given to `option`, can be created or replaced: its folder exists and may be
/// written, and it is not itself a folder or a file that may not be written. Nothing is
/// created.
bool CheckWritableFile(const char* option, const std::string& path, std::string& error);

/// Every check that applies to `options`, with the game's resource root `assetsRoot` found
/// from `assetsSource`: the resource root, the fonts of a window run, the files the run will
/// write (--trace, --screenshot) and the configuration overlay (--config, read and laid over
/// a private copy of the configuration). The script (--script) is read by the play session,
/// which the program opens right after these checks.
bool CheckOptionsBeforeStart(const Options& options, const std::string& assetsRoot, const std::string& assetsSource,
                             std::string& error);

}  // namespace app
