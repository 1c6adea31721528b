#include "engine/device/device_info.h"

#include <utility>

namespace engine {

std::string_view ApplicationVersion() { return SR_VERSION; }

DeviceInfo CollectDeviceInfo(const DeviceProbe& probe, const ProductInfo& product,
                             const std::filesystem::path& dataFolder, const RandomBits& randomBits) {
  // Without a data folder the id cannot be kept: one for this run, and no file in the
  // working directory.
  std::string id = dataFolder.empty() ? MakeDeviceId(randomBits(), randomBits())
                                      : LoadOrCreateDeviceId(dataFolder / kDeviceIdFileName, randomBits);
  return DeviceInfo{probe.Read(), std::move(id), std::string(ApplicationVersion()), product.packageId,
                    product.productName};
}

}  // namespace engine
