#pragma once
// Device information: what the game and the services report about the machine and the build
// (analytics sessions, attribution, the settings screen).
//
// The machine's own facts come from a DeviceProbe, a small interface with one backend per
// platform (LinuxProbe on the desktop; a browser build supplies its own). The unique id is
// made once and kept in the data folder (device_id.h); the build's version comes from here and
// the product's names from the ProductInfo the program gave the engine (product_info.h).
// Collecting touches files and may make the id, so a run does it once: Engine::device().

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/product_info.h"
#include "engine/device/device_id.h"

namespace engine {

/// What a platform knows about itself. Numbers are 0 and names "Unknown" when not known.
struct SystemFacts {
  std::string model = "PC";
  std::string operatingSystem = "Unknown";
  int memoryMb = 0;
  /// Logical processors (hardware threads).
  int processorCount = 0;
  /// Highest clock speed of the first processor when known, else its current one.
  int processorMhz = 0;
  std::string processorName = "Unknown";
  /// Language code of the user's messages (see system_language.h), "en" when not known.
  std::string language = "en";
};

/// Everything about the device and the build, as reported to the services.
struct DeviceInfo : SystemFacts {
  /// Random version-4 UUID, lower case, the same on every run with the same data folder.
  std::string uniqueId;
  std::string appVersion;
  std::string packageId;
  std::string productName;
};

/// A platform's source of SystemFacts.
class DeviceProbe {
 public:
  virtual ~DeviceProbe() = default;
  /// Reads the facts now. Problems give one log line each and leave the field unknown.
  virtual SystemFacts Read() const = 0;
};

/// The version this build was made with (the project version, e.g. "1.0.0").
std::string_view ApplicationVersion();
/// Name of the file in the data folder that keeps the unique id.
inline constexpr std::string_view kDeviceIdFileName = "device-id";

/// Reads the probe's facts and the unique id kept in `dataFolder` (made and stored on the
/// first run), and adds the build's version and the names of `product`. `randomBits` is only
/// used to make a new id. An empty `dataFolder` (preferences in memory) gives an id for this
/// run only.
DeviceInfo CollectDeviceInfo(const DeviceProbe& probe, const ProductInfo& product,
                             const std::filesystem::path& dataFolder, const RandomBits& randomBits = SystemEntropy());

}  // namespace engine
