#pragma once
// Helpers on lists and arrays (std::vector): visiting, shuffled copies, filtering out
// disabled components and removing one element into a new vector.

#include <span>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "game/util/random_helpers.h"

namespace Orvane {

namespace ExtensionMethods {

/// Calls `action` on every element of `source` in order; returns `source` itself.
template <class Range, class Action>
Range& ForEach(Range& source, Action&& action) {
  for (auto& element : source) action(element);
  return source;
}

}  // namespace ExtensionMethods

namespace OvArrayExtensions {

/// Shuffles `that` in place with `generator` (not retained) and returns it.
template <class T>
std::vector<T>& RandomSelf(std::vector<T>& that, engine::Random& generator) {
  FisherYatesShuffle(std::span<T>(that), generator);
  return that;
}

/// Shuffles `that` in place with a fresh clock-seeded generator and returns it.
template <class T>
std::vector<T>& RandomSelf(std::vector<T>& that) {
  engine::Random fresh;
  return RandomSelf(that, fresh);
}

/// A shuffled copy made with `generator`; `that` is unchanged.
template <class T>
std::vector<T> Random(const std::vector<T>& that, engine::Random& generator) {
  std::vector<T> copy = that;
  RandomSelf(copy, generator);
  return copy;
}

/// A shuffled copy made with a fresh clock-seeded generator; `that` is unchanged.
template <class T>
std::vector<T> Random(const std::vector<T>& that) {
  engine::Random fresh;
  return Random(that, fresh);
}

/// The components of `that` that are enabled, in order; null entries are dropped.
template <class C>
std::vector<C*> RemoveDisable(const std::vector<C*>& that) {
  std::vector<C*> enabled;
  for (C* component : that)
    if (component && component->enabled()) enabled.push_back(component);
  return enabled;
}

/// Logs the error line of RemoveAt with a bad index.
void LogIndexOutsideArray(int index, size_t size);

/// A new vector one shorter, without element `index`. An index outside 0 … size − 1 logs
/// one error line and gives an unchanged copy.
template <class T>
std::vector<T> RemoveAt(const std::vector<T>& that, int index) {
  if (index < 0 || static_cast<size_t>(index) >= that.size()) {
    LogIndexOutsideArray(index, that.size());
    return that;
  }
  std::vector<T> shorter;
  shorter.reserve(that.size() - 1);
  for (size_t i = 0; i < that.size(); ++i)
    if (i != static_cast<size_t>(index)) shorter.push_back(that[i]);
  return shorter;
}

}  // namespace OvArrayExtensions
}  // namespace Orvane
