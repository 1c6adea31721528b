#include "game/util/random_helpers.h"

#include <cstdint>

namespace Orvane::ExtensionMethods {

engine::Random& rng() {
  static engine::Random generator;
  return generator;
}

engine::Random& R() {
  // Mixing a draw with a constant keeps R() apart from rng() even when both read the same
  // clock value.
  static engine::Random generator(engine::Random().Bits() ^ std::uint64_t{0x9E3779B97F4A7C15});
  return generator;
}

engine::Vec3 Random(engine::Vec3 /*that*/) {
  engine::Random& g = rng();
  const float x = g.Value();
  const float y = g.Value();
  return {x, y, g.Value()};
}

}  // namespace Orvane::ExtensionMethods
