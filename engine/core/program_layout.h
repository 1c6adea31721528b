#pragma once
// Where the running program finds its parts. An installed game keeps them relative to its
// executable, so the whole tree can move (a package, a DESTDIR, another prefix):
// <prefix>/bin/splash-rider, its modules in <prefix>/lib/splash-rider and its data in
// <prefix>/share/splash-rider. A program that runs inside the build tree also finds the build's
// own module folder and the source tree's assets; a copy outside it never looks there.

#include <filesystem>

namespace engine {

/// The folder of the running executable; empty when the kernel does not say.
std::filesystem::path ExecutableFolder();
/// The installed program's module folder (<prefix>/lib/splash-rider), from its executable.
std::filesystem::path InstalledModuleFolder();
/// The installed program's data folder (<prefix>/share/splash-rider), from its executable.
std::filesystem::path InstalledDataFolder();
/// True when the running executable lies inside the build tree it was built in.
bool RunningInBuildTree();

}  // namespace engine
