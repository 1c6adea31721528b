/*
 * Turns a haptic kind into its fixed pulse pattern and writes each request to the SDK journal. One
 * table, indexed by the numeric value of the kind, supplies both name and pattern, so Play needs
 * no branch per kind. The supported flag is read once at construction and decides whether a play
 * is counted, not whether it is journaled.
 */
#include "sdk/haptics/haptics.h"

#include <numeric>
#include <string>

#include "sdk/core/sdk_settings.h"

namespace sdk {

namespace {

struct KindInfo {
  std::string_view name;
  HapticPattern pattern;
};

// Short light ticks for selections and impacts rising in strength; the notifications
// (success, warning, failure) are two or three pulses, as phones play them.
constexpr std::array<KindInfo, 9> kKinds{{
    {"Selection", {10, 0.3f, 1, 0}},
    {"Success", {25, 0.6f, 2, 60}},
    {"Warning", {30, 0.7f, 2, 90}},
    {"Failure", {35, 0.8f, 3, 70}},
    {"LightImpact", {15, 0.35f, 1, 0}},
    {"MediumImpact", {20, 0.6f, 1, 0}},
    {"HeavyImpact", {30, 1.0f, 1, 0}},
    {"RigidImpact", {10, 0.9f, 1, 0}},
    {"SoftImpact", {40, 0.4f, 1, 0}},
}};

}  // namespace

// The enum value is the row index, so kKinds must keep the declaration order of HapticType:
// LightImpact is 4 and reads the fifth row.
std::string_view HapticTypeName(HapticType type) { return kKinds[static_cast<std::size_t>(type)].name; }

HapticPattern PatternOf(HapticType type) { return kKinds[static_cast<std::size_t>(type)].pattern; }

Haptics::Haptics(engine::Engine& engine, const SdkSettings& settings)
    : _journal(engine), _supported(settings.Get(SDK_NAME, "supported", true)) {
  _journal.Write(SDK_NAME, "Init", {{"supported", _supported}});
}

void Haptics::Play(HapticType type) {
  const HapticPattern pattern = PatternOf(type);
  if (_supported) ++_played[static_cast<std::size_t>(type)];
  _journal.Write(SDK_NAME, "Play",
                 {{"type", std::string(HapticTypeName(type))},
                  {"duration_ms", pattern.durationMs},
                  {"amplitude", pattern.amplitude},
                  {"pulses", pattern.pulses},
                  {"gap_ms", pattern.gapMs},
                  {"played", _supported}});
}

int Haptics::playedCount() const { return std::accumulate(_played.begin(), _played.end(), 0); }

}  // namespace sdk
