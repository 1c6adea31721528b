#pragma once
// Building blocks for the UI the ad SDK draws itself (full-screen ads, the banner, the
// mediation debugger): objects made in code under a parent, laid out in reference units.
// Internal to sdk/ads.

#include <string>

#include "engine/math/vec.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace sdk::ui {

/// A screen-covering canvas above the game's own UI (sorting order `order`).
engine::Canvas* MakeCanvas(engine::Transform& parent, const std::string& name, int order);
/// An object whose rectangle spans `anchorMin`..`anchorMax` of its parent, grown by `size`
/// reference units and moved by `position`.
engine::RectTransform* MakeRect(engine::Transform& parent, const std::string& name, engine::Vec2 anchorMin,
                                engine::Vec2 anchorMax, engine::Vec2 position, engine::Vec2 size);
/// A plain coloured image filling `rect`.
engine::Image* FillImage(engine::RectTransform& rect, engine::Color color);
/// A label filling its parent rectangle.
engine::Text* MakeLabel(engine::Transform& parent, const std::string& text, int fontSize,
                        engine::Color color = engine::Color::White());
/// An image with a button on `rect`, and a centred label.
engine::Button* MakeButton(engine::RectTransform& rect, engine::Color color, const std::string& label, int fontSize);

}  // namespace sdk::ui
