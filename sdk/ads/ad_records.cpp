#include "sdk/ads/ad_records.h"

namespace sdk {

// Turns formats and unit states into fixed display words, and shortens identifiers for output.
std::string_view FormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::Banner: return "banner";
  }
  // Reached only by a value outside the enumerators. With no default case, the compiler can warn
  // when a new format has no name.
  return "?";
}

std::string_view StateName(AdUnitState state) {
  switch (state) {
    case AdUnitState::Created: return "created";
    case AdUnitState::Loading: return "loading";
    case AdUnitState::Ready: return "ready";
    case AdUnitState::NoFill: return "no fill";
    case AdUnitState::Showing: return "showing";
    case AdUnitState::Shown: return "shown";
    case AdUnitState::Hidden: return "hidden";
  }
  return "?";
}

std::string MaskedId(std::string_view id) {
  constexpr size_t kShown = 4;
  if (id.empty()) return "(none)";
  // Short ids would be shown whole; show nothing of them.
  if (id.size() <= 2 * kShown) return "…";
  return "…" + std::string(id.substr(id.size() - kShown));
}

}  // namespace sdk
