/*
 * Turns a colour string into an engine colour by trying the hex form first and the name table
 * second. Each parser answers nullopt for text it does not recognise, and ToColor turns two such
 * answers into the clear colour. A caller therefore cannot tell unknown text from a written
 * "#00000000".
 */
#include "game/util/html_color.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

namespace Orvane::OvStringExtensions {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<engine::Color> FromHex(std::string_view text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  // Alpha starts at 1, so the six-digit form, whose loop fills only three channels, comes out
  // opaque.
  float channels[4] = {1, 1, 1, 1};
  // A length of 7 or 9 leaves an even number of digits after the '#', so text[i + 1] stays in
  // range.
  for (size_t i = 1, channel = 0; i < text.size(); i += 2, ++channel) {
    const int high = HexDigit(text[i]);
    const int low = HexDigit(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // Two digits give 0 to 255: "80" is 8 * 16 + 0 = 128, stored as about 0.502.
    channels[channel] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return engine::Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string AsciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::optional<engine::Color> FromName(std::string_view text) {
  static constexpr std::array<std::pair<std::string_view, unsigned>, 20> kNamed{{
      {"black", 0x000000}, {"silver", 0xC0C0C0}, {"gray", 0x808080},  {"grey", 0x808080},
      {"white", 0xFFFFFF}, {"maroon", 0x800000}, {"red", 0xFF0000},   {"purple", 0x800080},
      {"fuchsia", 0xFF00FF}, {"magenta", 0xFF00FF}, {"green", 0x008000}, {"lime", 0x00FF00},
      {"olive", 0x808000}, {"yellow", 0xFFFF00}, {"navy", 0x000080},  {"blue", 0x0000FF},
      {"teal", 0x008080},  {"aqua", 0x00FFFF},   {"cyan", 0x00FFFF},  {"orange", 0xFFA500},
  }};
  const std::string name = AsciiLower(text);
  for (const auto& [known, rgb] : kNamed)
    if (name == known) return engine::Color::Hex(rgb);
  return std::nullopt;
}

}  // namespace

engine::Color ToColor(std::string_view that) {
  if (auto hex = FromHex(that)) return *hex;
  if (auto named = FromName(that)) return *named;
  return engine::Color::Clear();
}

}  // namespace Orvane::OvStringExtensions
