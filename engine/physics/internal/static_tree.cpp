/*
 * Stores bounding boxes in a binary tree kept as a flat array of nodes, so that a box query can
 * skip whole groups of entries. Build reorders the entries and splits them recursively at the
 * median, which leaves each leaf with a contiguous run of them. SetBounds only writes the new box
 * and marks the tree stale; the next query runs Refit, which recomputes node bounds without
 * changing the tree's layout. A slot therefore stays valid until the next Build.
 */
#include "engine/physics/internal/static_tree.h"

#include <algorithm>

namespace engine {
namespace {
constexpr int kLeafSize = 4;
constexpr int kMaxDepth = 48;  // keeps the query stack bounded whatever the input
}  // namespace

void StaticTree::Build(std::vector<Entry> entries) {
  entries_ = std::move(entries);
  nodes_.clear();
  needsRefit_ = false;
  if (entries_.empty()) return;
  nodes_.reserve(entries_.size() / 2 + 1);
  BuildRange(0, static_cast<int>(entries_.size()), 0);
  SR_VALIDATE(NodesEncloseTheirContent());
}

// Needs begin < end. The node is appended before its halves are built, so the left child lands at
// index + 1 and only the right child's index has to be stored.
int StaticTree::BuildRange(int begin, int end, int depth) {
  auto at = [&](int i) -> Entry& { return entries_[static_cast<std::size_t>(i)]; };
  Aabb bounds = at(begin).bounds;
  Aabb centers{bounds.Center(), bounds.Center()};
  for (int i = begin + 1; i < end; ++i) {
    bounds = bounds.Union(at(i).bounds);
    Vec3 c = at(i).bounds.Center();
    centers = centers.Union({c, c});
  }
  int index = static_cast<int>(nodes_.size());
  nodes_.push_back({bounds, begin, end - begin});
  if (end - begin <= kLeafSize || depth >= kMaxDepth) return index;

  Vec3 spread = centers.max - centers.min;
  int axis = spread.x > spread.y ? (spread.x > spread.z ? 0 : 2) : (spread.y > spread.z ? 1 : 2);
  // Halving by count ends the recursion even when all centres coincide: 9 entries become 4 and 5,
  // and the 5 become 2 and 3.
  int middle = begin + (end - begin) / 2;
  std::nth_element(entries_.begin() + begin, entries_.begin() + middle, entries_.begin() + end,
                   [axis](const Entry& a, const Entry& b) { return a.bounds.Center()[axis] < b.bounds.Center()[axis]; });
  BuildRange(begin, middle, depth + 1);
  int right = BuildRange(middle, end, depth + 1);
  // Reached by index because the recursive calls may have reallocated nodes_.
  nodes_[static_cast<std::size_t>(index)].first = right;
  nodes_[static_cast<std::size_t>(index)].count = 0;
  return index;
}

void StaticTree::SetBounds(int slot, const Aabb& bounds) {
  entries_[static_cast<std::size_t>(slot)].bounds = bounds;
  // Many moves between two queries cost a single refit.
  needsRefit_ = true;
}

void StaticTree::Refit() {
  // Children always come after their parent, so one backward pass sees children first.
  for (std::size_t n = nodes_.size(); n-- > 0;) {
    Node& node = nodes_[n];
    if (node.count > 0) {
      node.bounds = entries_[static_cast<std::size_t>(node.first)].bounds;
      for (int i = node.first + 1; i < node.first + node.count; ++i)
        node.bounds = node.bounds.Union(entries_[static_cast<std::size_t>(i)].bounds);
    } else {
      node.bounds = nodes_[n + 1].bounds.Union(nodes_[static_cast<std::size_t>(node.first)].bounds);
    }
  }
  needsRefit_ = false;
  SR_VALIDATE(NodesEncloseTheirContent());
}

namespace {
bool Encloses(const Aabb& outer, const Aabb& inner) {
  return outer.min.x <= inner.min.x && outer.min.y <= inner.min.y && outer.min.z <= inner.min.z &&
         outer.max.x >= inner.max.x && outer.max.y >= inner.max.y && outer.max.z >= inner.max.z;
}
}  // namespace

bool StaticTree::NodesEncloseTheirContent() const {
  for (std::size_t n = 0; n < nodes_.size(); ++n) {
    const Node& node = nodes_[n];
    if (node.count > 0) {
      for (int i = node.first; i < node.first + node.count; ++i)
        if (!Encloses(node.bounds, entries_[static_cast<std::size_t>(i)].bounds)) return false;
    } else if (!Encloses(node.bounds, nodes_[n + 1].bounds) ||
               !Encloses(node.bounds, nodes_[static_cast<std::size_t>(node.first)].bounds)) {
      return false;
    }
  }
  return true;
}

}  // namespace engine
