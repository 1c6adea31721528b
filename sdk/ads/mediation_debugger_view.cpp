/*
 * Builds a full-screen text panel in code and refreshes its text on request. Build creates the
 * label and close button that the other methods reach through _body and _close, so it has to run
 * first. SetLines then pushes joined text into the label, and text() reads it back from there,
 * with no second copy kept.
 */
#include "sdk/ads/mediation_debugger_view.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "sdk/ads/ad_ui.h"

namespace sdk {

namespace {
constexpr int kSortingOrder = 32500;
}

void MediationDebuggerView::Build() {
  engine::Canvas* canvas = ui::MakeCanvas(transform(), "DebuggerCanvas", kSortingOrder);
  engine::RectTransform* panel = ui::MakeRect(canvas->transform(), "Panel", {0, 0}, {1, 1}, {}, {});
  ui::FillImage(*panel, engine::Color::Hex(0x101418, 0.97f));
  engine::RectTransform* title = ui::MakeRect(panel->transform(), "Title", {0, 1}, {1, 1}, {0, -160}, {0, 120});
  ui::MakeLabel(title->transform(), "Mediation debugger", 60);
  engine::RectTransform* body = ui::MakeRect(panel->transform(), "Body", {0.05f, 0.1f}, {0.95f, 0.88f}, {}, {});
  _body = ui::MakeLabel(body->transform(), "", 40);
  _body->SetAlignment(engine::TextAnchor::UpperLeft);
  // Markup-like characters in a line are shown as they are, not read as formatting.
  _body->SetRichText(false);
  engine::RectTransform* close = ui::MakeRect(panel->transform(), "Close", {1, 1}, {1, 1}, {-130, -130}, {160, 160});
  _close = ui::MakeButton(*close, engine::Color::Hex(0x000000, 0.6f), "X", 72);
  // Destroys the whole game object, not just this component.
  _close->onClick().Add(engine::Ref<engine::Object>(this), [this] { gameObject().scene()->Destroy(&gameObject()); });
}

// Does nothing until Build has made the label. The lines {"a", "b"} become "a\nb", and a text
// equal to the one shown is not set again.
void MediationDebuggerView::SetLines(const std::vector<std::string>& lines) {
  if (!_body) return;
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  if (_body->text() != text) _body->SetText(text);
}

const std::string& MediationDebuggerView::text() const {
  // Static because the method returns a reference, which must stay valid when there is no label.
  static const std::string kEmpty;
  return _body ? _body->text() : kEmpty;
}

}  // namespace sdk
