/*
 * Each setter rewrites one component of an offset pair and hands the other back as read; right and
 * top insets are negated, so 10 is stored as -10.
 */
#include "game/util/rect_transform_extensions.h"

namespace Orvane::OvRectTransformExtensions {

void SetLeft(engine::RectTransform& that, float value) { that.SetOffsetMin({value, that.offsetMin().y}); }
void SetRight(engine::RectTransform& that, float value) { that.SetOffsetMax({-value, that.offsetMax().y}); }
void SetTop(engine::RectTransform& that, float value) { that.SetOffsetMax({that.offsetMax().x, -value}); }
void SetBottom(engine::RectTransform& that, float value) { that.SetOffsetMin({that.offsetMin().x, value}); }

}  // namespace Orvane::OvRectTransformExtensions
