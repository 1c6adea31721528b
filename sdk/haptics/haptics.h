#pragma once
// Haptics: the stand-in for the phone's haptics library. It offers what the services ask of
// it: play one haptic of a named kind. Each kind has the library's own pattern (pulses of a
// duration and an amplitude, as a vibration motor would get them). A device without a motor
// ("haptics"."supported": false in the SDK settings) plays nothing but still takes the call.
// Every call goes to the SDK journal as one line: SDK "haptics", operation "Init" once, then
// "Play" with the kind, its pattern and whether the motor played it.

#include <array>
#include <string_view>

#include "sdk/core/sdk_journal.h"

namespace engine {
class Engine;
}

namespace sdk {

class SdkSettings;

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

class Haptics {
 public:
  /// The stand-in's name in the journal and in the SDK settings.
  static constexpr const char* SDK_NAME = "haptics";

  /// Journals to `engine`'s data folder at its game time (`engine` must outlive this) and
  /// reads its section of `settings` now.
  Haptics(engine::Engine& engine, const SdkSettings& settings);

  /// Plays the haptic of `type` (journaled whether or not the device has a motor).
  void Play(HapticType type);

  /// The device has a motor.
  bool supported() const { return _supported; }
  /// Haptics the motor has played, per kind and in all.
  int playedCount(HapticType type) const { return _played[static_cast<std::size_t>(type)]; }
  int playedCount() const;

 private:
  SdkJournal _journal;
  bool _supported;
  std::array<int, 9> _played{};
};

}  // namespace sdk
