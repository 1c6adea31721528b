/*
 * Settles which AB sample the player belongs to and answers questions about it. GetPlayerSample is
 * the centre: it draws through GenerateSample when nothing is stored, reads the preference back,
 * lays the configured overrides on top and keeps the result in _sample for the run. The membership
 * tests build on that result, so the first of them may trigger the draw. Overrides stay in memory
 * and never reach the preferences.
 */
#include "gameutils/abtesting/ab_testing_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/resources/field_registry.h"
#include "gameutils/root/ov_manager.h"

namespace Orvane::GameUtils {

namespace {
std::string_view Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\n\r\f\v";
  const size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  // A non-blank character exists here, so the last one is found too: "  ab " has first 2 and last
  // 3, giving length 2.
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}
}  // namespace

// Without a root or a configuration the manager answers as a configuration with no tests.
const OVConfig& ABTestingManager::Config() const {
  static const OVConfig kNoTests;
  OVManager* root = ovManager();
  return root && root->ovConfig ? *root->ovConfig : kNoTests;
}

void ABTestingManager::Start() {
  if (Config().ABDebugLog) engine::log::Info("[AB Testing] : " + GetPlayerSample());
}

std::string ABTestingManager::ConvertSample(std::string_view sample, bool allVersion) const {
  const std::string trimmed(Trim(sample));
  return allVersion ? trimmed : std::to_string(Config().ABVersion) + "-" + trimmed;
}

std::vector<std::string> ABTestingManager::GetABSamples() const {
  std::vector<std::string> samples;
  const OVConfig& config = Config();
  if (config.ABSamples.empty()) return samples;
  samples.push_back(ConvertSample("control", false));
  for (const std::string& sample : config.ABSamples) samples.push_back(ConvertSample(sample, false));
  return samples;
}

float ABTestingManager::GetABPercent() const { return 1.0f / static_cast<float>(GetABSamples().size()); }

void ABTestingManager::GenerateSample() {
  // A stored "" counts as a sample, so a player first seen without configured tests is not drawn
  // again later.
  if (IsSample()) return;
  const std::vector<std::string> samples = GetABSamples();
  const float r = engine()->random().Value();
  std::string selection;
  if (!samples.empty()) {
    const float share = GetABPercent();
    // With three samples the share is about 0.333: r = 0.5 fails the first bound and passes the
    // second, 0.667, which selects samples[1].
    for (size_t i = 0; i < samples.size(); ++i)
      if (r < static_cast<float>(i + 1) * share) {
        selection = samples[i];
        break;
      }
  }
  SetSample(selection);
}

std::string ABTestingManager::GetPlayerSample() {
  if (_sample) return *_sample;
  GenerateSample();
  _sample = GetSample();
  const OVManager* root = ovManager();
  if (root && root->developerBuild() && !Config().ABForcedSample.empty())
    _sample = ConvertSample(Config().ABForcedSample, false);
  // Applied after the forced sample, so it wins when both are set.
  if (!Config().ABTesterSample.empty()) _sample = ConvertSample(Config().ABTesterSample, false);
  return *_sample;
}

bool ABTestingManager::IsPlayerSample(const std::string& a) {
  auto it = _results.find(a);
  // The answer can be cached because GetPlayerSample no longer changes once settled.
  if (it == _results.end()) it = _results.emplace(a, GetPlayerSample() == ConvertSample(a, false)).first;
  return it->second;
}

bool ABTestingManager::IsPlayerSampleContaine(std::string_view a) {
  const std::string sample = GetPlayerSample();
  // The dash belongs to the test: without it version 1 would also accept "12-control".
  if (!sample.starts_with(std::to_string(Config().ABVersion) + "-")) return false;
  return sample.find(a) != std::string::npos;
}

void ABTestingManager::SetSample(std::optional<std::string> sample) {
  engine::Preferences& prefs = engine()->prefs();
  if (!sample) {
    if (prefs.HasKey(PLAYER_SAMPLE)) prefs.DeleteKey(PLAYER_SAMPLE);
    return;
  }
  prefs.SetString(PLAYER_SAMPLE, std::move(*sample));
}

std::string ABTestingManager::GetSample() const { return engine()->prefs().GetString(PLAYER_SAMPLE, ""); }

bool ABTestingManager::IsSample() const { return engine()->prefs().HasKey(PLAYER_SAMPLE); }

bool ABTestingManager::ABSamplesContain(const std::vector<std::string>& abSamples, std::string_view test) {
  return std::find(abSamples.begin(), abSamples.end(), test) != abSamples.end();
}

void ABTestingManager::Register(engine::ComponentRegistry& registry) {
  registry.Register<ABTestingManager>("ABTestingManager");
}

}  // namespace Orvane::GameUtils
