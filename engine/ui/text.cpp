/*
 * Holds the label's setters, which only mark the parsed runs stale, and runs(), which parses them
 * again when next read.
 */
#include "engine/ui/text.h"

#include "engine/resources/field_registry.h"

namespace engine {

void Text::Register(ComponentRegistry& registry) {
  registry.Register<Text>("Text")
      .Field("color", &Text::color_)
      .Field("raycastTarget", &Text::raycastTarget_)
      .Property("text", &Text::text, &Text::SetText)
      .Field("font", &Text::font_)
      .Property("fontSize", &Text::fontSize, &Text::SetFontSize)
      .Field("alignment", &Text::alignment_)
      .Property("richText", &Text::richText, &Text::SetRichText)
      .Field("outlineColor", &Text::outlineColor_);
}

// Relies on TextAnchor listing three columns per row, top row first: MiddleRight is 5, so 5 % 3 =
// 2 gives 1 and 5 / 3 = 1 gives 0.5.
float HorizontalAlignment(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
float VerticalAlignment(TextAnchor a) { return 1.0f - static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

void Text::SetText(const std::string& text) {
  // Setting the same string again keeps the parsed runs.
  if (text == text_) return;
  text_ = text;
  runsStale_ = true;
}

void Text::SetRichText(bool on) {
  richText_ = on;
  runsStale_ = true;
}

const std::vector<TextRun>& Text::runs() const {
  if (runsStale_) {
    runs_ = ParseRichText(text_, richText_);
    runsStale_ = false;
  }
  return runs_;
}

}  // namespace engine
