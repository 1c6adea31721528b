/*
 * Makes, checks and keeps a random id that is meant to stay the same from run to run. Both
 * keepers, one on a file and one on preferences, return a stored value only when IsDeviceId
 * accepts it, and otherwise store a new one and return that. A failed file write costs only
 * persistence: the caller still gets a valid id.
 */
#include "engine/device/device_id.h"

#include <fstream>
#include <random>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/text_file.h"
#include "engine/prefs/preferences.h"

namespace engine {
namespace {

constexpr std::size_t kIdLength = 36;

bool IsDashPosition(std::size_t i) { return i == 8 || i == 13 || i == 18 || i == 23; }
bool IsLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// Writes beside the target and renames over it, so readers see the old id or the new one.
bool StoreDeviceId(const std::filesystem::path& file, const std::string& id, std::string& why) {
  std::error_code error;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << id << '\n';
    // Flushing before the check brings out write errors, such as a full disk, that buffering would
    // hide until the stream closes.
    out.flush();
    if (!out) {
      why = "cannot write " + temporary.string();
      return false;
    }
  }
  std::filesystem::rename(temporary, file, error);
  if (error) {
    // Taken before the removal, which overwrites error.
    why = error.message();
    std::filesystem::remove(temporary, error);
    return false;
  }
  return true;
}

}  // namespace

RandomBits SystemEntropy() {
  return [] {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
  };
}

std::string MakeDeviceId(std::uint64_t high, std::uint64_t low) {
  // Bits 12 to 15 become 4, so low bits of 0xABCD turn into 0x4BCD and print as the third group.
  high = (high & ~0xF000ull) | 0x4000ull;                    // version 4
  // The top two bits become 10, so the fourth group starts with 8, 9, a or b: a leading f becomes
  // b, a leading 0 becomes 8.
  low = (low & ~(0xC000ull << 48)) | (0x8000ull << 48);      // RFC 4122 variant
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  id.reserve(kIdLength);
  auto appendNibbles = [&](std::uint64_t bits, int from, int count) {
    // Highest digit first: from 7 with count 4 shifts by 28, 24, 20 and 16.
    for (int n = from; n > from - count; --n) id += kHex[(bits >> (4 * n)) & 0xF];
  };
  appendNibbles(high, 15, 8);
  id += '-';
  appendNibbles(high, 7, 4);
  id += '-';
  appendNibbles(high, 3, 4);
  id += '-';
  appendNibbles(low, 15, 4);
  id += '-';
  appendNibbles(low, 11, 12);
  return id;
}

bool IsDeviceId(std::string_view text) {
  if (text.size() != kIdLength) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    bool ok = IsDashPosition(i) ? text[i] == '-' : IsLowerHex(text[i]);
    if (!ok) return false;
  }
  char variant = text[19];
  return text[14] == '4' && (variant == '8' || variant == '9' || variant == 'a' || variant == 'b');
}

std::string LoadOrCreateDeviceId(const std::filesystem::path& file, const RandomBits& randomBits) {
  std::error_code error;
  // exists follows links, so a link to nothing looks absent; is_symlink makes it count as present
  // and damaged.
  bool present = std::filesystem::exists(file, error) || std::filesystem::is_symlink(file, error);
  if (present) {
    // An id and a newline; anything much longer is damaged, so reading a little is enough.
    std::optional<std::string> text = ReadTextFile(file, 4 * kIdLength);
    if (text && IsDeviceId(TrimmedText(*text))) return std::string(TrimmedText(*text));
  }
  // A separate statement fixes the order of the two draws, so a repeatable source gives a
  // repeatable id.
  std::uint64_t high = randomBits();
  std::string id = MakeDeviceId(high, randomBits());
  std::string why;
  bool stored = StoreDeviceId(file, id, why);
  if (present && stored) {
    log::Warning("device: the device id in " + file.string() + " is damaged or unreadable; a new id replaces it");
  } else if (present) {
    log::Warning("device: the device id in " + file.string() + " is damaged or unreadable and cannot be replaced (" +
                 why + "); a new id is used for this run only");
  } else if (!stored) {
    log::Warning("device: cannot store the device id in " + file.string() + " (" + why +
                 "); a new id is used for this run only");
  }
  return id;
}

// A valid id already kept wins and fresh is dropped, so a caller may pass a new id on every run.
std::string KeepDeviceId(Preferences& prefs, std::string fresh) {
  if (prefs.HasKey(kDeviceIdPreferenceKey)) {
    std::string kept = prefs.GetString(kDeviceIdPreferenceKey);
    if (IsDeviceId(kept)) return kept;
    log::Warning("device: the device id kept in the preferences is damaged; a new id replaces it");
  }
  prefs.SetString(kDeviceIdPreferenceKey, fresh);
  return fresh;
}

}  // namespace engine
