#pragma once
// VibrationManager: the services' haptic feedback. Each operation asks the haptics SDK for
// one kind of haptic, gated by the configuration (OVConfig::Vibration) and by the player's
// switch in OVDataManager, and rate-limited per kind + caller key: a second request within
// `delta` seconds of game time of the last one that played is dropped.

#include <memory>
#include <string>
#include <unordered_map>

#include "gameutils/root/base_manager.h"
#include "sdk/haptics/haptics.h"

namespace engine {
class ComponentRegistry;
}

namespace Orvane::GameUtils {

class VibrationManager : public BaseManager {
 public:
  using HapticType = sdk::HapticType;

  ManagerSlot managerSlot() const override { return ManagerSlot::Vibration; }
  /// Base step, then connects to the haptics SDK (its settings section and the SDK journal).
  void Awake() override;

  /// One haptic of the kind the name says, unless that kind played with the same `key` less
  /// than `delta` seconds of game time ago (or a switch is off).
  void SoftImpact(float delta = 0.03f, const std::string& key = "");
  void LightImpact(float delta = 0.03f, const std::string& key = "");
  void MediumImpact(float delta = 0.03f, const std::string& key = "");
  void HeavyImpact(float delta = 0.03f, const std::string& key = "");
  void RigidImpact(float delta = 0.03f, const std::string& key = "");
  void Failure(float delta = 0.03f, const std::string& key = "");
  void Selection(float delta = 0.03f, const std::string& key = "");
  void Success(float delta = 0.03f, const std::string& key = "");
  void Warning(float delta = 0.03f, const std::string& key = "");
  /// Heavy above 0.66, medium above 0.33, light otherwise (`impact` in 0..1).
  void SmartImpact(float impact, float delta = 0.03f, const std::string& key = "");

  /// The SDK this manager plays through; null before creation.
  sdk::Haptics* haptics() const { return _haptics.get(); }

  static void Register(engine::ComponentRegistry& registry);

 private:
  /// The gate: switches, then the rate limit of `key` (which carries the kind's prefix).
  void _VibrationCheck(HapticType kind, float delta, const std::string& key);
  /// The play: blocks `key` for `delta` seconds and asks the SDK.
  void _Vibration(HapticType kind, float delta, const std::string& key);
  bool Allowed() const;
  double Now() const;

  std::unordered_map<std::string, double> _vibrations;
  std::unique_ptr<sdk::Haptics> _haptics;
};

}  // namespace Orvane::GameUtils
