/*
 * Splits label text into styled runs in one pass from left to right. ParseRichText finds the
 * brackets and gives the text between them to RunBuilder, which remembers the open tags and starts
 * a new run only when the style changes. Bold and colour are tracked apart, so their closing tags
 * may come in either order.
 */
#include "engine/ui/rich_text.h"

#include <optional>

#include "engine/core/log.h"

namespace engine {
namespace {

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> ParseHexColor(std::string_view s) {
  // The odd length guarantees that s[i + 1] exists for each pair read below.
  if (s.size() != 7 && s.size() != 9) return std::nullopt;
  if (s[0] != '#') return std::nullopt;
  // Alpha stays 1 when the string has no fourth pair.
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 1, c = 0; i < s.size(); i += 2, ++c) {
    auto hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
    if (!hi || !lo) return std::nullopt;
    channels[c] = static_cast<float>(*hi * 16 + *lo) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

class RunBuilder {
 public:
  void Append(std::string_view s) {
    // Keeps empty runs out, so "<b></b>" leaves nothing behind.
    if (s.empty()) return;
    const bool colored = !colors_.empty();
    // Uncoloured text gets a fixed colour so that such runs compare equal and merge; the `colored`
    // flag still sets it apart from text tagged white.
    const Color color = colored ? colors_.back() : Color::White();
    if (runs_.empty() || runs_.back().bold != (bold_ > 0) || runs_.back().colored != colored ||
        runs_.back().color != color)
      runs_.push_back({{}, bold_ > 0, colored, color});
    runs_.back().text += s;
  }
  // Applies a tag; false when it is not one we know (then it is text).
  bool Apply(std::string_view tag, std::string_view fullText) {
    // A count, not a flag: in "<b><b>x</b>y</b>" the y is still bold.
    if (tag == "b") return ++bold_, true;
    if (tag == "/b") return bold_ > 0 ? (--bold_, true) : false;
    if (tag == "/color") return !colors_.empty() ? (colors_.pop_back(), true) : false;
    if (tag.substr(0, 6) == "color=") {
      std::string_view value = tag.substr(6);
      // The size test stops a lone quote from counting as both ends.
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
      if (auto c = ParseHexColor(value)) return colors_.push_back(*c), true;
      log::Warning("Text: bad colour \"" + std::string(value) + "\" in \"" + std::string(fullText) +
                   "\" (expected #RRGGBB or #RRGGBBAA)");
    }
    // Also reached after a bad colour. Nothing was pushed, so a later "</color>" closes the
    // enclosing colour, or is text if there is none.
    return false;
  }
  std::vector<TextRun> Take() { return std::move(runs_); }

 private:
  std::vector<TextRun> runs_;
  std::vector<Color> colors_;
  int bold_ = 0;
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, bool richText) {
  RunBuilder out;
  if (!richText) {
    out.Append(text);
    return out.Take();
  }
  size_t i = 0;
  while (i < text.size()) {
    const size_t open = text.find('<', i);
    if (open == std::string_view::npos) break;
    const size_t close = text.find('>', open + 1);
    if (close == std::string_view::npos) break;
    out.Append(text.substr(i, open - i));
    const std::string_view tag = text.substr(open + 1, close - open - 1);
    if (out.Apply(tag, text)) {
      i = close + 1;
    } else {
      out.Append("<");  // not a tag: keep the bracket as text and go on after it
      // Going on right after the bracket finds tags inside the rejected stretch: in "a < b
      // <b>c</b>" the first try is " b <b", yet c still becomes bold.
      i = open + 1;
    }
  }
  out.Append(text.substr(std::min(i, text.size())));
  return out.Take();
}

std::string PlainText(const std::vector<TextRun>& runs) {
  std::string s;
  for (const TextRun& r : runs) s += r.text;
  return s;
}

}  // namespace engine
