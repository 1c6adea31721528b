/*
 * Collects facts about the machine from Linux's text files and the environment. A short-lived
 * reader fills one SystemFacts, file by file, with small helpers that split lines, parse numbers
 * and strip quotes. Each fact stands alone: a file that cannot be read leaves a default or
 * fallback for its own fact and the rest are still gathered.
 */
#include "engine/backends/desktop/linux_probe.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/decimal_text.h"
#include "engine/core/log.h"
#include "engine/core/text_file.h"

namespace engine {
namespace {

// One "key: value" or "KEY=value" line at a time.
template <class Visit>
void ForEachEntry(std::string_view text, char separator, Visit&& visit) {
  // Splits at the first separator only, so a value may contain it again: "A=b=c" gives "A" and
  // "b=c". Lines without a separator are skipped, and a last line without a newline still counts.
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    std::size_t split = line.find(separator);
    if (split != std::string_view::npos)
      visit(TrimmedText(line.substr(0, split)), TrimmedText(line.substr(split + 1)));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

std::optional<double> ParseNumber(std::string_view text) {
  double value = 0;
  // Negative numbers are refused but zero passes, so a caller that cannot use zero checks for it
  // itself.
  if (ReadDecimal(text, value) == 0 || value < 0) return std::nullopt;
  return value;
}

// A value as os-release writes it: bare, or in single or double quotes with backslash escapes.
std::string Unquoted(std::string_view value) {
  // Quotes are removed only as a matching pair; a lone quote character is returned unchanged.
  if (value.size() < 2 || (value.front() != '"' && value.front() != '\'') || value.back() != value.front())
    return std::string(value);
  std::string out;
  for (std::size_t i = 1; i + 1 < value.size(); ++i) {
    // A backslash is dropped and the character after it kept, so "a\"b" becomes a"b. The bound
    // stops a backslash just before the closing quote from pulling that quote into the result.
    if (value[i] == '\\' && i + 2 < value.size()) ++i;
    out += value[i];
  }
  return out;
}

// The empty text counts as a placeholder too, which lets Model treat an unreadable file like an
// unhelpful one.
bool IsPlaceholderModel(std::string_view model) {
  for (std::string_view filler : {"", "To be filled by O.E.M.", "System Product Name", "Default string",
                                  "Not Specified", "Not Applicable", "None"})
    if (model == filler) return true;
  return false;
}

int RoundedMegahertz(double mhz) { return static_cast<int>(std::lround(mhz)); }

class LinuxReader {
 public:
  explicit LinuxReader(const LinuxProbeSources& sources) : sources_(sources) {}

  SystemFacts Read() {
    SystemFacts facts;
    ReadProcessors(facts);
    // Must follow ReadProcessors, whose current clock is the fallback when no highest clock can be
    // read.
    facts.processorMhz = HighestMegahertz().value_or(facts.processorMhz);
    facts.memoryMb = MemoryMegabytes();
    facts.operatingSystem = OperatingSystem();
    facts.model = Model();
    facts.language = LanguageFromEnvironment(sources_.environment);
    return facts;
  }

 private:
  std::filesystem::path At(std::string_view relative) const { return sources_.root / relative; }
  std::optional<std::string> Text(std::string_view relative) const { return ReadTextFile(At(relative)); }
  void Complain(std::string_view relative, std::string_view problem) const {
    log::Warning("device: " + At(relative).string() + " " + std::string(problem));
  }

  void ReadProcessors(SystemFacts& facts) const {
    constexpr std::string_view kFile = "proc/cpuinfo";
    std::optional<std::string> text = Text(kFile);
    if (!text) return Complain(kFile, "cannot be read; processor facts unknown");
    std::optional<std::string> name, armName;
    std::optional<std::string_view> mhz;
    ForEachEntry(*text, ':', [&](std::string_view key, std::string_view value) {
      // Counts one entry per logical processor. The comparison is case-sensitive, so "Processor"
      // below is a different key. For the other keys the first value wins, as they can repeat for
      // each processor.
      if (key == "processor") ++facts.processorCount;
      // ARM kernels have no "model name"; older ones say "Processor", newer ones "Hardware".
      else if (key == "model name" && !name) name = value;
      else if ((key == "Processor" || key == "Hardware") && !armName) armName = value;
      else if (key == "cpu MHz" && !mhz) mhz = value;
    });
    if (facts.processorCount == 0) Complain(kFile, "lists no processor");
    // "model name" is preferred wherever it stands in the file, which is why the choice waits
    // until all lines are read.
    if (name || armName) facts.processorName = name ? *name : *armName;
    if (!mhz) return;
    if (std::optional<double> value = ParseNumber(*mhz)) facts.processorMhz = RoundedMegahertz(*value);
    else Complain(kFile, "has a malformed 'cpu MHz' value '" + std::string(*mhz) + "'");
  }

  // The current clock in cpuinfo moves with power saving; the highest one describes the part.
  std::optional<int> HighestMegahertz() const {
    constexpr std::string_view kFile = "sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq";
    std::optional<std::string> text = Text(kFile);
    if (!text) return std::nullopt;  // absent in virtual machines and containers
    std::optional<double> khz = ParseNumber(TrimmedText(*text));
    if (!khz || *khz == 0) {
      Complain(kFile, "is malformed");
      return std::nullopt;
    }
    // The file gives kilohertz: 3400000 becomes 3400 MHz.
    return RoundedMegahertz(*khz / 1000.0);
  }

  int MemoryMegabytes() const {
    constexpr std::string_view kFile = "proc/meminfo";
    std::optional<std::string> text = Text(kFile);
    if (!text) {
      Complain(kFile, "cannot be read; memory unknown");
      return 0;
    }
    std::optional<double> kilobytes;
    ForEachEntry(*text, ':', [&](std::string_view key, std::string_view value) {
      // Cuts the unit off before parsing: "16316412 kB" gives 16316412, which the division by 1024
      // below turns into 15934 MB.
      if (key == "MemTotal" && !kilobytes) kilobytes = ParseNumber(value.substr(0, value.find(' ')));
    });
    if (!kilobytes) {
      Complain(kFile, "has no readable MemTotal; memory unknown");
      return 0;
    }
    return static_cast<int>(std::lround(*kilobytes / 1024.0));
  }

  std::string Distribution() const {
    std::optional<std::string> text = Text("etc/os-release");
    // The second place is tried only when the first file cannot be read, not when it lacks a name.
    if (!text) text = Text("usr/lib/os-release");
    if (!text) return {};
    std::string pretty, name, version;
    ForEachEntry(*text, '=', [&](std::string_view key, std::string_view value) {
      if (key == "PRETTY_NAME") pretty = Unquoted(value);
      else if (key == "NAME") name = Unquoted(value);
      else if (key == "VERSION") version = Unquoted(value);
    });
    // PRETTY_NAME is used alone, since it normally includes the version already. Without it, name
    // and version are joined, and with neither the result is empty.
    if (!pretty.empty()) return pretty;
    return version.empty() ? name : name + " " + version;
  }

  std::string Kernel() const {
    std::string type(TrimmedText(Text("proc/sys/kernel/ostype").value_or("Linux")));
    std::string release(TrimmedText(Text("proc/sys/kernel/osrelease").value_or("")));
    return release.empty() ? type : type + " " + release;
  }

  std::string OperatingSystem() const {
    std::string distribution = Distribution();
    std::string kernel = Kernel();
    // Gives, for example, "Name 12, Linux 6.1", or just the kernel part when the distribution is
    // unknown.
    return distribution.empty() ? kernel : distribution + ", " + kernel;
  }

  std::string Model() const {
    // Tried in order, and the first real name wins. Neither file has to exist, so a missing one is
    // not logged.
    for (std::string_view file : {"sys/class/dmi/id/product_name", "proc/device-tree/model"}) {
      std::optional<std::string> text = Text(file);
      std::string_view model = text ? TrimmedText(*text) : std::string_view{};
      if (!IsPlaceholderModel(model)) return std::string(model);
    }
    return "PC";
  }

  // A reference is enough: the reader lives only for the single expression in LinuxProbe::Read,
  // while the probe keeps the sources.
  const LinuxProbeSources& sources_;
};

}  // namespace

LinuxProbe::LinuxProbe(LinuxProbeSources sources) : sources_(std::move(sources)) {}

SystemFacts LinuxProbe::Read() const { return LinuxReader(sources_).Read(); }

}  // namespace engine
