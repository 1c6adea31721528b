/*
 * Each function passes t unchanged to the engine's Evaluate together with one fixed Ease value.
 * The curve formulas and the treatment of t outside 0 … 1 are therefore the engine's, and a change
 * to an engine ease changes the function here as well.
 */
#include "game/util/utils_ease.h"

#include "engine/tween/ease.h"

namespace Orvane::UtilsEase {

using engine::Ease;
using engine::Evaluate;

float InQuad(float t) { return Evaluate(Ease::InQuad, t); }
float OutQuad(float t) { return Evaluate(Ease::OutQuad, t); }
float InOutQuad(float t) { return Evaluate(Ease::InOutQuad, t); }
float InCubic(float t) { return Evaluate(Ease::InCubic, t); }
float OutCubic(float t) { return Evaluate(Ease::OutCubic, t); }
float InOutCubic(float t) { return Evaluate(Ease::InOutCubic, t); }
float InQuart(float t) { return Evaluate(Ease::InQuart, t); }
float OutQuart(float t) { return Evaluate(Ease::OutQuart, t); }
float InOutQuart(float t) { return Evaluate(Ease::InOutQuart, t); }
float InQuint(float t) { return Evaluate(Ease::InQuint, t); }
float OutQuint(float t) { return Evaluate(Ease::OutQuint, t); }
float InOutQuint(float t) { return Evaluate(Ease::InOutQuint, t); }

}  // namespace Orvane::UtilsEase
