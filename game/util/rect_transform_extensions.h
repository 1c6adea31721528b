#pragma once
// Insets of a stretched rectangle (anchors at two corners of the parent), in reference units
// from the parent's edges, as layout tools name them. Each moves one edge and keeps the others.

#include "engine/ui/rect_transform.h"

namespace Orvane::OvRectTransformExtensions {

/// Left inset: the lower-left offset's x becomes `value`.
void SetLeft(engine::RectTransform& that, float value);
/// Right inset: the upper-right offset's x becomes −`value`.
void SetRight(engine::RectTransform& that, float value);
/// Top inset: the upper-right offset's y becomes −`value`.
void SetTop(engine::RectTransform& that, float value);
/// Bottom inset: the lower-left offset's y becomes `value`.
void SetBottom(engine::RectTransform& that, float value);

}  // namespace Orvane::OvRectTransformExtensions
