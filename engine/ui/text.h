#pragma once
// Text: a label. The renderer lays out runs() with the font at fontSize reference units
// (scaled with the canvas like every other size), aligned inside the rectangle by alignment.
// An outline colour with some opacity rings the letters in it, so that a label stays readable
// over a busy or pale background (the 3D view); its opacity is multiplied by the label's.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/enum_names.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"

namespace engine {

class ComponentRegistry;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

template <>
struct EnumNames<TextAnchor> {
  static constexpr std::array values{
      std::pair{"UpperLeft", TextAnchor::UpperLeft},     std::pair{"UpperCenter", TextAnchor::UpperCenter},
      std::pair{"UpperRight", TextAnchor::UpperRight},   std::pair{"MiddleLeft", TextAnchor::MiddleLeft},
      std::pair{"MiddleCenter", TextAnchor::MiddleCenter}, std::pair{"MiddleRight", TextAnchor::MiddleRight},
      std::pair{"LowerLeft", TextAnchor::LowerLeft},     std::pair{"LowerCenter", TextAnchor::LowerCenter},
      std::pair{"LowerRight", TextAnchor::LowerRight}};
};

/// Horizontal part of an anchor: 0 left, 0.5 centre, 1 right.
float HorizontalAlignment(TextAnchor anchor);
/// Vertical part of an anchor: 0 bottom, 0.5 middle, 1 top.
float VerticalAlignment(TextAnchor anchor);

class Text final : public Graphic {
 public:
  Text() { raycastTarget_ = false; }  // labels rarely block the buttons under them
  static void Register(ComponentRegistry& registry);

  const std::string& text() const { return text_; }
  /// Replaces the string (copied); runs are parsed again on the next read.
  void SetText(const std::string& text);
  /// Shared with the resource cache; null uses the platform's default font.
  const std::shared_ptr<Font>& font() const { return font_; }
  void SetFont(std::shared_ptr<Font> font) { font_ = std::move(font); }
  /// Reference units.
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size > 0 ? size : 1; }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { alignment_ = a; }
  bool richText() const { return richText_; }
  void SetRichText(bool on);
  /// Transparent (the default): no outline.
  Color outlineColor() const { return outlineColor_; }
  void SetOutlineColor(Color c) { outlineColor_ = c; }
  /// The text split by its bold and colour tags; valid until the text changes.
  const std::vector<TextRun>& runs() const;

 private:
  std::string text_;
  std::shared_ptr<Font> font_;
  int fontSize_ = 40;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool richText_ = true;
  Color outlineColor_ = Color::Clear();
  mutable std::vector<TextRun> runs_;
  mutable bool runsStale_ = true;
};

}  // namespace engine
