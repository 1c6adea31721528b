#pragma once
// SdkSettings: how the outside-SDK stand-ins behave (latencies, fill rates, failure rates,
// the deferred deep link, display conditions...), from the asset "sdk/settings"
// (assets/sdk/settings.json). The document holds one JSON object per stand-in, named after
// its folder: "ads", "attribution", "social", "haptics", "rating". Each stand-in reads only
// its own section, so a new setting is one member added to one section of the asset, with
// no shared struct to edit:
//
//   auto settings = sdk::SdkSettings::Load(engine.resources());
//   double fill = settings->Get("ads", "interstitial.fillRate", 1.0);
//
// The asset is also the schema of `--config FILE`'s "sdk" member: Overlay accepts only the
// sections and fields the asset has, with values of the same kinds (json_overlay.h).
//
// Loading goes through Resources, whose cache shares one instance among everyone alive: the
// program loads it once at start-up, lays the command line's overlay on it and keeps it for
// the run, so every stand-in that loads it later sees the overlaid values.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/resources/json_kind.h"

namespace engine {
class Resources;
}

namespace sdk {

class SdkSettings {
 public:
  /// Resource path of the stand-ins' settings asset.
  static constexpr const char* ASSET_PATH = "sdk/settings";

  /// No sections: every Get answers its fallback.
  SdkSettings() = default;
  /// `document` must be an object of sections; anything else is logged and read as empty.
  explicit SdkSettings(nlohmann::json document);

  /// The settings asset, shared with every other holder; empty settings (one log line) when
  /// the asset is missing or damaged. Needs RegisterLoader first.
  static std::shared_ptr<SdkSettings> Load(engine::Resources& resources);
  /// Makes the asset type loadable (once, at start-up, before the first Load).
  static void RegisterLoader(engine::Resources& resources);

  /// The section of stand-in `sdk` ({} when the asset has none).
  const nlohmann::json& Section(std::string_view sdk) const;
  /// The field at `path` (member names joined by ".") of section `sdk`, or `fallback` when it
  /// is missing or of another kind (a number for arithmetic T, a whole number for integral T).
  /// A field present with the wrong kind is logged once per call.
  template <class T>
  T Get(std::string_view sdk, std::string_view path, T fallback) const {
    const nlohmann::json* value = Find(sdk, path);
    if (!value) return fallback;
    if (!engine::HasJsonKindOf<T>(*value)) {
      ReportWrongKind(sdk, path);
      return fallback;
    }
    return value->get<T>();
  }
  /// String literals read as std::string.
  std::string Get(std::string_view sdk, std::string_view path, const char* fallback) const {
    return Get<std::string>(sdk, path, fallback);
  }

  /// Lays `overlay` (the "sdk" member of --config) over the settings. False with one line in
  /// `error`, and nothing changed, on an unknown section or field or a value of another kind.
  bool Overlay(const nlohmann::json& overlay, std::string& error);

  /// The whole document, an object of sections.
  const nlohmann::json& document() const { return _document; }

 private:
  const nlohmann::json* Find(std::string_view sdk, std::string_view path) const;
  static void ReportWrongKind(std::string_view sdk, std::string_view path);

  nlohmann::json _document = nlohmann::json::object();
};

}  // namespace sdk
