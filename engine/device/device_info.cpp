#include "engine/device/device_info.h"

namespace engine {

std::string_view ApplicationVersion() { return SR_VERSION; }

DeviceInfo CollectDeviceInfo(const DeviceProbe& probe, const std::filesystem::path& dataFolder,
                             const RandomBits& randomBits) {
  return DeviceInfo{probe.Read(), LoadOrCreateDeviceId(dataFolder / kDeviceIdFileName, randomBits),
                    std::string(ApplicationVersion()), std::string(kPackageId), std::string(kProductName)};
}

}  // namespace engine
