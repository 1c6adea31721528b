#pragma once
// ABTestingManager: assigns the player, once and for good, to one sample of the AB tests the
// configuration declares ("control" plus ABSamples, each qualified by ABVersion as
// "1-Tutorial"), persists it under the raw key OV_PLAYER_SAMPLE, and answers membership.
// Every sample has an equal share; the draw uses the engine's seeded random source. In
// developer builds ABForcedSample overrides the answer for the run without being stored; a
// tester's ABTesterSample (splash-rider --sample) does the same in any build, and wins.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gameutils/root/base_manager.h"

namespace engine {
class ComponentRegistry;
}

namespace Orvane::GameUtils {

class OVConfig;

class ABTestingManager : public BaseManager {
 public:
  static constexpr const char* PLAYER_SAMPLE = "OV_PLAYER_SAMPLE";

  ManagerSlot managerSlot() const override { return ManagerSlot::ABTesting; }
  /// Logs the player's sample when the configuration's ABDebugLog is on.
  void Start() override;

  /// The player's qualified sample, drawn and persisted on first need ("" for no sample).
  std::string GetPlayerSample();
  /// The run's sample once GetPlayerSample has settled it; nullopt before. Reading it draws
  /// nothing, so an observer (the play-test trace) does not change when the draw happens.
  const std::optional<std::string>& settledSample() const { return _sample; }
  /// The player's sample is `a` qualified with the current version.
  bool IsPlayerSample(const std::string& a);
  /// The player's sample is of the current version and contains `a`.
  bool IsPlayerSampleContaine(std::string_view a);
  /// `sample` trimmed; unless `allVersion`, prefixed with the version and "-".
  std::string ConvertSample(std::string_view sample, bool allVersion) const;
  /// The qualified samples in drawing order ("control" first); empty without configured ones.
  std::vector<std::string> GetABSamples() const;
  /// 1 / number of qualified samples.
  float GetABPercent() const;
  /// Draws and persists a sample unless one is persisted.
  void GenerateSample();
  /// Persists `sample`; nullopt deletes the stored one.
  void SetSample(std::optional<std::string> sample);
  std::string GetSample() const;
  /// A sample is persisted (even "").
  bool IsSample() const;
  static bool ABSamplesContain(const std::vector<std::string>& abSamples, std::string_view test);

  /// Makes the manager loadable from data (prefabs name it by its class name).
  static void Register(engine::ComponentRegistry& registry);

 private:
  const OVConfig& Config() const;

  std::optional<std::string> _sample;
  std::map<std::string, bool> _results;
};

}  // namespace Orvane::GameUtils
