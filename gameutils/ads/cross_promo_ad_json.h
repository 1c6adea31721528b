#pragma once
// AdJson: one cross-promotion ad as the publisher's web service describes it, and the
// reading of the service's answer ({"data": {...the record...}}).
//
// An answer is accepted only when "data" is an object whose members have their types
// (strings, whole numbers that fit an int; a missing member reads as empty or 0) and whose
// "video" is an http(s) address: a server's answer never makes the game open a file of this
// machine (a device, a pipe, a private file), whatever it names. Anything else is not an ad:
// the caller treats it as a failed fetch. The answer is outside JSON, with its limits
// (engine/resources/outside_json.h).

#include <optional>
#include <string>
#include <string_view>

namespace Orvane::GameUtils {

struct AdJson {
  /// Key of the promoted game at the service.
  std::string game_key;
  int game_id = 0;
  int video_id = 0;
  /// Id the service gives the requesting device.
  int device_id = 0;
  /// Address opened when the box is tapped.
  std::string link;
  /// Address of the video, http(s).
  std::string video;
  /// The promoted game's name, shown in the box.
  std::string name;
};

/// The record in the "data" member of `text`; nullopt with `why` (one phrase) otherwise.
std::optional<AdJson> ParseAdAnswer(std::string_view text, std::string& why);

}  // namespace Orvane::GameUtils
