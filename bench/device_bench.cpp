// Reading device information at start-up: the Linux probe over a fixture tree shaped like a
// 16-thread desktop, and the whole collection including the kept id. Limits: bench/limits.json.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/device/device_info.h"
#include "engine/backends/desktop/linux_probe.h"
#include "game/game_product.h"

namespace {

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  // An output stream does not create missing folders, so they have to exist before the file is
  // opened.
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::string DesktopCpuinfo(int processors) {
  std::string text;
  for (int i = 0; i < processors; ++i) {
    text += "processor\t: " + std::to_string(i) + "\nvendor_id\t: AuthenticAMD\ncpu family\t: 25\n";
    text += "model name\t: AMD Ryzen 7 5800X 8-Core Processor\ncpu MHz\t\t: 3800.000\n";
    // The long flags line gives the file bulk: 16 processors make more than 19,000 bytes.
    text += "flags\t\t: " + std::string(1200, 'f') + "\n\n";
  }
  return text;
}

// A fixture tree in the temporary folder, removed when the program ends.
class Fixture {
 public:
  // The process id in the folder name keeps benchmark programs running at the same time apart.
  Fixture() : root_(std::filesystem::temp_directory_path() / ("sr-device-bench-" + std::to_string(getpid()))) {
    WriteFile(root_ / "proc/cpuinfo", DesktopCpuinfo(16));
    WriteFile(root_ / "proc/meminfo", "MemTotal:       32768000 kB\nMemFree:  1000 kB\n");
    WriteFile(root_ / "etc/os-release", "PRETTY_NAME=\"Debian GNU/Linux 13 (trixie)\"\nNAME=Debian\n");
    WriteFile(root_ / "proc/sys/kernel/ostype", "Linux\n");
    WriteFile(root_ / "proc/sys/kernel/osrelease", "6.12.48-amd64\n");
    WriteFile(root_ / "sys/class/dmi/id/product_name", "MS-7C35\n");
  }
  ~Fixture() {
    std::error_code error;
    // The error_code overload reports a failed removal without throwing, which a destructor must
    // not do.
    std::filesystem::remove_all(root_, error);
  }
  engine::LinuxProbe Probe() const {
    // The probe gets this tree as its root and an environment that answers for LANG alone, so the
    // machine's own variables do not reach it through this function.
    return engine::LinuxProbe({.root = root_, .environment = [](std::string_view name) -> std::optional<std::string> {
                                 if (name == "LANG") return "fr_FR.UTF-8";
                                 return std::nullopt;
                               }});
  }
  // Lies under the fixture's root, so it is removed with the tree; the constructor does not create
  // it.
  std::filesystem::path DataFolder() const { return root_ / "data"; }

 private:
  std::filesystem::path root_;
};

const Fixture& SharedFixture() {
  // Built on the first call and shared by both benchmarks. They call this before their timed
  // loops, so writing the files is not measured.
  static const Fixture fixture;
  return fixture;
}

void BM_LinuxProbeRead(benchmark::State& state) {
  engine::LinuxProbe probe = SharedFixture().Probe();
  // DoNotOptimize keeps the compiler from dropping a result that nothing else uses.
  for (auto _ : state) benchmark::DoNotOptimize(probe.Read());
}
BENCHMARK(BM_LinuxProbeRead)->Unit(benchmark::kMicrosecond);

void BM_CollectDeviceInfo(benchmark::State& state) {
  engine::LinuxProbe probe = SharedFixture().Probe();
  // The folder stays the same for all iterations, so anything kept there by one is present for the
  // next.
  std::filesystem::path data = SharedFixture().DataFolder();
  const engine::ProductInfo product = Orvane::GameProduct();
  for (auto _ : state) benchmark::DoNotOptimize(engine::CollectDeviceInfo(probe, product, data));
}
BENCHMARK(BM_CollectDeviceInfo)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
