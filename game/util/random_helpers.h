#pragma once
// The toolbox's two shared random generators and the shuffle they drive.
//
// Both are function-local statics, created on first use and seeded from the clock; they are
// the only mutable state of the toolbox. rng() shuffles lists and draws random vectors; R()
// picks enumeration values (enum_extensions.h). They are independent: R() is seeded from a
// draw of its own clock-seeded generator, so two generators made in the same clock tick
// still differ. Tests make them deterministic by seeding them: ExtensionMethods::rng().Seed(7).

#include <span>
#include <utility>
#include <vector>

#include "engine/core/random.h"
#include "engine/math/vec.h"

namespace Orvane {

/// In-place Fisher–Yates shuffle: n = size; while n > 1, draws k in 0 … n − 1, then
/// n = n − 1 and swaps items k and n. `generator` is not retained.
template <class T>
void FisherYatesShuffle(std::span<T> items, engine::Random& generator) {
  int n = static_cast<int>(items.size());
  while (n > 1) {
    const int k = generator.Range(0, n);
    --n;
    std::swap(items[static_cast<size_t>(k)], items[static_cast<size_t>(n)]);
  }
}

namespace ExtensionMethods {

/// The list shuffler's generator (clock-seeded on first use; lives for the whole run).
engine::Random& rng();
/// The enumeration picker's generator (clock-seeded on first use, independent of rng()).
engine::Random& R();

/// Shuffles `list` in place with rng().
template <class T>
void Shuffle(std::vector<T>& list) {
  FisherYatesShuffle(std::span<T>(list), rng());
}

/// A new vector of three independent uniform values in [0, 1] drawn from rng(); `that` is ignored.
engine::Vec3 Random(engine::Vec3 that);

}  // namespace ExtensionMethods
}  // namespace Orvane
