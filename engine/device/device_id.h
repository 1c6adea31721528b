#pragma once
// The device's unique id: a random version-4 UUID made on the first run and kept in a small
// file, so the services see the same device on every later run. The file holds the id and a
// newline; it is written to a temporary file first and renamed, so a crash never leaves half
// an id behind. Anything else found in it counts as damaged and is replaced by a new id.
// A platform without a data folder but with a lasting preference store (the browser's
// IndexedDB) keeps the id there instead, under kDeviceIdPreferenceKey.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Preferences;

/// A source of 64 random bits per call.
using RandomBits = std::function<std::uint64_t()>;
/// The operating system's entropy (std::random_device).
RandomBits SystemEntropy();

/// Formats 128 bits as a lower-case version-4 UUID; the version and variant bits are forced.
std::string MakeDeviceId(std::uint64_t high, std::uint64_t low);
/// True for exactly what MakeDeviceId produces: 36 characters, lower-case hex, version 4.
bool IsDeviceId(std::string_view text);

/// Returns the id kept in `file`, or makes a new one and stores it (creating the folder).
/// A damaged or unreadable file is replaced, and a file that cannot be written leaves an id
/// valid for this run only; either case gives one log line.
std::string LoadOrCreateDeviceId(const std::filesystem::path& file, const RandomBits& randomBits);

/// The preference that keeps the id where there is no data folder.
inline constexpr std::string_view kDeviceIdPreferenceKey = "engine.device_id";
/// Returns the id kept in `prefs`, or keeps `fresh` there and returns it. A damaged value is
/// replaced with one log line.
std::string KeepDeviceId(Preferences& prefs, std::string fresh);

}  // namespace engine
