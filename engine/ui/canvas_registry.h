#pragma once
// CanvasRegistry: every enabled canvas, and their graphics flattened into draw order.
//
// Draw order: canvases (root ones, and nested ones that override sorting) by sortingOrder,
// ties in the order they were enabled; inside a canvas, hierarchy order (parents before
// children, later siblings on top). The renderer draws drawList() front to back reversed
// (first = back); hit-testing walks it from the top.
//
// The flat list is rebuilt only when the UI's structure changed: a canvas or graphic was
// enabled, disabled or re-sorted, or an object under a canvas was re-parented, re-ordered,
// activated, deactivated, added or destroyed. The last group is found by comparing a
// signature of the walked hierarchy, which costs a pointer check per object.
// Screen rectangles are refreshed by Refresh(), once per frame that needs hit tests.

#include <span>
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/ref.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Canvas;
class Graphic;
class GameObject;
class Transform;

/// One graphic in draw order. Pointers stay valid until the next structural change, which
/// always comes with a rebuild before the list is read again.
struct DrawItem {
  Graphic* graphic = nullptr;
  RectTransform* rect = nullptr;
  /// The canvas whose drawing this graphic belongs to.
  Canvas* canvas = nullptr;
  /// Screen rectangle as of the last Refresh.
  Rect screenRect;
};

class CanvasRegistry {
 public:
  /// Called by Canvas on enable and disable.
  void Add(Canvas& canvas);
  void Remove(Canvas& canvas);
  /// Forces a rebuild at the next query.
  void MarkChanged() { changed_ = true; }

  /// Rebuilds the flat list if the structure changed, then refreshes the screen rectangles.
  void Refresh();
  /// Graphics in draw order (back first), rebuilt if needed; rectangles as of the last Refresh.
  std::span<const DrawItem> drawList();
  /// The topmost raycast target containing `screenPoint` (pixels), or nullptr. Uses the
  /// rectangles of the last Refresh, unless a graphic or canvas was enabled, disabled or
  /// destroyed since (then it rebuilds and refreshes first).
  Graphic* RaycastTopmost(Vec2 screenPoint);
  /// Number of rebuilds so far (for tests and the debug view).
  int rebuildCount() const { return rebuildCount_; }

 private:
  struct Node {
    Ref<GameObject> object;
    const Transform* parent = nullptr;
    int index = 0;
    int childCount = 0;
    bool active = false;
  };
  struct Group {
    Canvas* canvas = nullptr;
    int order = 0;
    int sequence = 0;
    std::vector<DrawItem> items;
  };
  bool StructureChanged() const;
  void Rebuild();
  void RefreshRects();
  void Walk(GameObject& object, int index, std::vector<Group>& groups, size_t group);

  std::vector<Ref<Canvas>> canvases_;
  std::vector<DrawItem> items_;
  std::vector<Node> nodes_;
  bool changed_ = true;
  int rebuildCount_ = 0;
};

}  // namespace engine
