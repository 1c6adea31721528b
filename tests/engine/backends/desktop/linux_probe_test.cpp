/*
 * Checks how LinuxProbe turns the text files of a Linux system into SystemFacts. Most tests build
 * a small imitation of /proc, /sys and /etc in a scratch folder, hand that folder to the probe as
 * its root, and compare the facts it returns. A LogCapture has to exist before the probe runs,
 * since the log lines are part of what is checked: a fact that cannot be read gets a fallback, and
 * some causes are reported. The last test reads the real machine instead.
 */
#include "engine/backends/desktop/linux_probe.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/engine/device/scratch_folder.h"

namespace engine {
namespace {

using testing::FreshScratchFolder;
using testing::WriteFile;

// Two processors with different current clocks, 2112.003 and 799.512 MHz; the desktop test expects
// 2112.
constexpr std::string_view kDesktopCpuinfo =
    "processor\t: 0\n"
    "vendor_id\t: GenuineIntel\n"
    "model name\t: Intel(R) Core(TM) i7-8650U CPU @ 1.90GHz\n"
    "cpu MHz\t\t: 2112.003\n"
    "flags\t\t: fpu vme de pse\n"
    "\n"
    "processor\t: 1\n"
    "model name\t: Intel(R) Core(TM) i7-8650U CPU @ 1.90GHz\n"
    "cpu MHz\t\t: 799.512\n"
    "\n";

// Has neither a "model name" nor a "cpu MHz" line, so the processor name must come from "Hardware"
// and the clock from cpufreq. The four "processor" entries give the count.
constexpr std::string_view kArmCpuinfo =
    "processor\t: 0\nBogoMIPS\t: 108.00\nCPU part\t: 0xd08\n\n"
    "processor\t: 1\nBogoMIPS\t: 108.00\n\n"
    "processor\t: 2\n\nprocessor\t: 3\n\n"
    "Hardware\t: BCM2835\nRevision\t: c03114\n";

// 16318432 kB / 1024 is 15935.97, and the tests expect 15936, so the size is rounded to the
// nearest MB and not cut off.
constexpr std::string_view kMeminfo = "MemTotal:       16318432 kB\nMemFree:         1234567 kB\n";

// Writes no cpufreq file, so in this tree the clock comes from cpuinfo unless a test adds one.
void WriteDesktop(const std::filesystem::path& root) {
  WriteFile(root / "proc/cpuinfo", kDesktopCpuinfo);
  WriteFile(root / "proc/meminfo", kMeminfo);
  WriteFile(root / "etc/os-release",
            "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 13 (trixie)\"\nID=debian\n");
  WriteFile(root / "proc/sys/kernel/ostype", "Linux\n");
  WriteFile(root / "proc/sys/kernel/osrelease", "6.12.48-amd64\n");
  WriteFile(root / "sys/class/dmi/id/product_name", "20L8S02D00\n");
}

// Runs the probe on the tree at `root` with an environment that knows LANG alone, so the variables
// of the host cannot change a result. The lambda holds its own copy of `lang`. The default
// "fr_FR.UTF-8" must be reduced to "fr".
SystemFacts ProbeAt(const std::filesystem::path& root, std::string lang = "fr_FR.UTF-8") {
  Environment environment = [lang](std::string_view name) -> std::optional<std::string> {
    if (name == "LANG") return lang;
    return std::nullopt;
  };
  return LinuxProbe({.root = root, .environment = environment}).Read();
}

TEST(LinuxProbe, ReadsEveryFactFromADesktopTree) {
  std::filesystem::path root = FreshScratchFolder();
  WriteDesktop(root);
  LogCapture capture;
  SystemFacts facts = ProbeAt(root);
  EXPECT_EQ(facts.model, "20L8S02D00");
  EXPECT_EQ(facts.operatingSystem, "Debian GNU/Linux 13 (trixie), Linux 6.12.48-amd64");
  EXPECT_EQ(facts.memoryMb, 15936);
  EXPECT_EQ(facts.processorCount, 2);
  EXPECT_EQ(facts.processorMhz, 2112);
  EXPECT_EQ(facts.processorName, "Intel(R) Core(TM) i7-8650U CPU @ 1.90GHz");
  EXPECT_EQ(facts.language, "fr");
  EXPECT_EQ(capture.Lines().size(), 0u) << capture.Joined();
}

TEST(LinuxProbe, PrefersTheHighestClockOverTheCurrentOne) {
  std::filesystem::path root = FreshScratchFolder();
  WriteDesktop(root);
  // The file counts in kHz: 4200000 / 1000 gives 4200 MHz, which wins over the 2112 from cpuinfo.
  WriteFile(root / "sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq", "4200000\n");
  EXPECT_EQ(ProbeAt(root).processorMhz, 4200);
}

TEST(LinuxProbe, ReadsAnArmBoard) {
  std::filesystem::path root = FreshScratchFolder();
  WriteFile(root / "proc/cpuinfo", kArmCpuinfo);
  WriteFile(root / "proc/meminfo", "MemTotal:        3884400 kB\n");
  // Device-tree strings end in a NUL byte. The explicit length of 31 keeps it after the 30 visible
  // characters, and the expected model shows that the probe strips it.
  WriteFile(root / "proc/device-tree/model", std::string("Raspberry Pi 4 Model B Rev 1.4\0", 31));
  WriteFile(root / "sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq", "1800000");
  LogCapture capture;
  // The "C" locale names no language, and the probe answers "en".
  SystemFacts facts = ProbeAt(root, "C");
  EXPECT_EQ(facts.model, "Raspberry Pi 4 Model B Rev 1.4");
  EXPECT_EQ(facts.processorCount, 4);
  EXPECT_EQ(facts.processorName, "BCM2835");
  EXPECT_EQ(facts.processorMhz, 1800);
  // 3884400 / 1024 is 3793.36, rounded down here because that is nearer.
  EXPECT_EQ(facts.memoryMb, 3793);
  // With no os-release and no kernel files the name shrinks to plain "Linux", and the missing
  // files are not logged as problems.
  EXPECT_EQ(facts.operatingSystem, "Linux");
  EXPECT_EQ(facts.language, "en");
  EXPECT_EQ(capture.Problems(), 0) << capture.Joined();
}

TEST(LinuxProbe, NamesTheSystemFromWhatOsReleaseOffers) {
  struct Case {
    std::string file;
    std::string text;
    std::string expected;
  };
  // In order: single quotes are removed; without PRETTY_NAME, NAME and VERSION are joined, and a
  // backslash outside quotes stays; escaped quotes inside double quotes are unescaped; usr/lib is
  // read when etc has no file; text without a key leaves just the kernel part.
  const Case cases[] = {
      {"etc/os-release", "PRETTY_NAME='Fedora Linux 41 (Workstation Edition)'\n",
       "Fedora Linux 41 (Workstation Edition), Linux 6.1"},
      {"etc/os-release", "NAME=Arch\\ Linux\nVERSION=\"rolling\"\n", "Arch\\ Linux rolling, Linux 6.1"},
      {"etc/os-release", "NAME=\"Say \\\"hi\\\"\"\n", "Say \"hi\", Linux 6.1"},
      {"usr/lib/os-release", "PRETTY_NAME=\"Ubuntu 24.04 LTS\"\n", "Ubuntu 24.04 LTS, Linux 6.1"},
      {"etc/os-release", "garbage without any key\n", "Linux 6.1"},
  };
  for (const Case& c : cases) {
    std::filesystem::path root = FreshScratchFolder();
    WriteFile(root / "proc/sys/kernel/osrelease", "6.1");
    WriteFile(root / c.file, c.text);
    EXPECT_EQ(ProbeAt(root).operatingSystem, c.expected) << c.text;
  }
}

TEST(LinuxProbe, PlaceholderModelNamesFallBackToPc) {
  // Board makers leave such filler in the DMI product name. The last entry is blank once trimmed
  // and counts as no name too.
  for (std::string_view filler : {"To be filled by O.E.M.\n", "System Product Name\n", "Default string", "  \n"}) {
    std::filesystem::path root = FreshScratchFolder();
    WriteFile(root / "sys/class/dmi/id/product_name", filler);
    EXPECT_EQ(ProbeAt(root).model, "PC") << filler;
  }
}

TEST(LinuxProbe, AnEmptyTreeLeavesFactsUnknownWithALinePerMissingFile) {
  LogCapture capture;
  SystemFacts facts = ProbeAt(FreshScratchFolder());
  EXPECT_EQ(facts.model, "PC");
  EXPECT_EQ(facts.operatingSystem, "Linux");
  EXPECT_EQ(facts.memoryMb, 0);
  EXPECT_EQ(facts.processorCount, 0);
  EXPECT_EQ(facts.processorMhz, 0);
  EXPECT_EQ(facts.processorName, "Unknown");
  // Just cpuinfo and meminfo are worth a line each; the absent DMI, os-release and cpufreq files
  // are passed over in silence.
  EXPECT_EQ(capture.Problems(), 2) << capture.Joined();
  EXPECT_EQ(capture.Count("proc/cpuinfo cannot be read"), 1) << capture.Joined();
  EXPECT_EQ(capture.Count("proc/meminfo cannot be read"), 1) << capture.Joined();
}

TEST(LinuxProbe, MalformedNumbersAreReportedAndLeftUnknown) {
  struct Case {
    std::string file;
    std::string text;
    std::string logged;
    int memoryMb;
    int processorMhz;  // a bad highest clock falls back to the current one
  };
  // The memory and clock columns show that one bad file spoils its own fact and leaves the other
  // intact. A highest clock of 0 is refused like "nan", and the clock then falls back to 2112.
  const Case cases[] = {
      {"proc/cpuinfo", "processor : 0\ncpu MHz : fast\n", "malformed 'cpu MHz' value 'fast'", 15936, 0},
      {"proc/cpuinfo", "no processors here\n", "lists no processor", 15936, 0},
      {"proc/meminfo", "MemTotal: lots kB\n", "no readable MemTotal", 0, 2112},
      {"proc/meminfo", "MemTotal: -5 kB\n", "no readable MemTotal", 0, 2112},
      {"sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq", "nan\n", "cpuinfo_max_freq is malformed", 15936, 2112},
      {"sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq", "0\n", "cpuinfo_max_freq is malformed", 15936, 2112},
  };
  for (const Case& c : cases) {
    std::filesystem::path root = FreshScratchFolder();
    WriteDesktop(root);
    // Replaces or adds one file in a sound tree, so the single problem expected below can come
    // from this file alone.
    WriteFile(root / c.file, c.text);
    LogCapture capture;
    SystemFacts facts = ProbeAt(root);
    EXPECT_EQ(capture.Problems(), 1) << c.text << capture.Joined();
    EXPECT_TRUE(capture.Contains(c.logged)) << capture.Joined();
    EXPECT_EQ(facts.memoryMb, c.memoryMb) << c.text;
    EXPECT_EQ(facts.processorMhz, c.processorMhz) << c.text;
  }
}

TEST(LinuxProbe, ReadsThisMachine) {
  // The values depend on the host, so the checks ask merely that the facts were found.
  SystemFacts facts = LinuxProbe().Read();
  EXPECT_GE(facts.processorCount, 1);
  EXPECT_GT(facts.memoryMb, 0);
  EXPECT_FALSE(facts.operatingSystem.empty());
  EXPECT_FALSE(facts.model.empty());
}

}  // namespace
}  // namespace engine
