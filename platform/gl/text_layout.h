#pragma once
// TextLayout: turns a label's rich-text runs into glyph quads inside its screen rectangle.
// Lines break at '\n' and, greedily, between words that would overflow the rectangle's
// width (a single word wider than it stays whole). The block of lines is placed by the
// label's alignment; lines are aligned one by one horizontally. Bold runs use the bold face.
// An outline is each letter drawn four more times in the outline colour, moved diagonally by
// the reach, all before the letters so that no outline covers a neighbour.

#include <vector>

#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "platform/gl/glyph_atlas.h"
#include "platform/gl/render_list.h"

namespace platform {

struct TextStyle {
  int regularFont = -1;  // atlas font ids
  int boldFont = -1;     // -1: the regular face
  float pixelSize = 16;  // em size on screen
  engine::TextAnchor alignment = engine::TextAnchor::UpperLeft;
  engine::Color color;  // the label's colour; tag colours take its alpha
  engine::Color outline = engine::Color::Clear();  // its alpha is multiplied by each letter's
};

/// How far, in pixels, an outline reaches out from letters of `pixelSize`.
float OutlineReach(float pixelSize);

/// Appends the glyph quads of `runs` laid out in `rect` (screen pixels, y up) to `out`.
void LayoutText(GlyphAtlas& atlas, const std::vector<engine::TextRun>& runs, const TextStyle& style,
                const engine::Rect& rect, std::vector<UiQuad>& out);

}  // namespace platform
