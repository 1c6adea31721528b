#pragma once
// Haptics: the stand-in for the phone's haptics library. It offers what the services ask of
// it: play one haptic of a named kind. Each kind has the library's own pattern (duration and
// amplitude, as a vibration motor would get them); a device without a motor ("supported":
// false in the SDK settings) plays nothing but still reports the call. Every call goes to the
// SDK journal as one line (SDK "haptics", operation "Play", the kind and its pattern).

#include <array>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>

namespace sdk {

enum class HapticType { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, RigidImpact, SoftImpact };

/// The name of a kind as the journal writes it ("LightImpact").
std::string_view HapticTypeName(HapticType type);

/// What the motor is asked to do for one kind: pulses of `durationMs` at `amplitude` (0..1),
/// `pulses` times with `gapMs` between them.
struct HapticPattern {
  int durationMs = 0;
  float amplitude = 0;
  int pulses = 1;
  int gapMs = 0;
};

/// The library's pattern for `type`.
HapticPattern PatternOf(HapticType type);

struct HapticsSettings {
  /// The device has a motor.
  bool supported = true;
  /// Reads the "haptics" section of the SDK settings; missing members keep their defaults, a
  /// member of the wrong type is one error line and keeps its default.
  static HapticsSettings FromJson(const nlohmann::json& section);
};

class Haptics {
 public:
  /// Writes one journal line: operation and its arguments.
  using JournalWriter = std::function<void(std::string_view operation, const nlohmann::json& arguments)>;

  explicit Haptics(JournalWriter journal, HapticsSettings settings = {})
      : _journal(std::move(journal)), _settings(settings) {}

  /// Plays the haptic of `type` (journaled whether or not the device has a motor).
  void Play(HapticType type);

  const HapticsSettings& settings() const { return _settings; }
  /// Haptics the motor has played, per kind and in all.
  int playedCount(HapticType type) const { return _played[static_cast<std::size_t>(type)]; }
  int playedCount() const;

 private:
  JournalWriter _journal;
  HapticsSettings _settings;
  std::array<int, 9> _played{};
};

}  // namespace sdk
