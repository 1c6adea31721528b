/*
 * Turns a JSON section into AdMediationSettings in two stages. The field codecs first fill a
 * working copy, then CheckRanges tests that copy's values. The caller's object is replaced only
 * when both stages pass; otherwise the error gets one line and the object stays as it was.
 */
#include "sdk/ads/ad_mediation_settings.h"

#include <array>
#include <utility>

#include "engine/resources/object_fields.h"
#include "engine/resources/plain_data_context.h"

template <>
struct engine::EnumNames<sdk::ConsentDialogState> {
  static constexpr std::array values{std::pair{"Unknown", sdk::ConsentDialogState::Unknown},
                                     std::pair{"Applies", sdk::ConsentDialogState::Applies},
                                     std::pair{"DoesNotApply", sdk::ConsentDialogState::DoesNotApply}};
};

template <>
struct engine::FieldCodec<sdk::AdFormatSettings> {
  static bool Read(const Json& j, sdk::AdFormatSettings& f, FieldContext& ctx) {
    return ObjectFields(j, ctx)
        .Read("loadLatency", f.loadLatency)
        .Read("fillRate", f.fillRate)
        .Read("displayFailureRate", f.displayFailureRate)
        .Read("duration", f.duration)
        .Read("closableAfter", f.closableAfter)
        .Read("refreshInterval", f.refreshInterval)
        .Read("revenueMin", f.revenueMin)
        .Read("revenueMax", f.revenueMax)
        .Done();
  }
  static Json Write(const sdk::AdFormatSettings&) { return Json::object(); }
};

namespace sdk {

namespace {

bool InUnitRange(float v) { return v >= 0 && v <= 1; }

// Returns the first problem found, or an empty string when there is none, which Read takes as
// success. It runs on the merged settings, so a section is judged together with the values it
// leaves out.
std::string CheckRanges(const AdMediationSettings& s) {
  const std::pair<const char*, const AdFormatSettings*> formats[] = {
      {"interstitial", &s.interstitial}, {"rewarded", &s.rewarded}, {"banner", &s.banner}};
  if (s.initLatency < 0) return "initLatency: must not be negative";
  for (const auto& [name, f] : formats) {
    const std::string at = std::string(name) + ": ";
    if (!InUnitRange(f->fillRate)) return at + "fillRate: must be in 0..1";
    if (!InUnitRange(f->displayFailureRate)) return at + "displayFailureRate: must be in 0..1";
    if (f->loadLatency < 0 || f->duration < 0 || f->closableAfter < 0) return at + "times must not be negative";
    // Equal bounds pass. With revenueMax at 0.03, a section that raises only revenueMin to 0.05 is
    // refused.
    if (f->revenueMin < 0 || f->revenueMax < f->revenueMin) return at + "revenue range must be 0 <= min <= max";
  }
  if (s.banner.refreshInterval <= 0) return "banner: refreshInterval: must be positive";
  if (s.networks.empty()) return "networks: name at least one network";
  return {};
}

}  // namespace

bool AdMediationSettings::Read(const nlohmann::json& section, AdMediationSettings& out, std::string& error) {
  // Starting from the caller's values lets members absent from the section keep them, and leaves
  // `out` alone if a later step fails.
  AdMediationSettings s = out;
  engine::PlainDataContext ctx;
  // "seed": null (the shipped value) leaves the seed to the engine's random source.
  nlohmann::json members = section;
  if (members.is_object() && members.contains("seed") && members["seed"].is_null()) members.erase("seed");
  // Read apart from s.seed because zero is a valid seed: hasSeed tells "seed": 0, which is stored,
  // from a missing or null seed, which keeps whatever `out` already had.
  std::uint64_t seed = 0;
  const bool hasSeed = members.is_object() && members.contains("seed");
  const bool read = engine::ObjectFields(members, ctx)
                        .Read("initLatency", s.initLatency)
                        .Read("consentDialogState", s.consentDialogState)
                        .Read("countryCode", s.countryCode)
                        .Read("seed", seed)
                        .Read("networks", s.networks)
                        .Read("interstitial", s.interstitial)
                        .Read("rewarded", s.rewarded)
                        .Read("banner", s.banner)
                        .Done();
  if (!read) {
    error = "ads settings: " + ctx.problem();
    return false;
  }
  if (const std::string problem = CheckRanges(s); !problem.empty()) {
    error = "ads settings: " + problem;
    return false;
  }
  if (hasSeed) s.seed = seed;
  out = std::move(s);
  return true;
}

}  // namespace sdk
