/*
 * Keeps the error line of the RemoveAt template out of line, so its header needs no logging
 * include.
 */
#include "game/util/collection_extensions.h"

#include "engine/core/log.h"

namespace Orvane::OvArrayExtensions {

void LogIndexOutsideArray(int index, size_t size) {
  engine::log::Error("RemoveAt: index " + std::to_string(index) + " is outside an array of " +
                     std::to_string(size) + " elements");
}

}  // namespace Orvane::OvArrayExtensions
