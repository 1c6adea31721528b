#pragma once
// The desktop DeviceProbe: reads Linux's own files, all below one root folder so that tests
// can point it at a fixture tree:
//   proc/cpuinfo                        processor count, name and current clock
//   sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq   highest clock (kHz), when present
//   proc/meminfo                        MemTotal
//   etc/os-release, usr/lib/os-release  distribution name
//   proc/sys/kernel/ostype, osrelease   kernel name and release
//   sys/class/dmi/id/product_name, proc/device-tree/model   model, else "PC"
// and the language from the environment (system_language.h).

#include <filesystem>

#include "engine/device/device_info.h"
#include "engine/device/system_language.h"

namespace engine {

struct LinuxProbeSources {
  /// Folder the kernel files above are read from; "/" on a real machine.
  std::filesystem::path root = "/";
  /// Where the locale variables are looked up.
  Environment environment = ProcessEnvironment();
};

class LinuxProbe final : public DeviceProbe {
 public:
  /// Keeps the sources; reads nothing until Read.
  explicit LinuxProbe(LinuxProbeSources sources = {});
  /// Reads every file now; an unreadable or malformed required file gives one log line.
  SystemFacts Read() const override;

 private:
  LinuxProbeSources sources_;
};

}  // namespace engine
