#pragma once
// MediationDebuggerView: the SDK's diagnostic panel, listing the SDK's state and every ad
// unit with its format and state, above everything else, with a close control. The SDK
// gives it the lines to show; the panel destroys its object when closed.

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace sdk {

class MediationDebuggerView final : public engine::Component {
 public:
  /// Builds the UI under this object; call once, right after adding the component.
  void Build();
  /// Replaces the listed lines (copied).
  void SetLines(const std::vector<std::string>& lines);
  const std::string& text() const;
  engine::Button* closeButton() const { return _close.Get(); }

 private:
  engine::Ref<engine::Text> _body;
  engine::Ref<engine::Button> _close;
};

}  // namespace sdk
