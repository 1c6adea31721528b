#pragma once
// Rich text: the <b>..</b> and <color=#RRGGBB(AA)>..</color> tags of UI labels, parsed into
// runs the renderer draws one after another. Tags nest. Anything that is not a well-formed
// tag of these two kinds (unknown tags, a bad colour, a closing tag with nothing open) is
// shown as the literal text it is, with one log line for a bad colour value; a tag left open
// runs to the end of the text.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec.h"

namespace engine {

struct TextRun {
  std::string text;
  bool bold = false;
  /// True when a colour tag applies; otherwise the label's own colour is used.
  bool colored = false;
  /// Tag colour; the renderer multiplies its alpha by the label's alpha.
  Color color;
  bool operator==(const TextRun&) const = default;
};

/// Splits `text` into runs; with `richText` false the whole text is one plain run.
std::vector<TextRun> ParseRichText(std::string_view text, bool richText = true);

/// Text of the runs without tags.
std::string PlainText(const std::vector<TextRun>& runs);

}  // namespace engine
