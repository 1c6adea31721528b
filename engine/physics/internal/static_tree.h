#pragma once
// Bounding volume hierarchy over colliders that do not belong to a body. Map colliders are
// added once and rarely move, so the tree is built top down in one go (median split on the
// longest axis) and, when one of them moves, refitted in place instead of rebuilt.

#include <cstdint>
#include <vector>

#include "engine/core/check.h"
#include "engine/physics/shapes.h"

namespace engine {

class StaticTree {
 public:
  struct Entry {
    int id;  ///< caller's identifier, handed back by Query
    Aabb bounds;
  };

  /// Replaces the content. Entries are reordered; entry(slot) tells which id went where.
  void Build(std::vector<Entry> entries);
  /// Number of entries since the last Build.
  int size() const { return static_cast<int>(entries_.size()); }
  /// The entry at `slot` (0 <= slot < size()).
  const Entry& entry(int slot) const { return entries_[static_cast<std::size_t>(slot)]; }
  /// Moves the entry at `slot`; the tree is refitted before the next query.
  void SetBounds(int slot, const Aabb& bounds);

  /// Calls `visit(id)` for every entry whose bounds overlap `box`.
  template <class Visit>
  void Query(const Aabb& box, Visit&& visit) {
    if (nodes_.empty()) return;
    if (needsRefit_) Refit();
    int stack[64];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
      SR_ASSERT(top <= 62);  // the depth cap keeps two more pushes inside the stack
      const Node& node = nodes_[static_cast<std::size_t>(stack[--top])];
      if (!node.bounds.Overlaps(box)) continue;
      if (node.count > 0) {
        for (int i = node.first; i < node.first + node.count; ++i)
          if (entries_[static_cast<std::size_t>(i)].bounds.Overlaps(box)) visit(entries_[static_cast<std::size_t>(i)].id);
      } else {
        stack[top++] = node.first;  // right child
        stack[top++] = static_cast<int>(&node - nodes_.data()) + 1;  // left child follows its parent
      }
    }
  }

 private:
  // A leaf holds `count` entries from `first`; an inner node (count 0) has its left child
  // right after it and its right child at `first`.
  struct Node {
    Aabb bounds;
    int first = 0;
    int count = 0;
  };
  int BuildRange(int begin, int end, int depth);
  void Refit();
  /// Whether every node's bounds hold its entries or children (SR_VALIDATE after a change).
  bool NodesEncloseTheirContent() const;

  std::vector<Entry> entries_;
  std::vector<Node> nodes_;
  bool needsRefit_ = false;
};

}  // namespace engine
