#include "platform/gl/text_layout.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

struct Letter {
  char32_t code;
  int font;
  engine::Color color;
  float advance;
};

using Line = std::vector<Letter>;

std::vector<Letter> ShapeRuns(GlyphAtlas& atlas, const std::vector<engine::TextRun>& runs, const TextStyle& style) {
  std::vector<Letter> letters;
  for (const engine::TextRun& run : runs) {
    int font = run.bold && style.boldFont >= 0 ? style.boldFont : style.regularFont;
    engine::Color color = style.color;
    if (run.colored) color = {run.color.r, run.color.g, run.color.b, run.color.a * style.color.a};
    for (char32_t c : DecodeUtf8(run.text)) {
      float advance = c == U'\n' ? 0 : atlas.Glyph(font, style.pixelSize, c).advance;
      letters.push_back({c, font, color, advance});
    }
  }
  return letters;
}

float Width(const Line& line) {
  float w = 0;
  for (const Letter& l : line) w += l.advance;
  return w;
}

// Greedy wrap: a line ends at '\n', or before the word that would cross maxWidth.
std::vector<Line> BreakLines(const std::vector<Letter>& letters, float maxWidth) {
  std::vector<Line> lines(1);
  size_t wordStart = 0;  // index in lines.back() where the current word begins
  float width = 0;
  for (const Letter& l : letters) {
    Line& line = lines.back();
    if (l.code == U'\n') {
      lines.emplace_back();
      wordStart = 0;
      width = 0;
      continue;
    }
    if (l.code == U' ') wordStart = line.size() + 1;
    line.push_back(l);
    width += l.advance;
    if (width > maxWidth && l.code != U' ' && wordStart > 0) {
      Line moved(line.begin() + static_cast<std::ptrdiff_t>(wordStart), line.end());
      line.resize(wordStart);
      while (!line.empty() && line.back().code == U' ') line.pop_back();
      lines.push_back(std::move(moved));
      wordStart = 0;
      width = Width(lines.back());
    }
  }
  return lines;
}

// The outline's copies of the letters from `first` on, inserted before them.
void AddOutline(std::vector<UiQuad>& out, size_t first, engine::Color outline, float reach) {
  std::vector<UiQuad> ring;
  ring.reserve((out.size() - first) * 4);
  for (const float dx : {-reach, reach})
    for (const float dy : {-reach, reach})
      for (size_t i = first; i < out.size(); ++i) {
        UiQuad q = out[i];
        q.x0 += dx, q.x1 += dx, q.y0 += dy, q.y1 += dy;
        q.color = {outline.r, outline.g, outline.b, outline.a * q.color.a};
        ring.push_back(q);
      }
  out.insert(out.begin() + static_cast<std::ptrdiff_t>(first), ring.begin(), ring.end());
}

}  // namespace

float OutlineReach(float pixelSize) { return std::max(1.0f, std::round(pixelSize * 0.05f)); }

void LayoutText(GlyphAtlas& atlas, const std::vector<engine::TextRun>& runs, const TextStyle& style,
                const engine::Rect& rect, std::vector<UiQuad>& out) {
  if (style.regularFont < 0 || style.pixelSize <= 0) return;
  std::vector<Line> lines = BreakLines(ShapeRuns(atlas, runs, style), rect.width);
  FontMetrics m = atlas.Metrics(style.regularFont, style.pixelSize);
  float blockHeight = m.lineHeight * static_cast<float>(lines.size() - 1) + m.ascent + m.descent;
  float v = engine::VerticalAlignment(style.alignment), h = engine::HorizontalAlignment(style.alignment);
  float top = rect.y + rect.height - (rect.height - blockHeight) * (1 - v);
  const size_t first = out.size();
  for (size_t i = 0; i < lines.size(); ++i) {
    float baseline = top - m.ascent - m.lineHeight * static_cast<float>(i);
    float pen = rect.x + (rect.width - Width(lines[i])) * h;
    for (const Letter& l : lines[i]) {
      GlyphQuad g = atlas.Glyph(l.font, style.pixelSize, l.code);
      if (g.x1 > g.x0 && g.y1 > g.y0) {
        // The atlas measures y downwards from the baseline; the screen grows upwards. The
        // bitmap lands on whole pixels, texel for pixel: sharp, and the filter then reads one
        // texel per pixel (a software rasteriser copies such spans instead of filtering them).
        const float left = std::round(pen + g.x0), bottom = std::round(baseline - g.y1);
        out.push_back({left, bottom, left + (g.x1 - g.x0), bottom + (g.y1 - g.y0), g.u0, g.v0, g.u1, g.v1, l.color,
                       UiFill::Glyph, nullptr});
      }
      pen += l.advance;
    }
  }
  if (style.outline.a > 0) AddOutline(out, first, style.outline, OutlineReach(style.pixelSize));
}

}  // namespace platform
