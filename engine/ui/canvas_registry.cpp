/*
 * Flattens the enabled canvases into one back-to-front list of graphics and hit-tests it from the
 * end. Rebuild walks the root canvases, collects graphics into sortable groups and records a node
 * per visited object. StructureChanged later compares those nodes with the live hierarchy, so
 * changes that the nodes do not capture have to set changed_.
 */
#include "engine/ui/canvas_registry.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine {

void CanvasRegistry::Add(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.emplace_back(&canvas);
  changed_ = true;
}

void CanvasRegistry::Remove(Canvas& canvas) {
  std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
  changed_ = true;
}

std::span<const DrawItem> CanvasRegistry::drawList() {
  if (changed_ || StructureChanged()) Rebuild();
  return items_;
}

void CanvasRegistry::Refresh() {
  if (changed_ || StructureChanged()) Rebuild();
  RefreshRects();
}

void CanvasRegistry::RefreshRects() {
  for (DrawItem& item : items_) item.screenRect = item.rect->worldRect();
}

Graphic* CanvasRegistry::RaycastTopmost(Vec2 p) {
  if (changed_) {  // a listed graphic may be gone: never read the old list
    Rebuild();
    RefreshRects();
  }
  for (auto it = items_.rbegin(); it != items_.rend(); ++it)
    if (it->graphic->raycastTarget() && it->screenRect.Contains(p)) return it->graphic;
  return nullptr;
}

bool CanvasRegistry::StructureChanged() const {
  for (const Node& n : nodes_) {
    const GameObject* o = n.object.Get();
    if (!o) return true;
    const Transform& t = o->transform();
    if (t.parent() != n.parent || t.childCount() != n.childCount || o->activeInHierarchy() != n.active) return true;
    // Swapping two siblings alters neither parent nor child count, so the slot is compared too.
    // The count test comes first to keep GetChild in range.
    if (n.parent && (n.index >= n.parent->childCount() || &n.parent->GetChild(n.index) != &t)) return true;
  }
  return false;
}

void CanvasRegistry::Rebuild() {
  ++rebuildCount_;
  changed_ = false;
  nodes_.clear();
  std::vector<Group> groups;
  std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
  for (const Ref<Canvas>& c : canvases_) {
    if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
    // The sequence breaks ties. Canvas A holding an overriding canvas N, followed by canvas B, get
    // 0, 1 and 2: with equal orders they draw A, N, B, but with N at order 5 they draw A, B, N.
    groups.push_back({c.Get(), c->sortingOrder(), static_cast<int>(groups.size()), {}});
    GameObject& root = c->gameObject();
    Walk(root, root.transform().parent() ? root.transform().GetSiblingIndex() : 0, groups, groups.size() - 1);
  }
  std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
  });
  items_.clear();
  for (Group& g : groups) items_.insert(items_.end(), g.items.begin(), g.items.end());
}

void CanvasRegistry::Walk(GameObject& object, int index, std::vector<Group>& groups, size_t group) {
  const Transform& t = object.transform();
  // Recorded before the inactive check, so that activating the object later is noticed although
  // its children were not walked.
  nodes_.push_back({object.ref(), t.parent(), index, t.childCount(), object.activeInHierarchy()});
  if (!object.activeInHierarchy()) return;
  if (Canvas* c = object.GetComponent<Canvas>();
      c && c != groups[group].canvas && c->isActiveAndEnabled() && c->overrideSorting()) {
    groups.push_back({c, c->sortingOrder(), static_cast<int>(groups.size()), {}});
    // The parameter is a copy, so this object's subtree joins the new group while its siblings
    // stay in the outer one. An index survives the vector growing; a reference would not.
    group = groups.size() - 1;
  }
  auto* rect = object.GetComponent<RectTransform>();
  for (Graphic* g : object.GetComponents<Graphic>())
    if (rect && g->isActiveAndEnabled()) groups[group].items.push_back({g, rect, groups[group].canvas, {}});
  for (int i = 0; i < t.childCount(); ++i) Walk(t.GetChild(i).gameObject(), i, groups, group);
}

}  // namespace engine
