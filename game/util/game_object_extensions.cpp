/*
 * Adds UI children to scene objects and pushes a layer, a material or a fade down a whole subtree.
 * AddGameObjectRT relies on AddChild, which picks between a live and a detached child. FadeAll
 * reaches the tweens through the scene's engine, then runs FadeEach once for images and once for
 * texts.
 */
#include "game/util/game_object_extensions.h"

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/util/renderer_extensions.h"

namespace Orvane::OvGameObjectExtensions {
namespace {

engine::GameObject* AddChild(engine::GameObject& parent, std::string name) {
  // This return ends the function, so the name is moved from on one path only and is still intact
  // for the detached case below.
  if (engine::Scene* scene = parent.scene()) return scene->CreateGameObject(std::move(name), &parent.transform());
  return parent.transform().AttachDetachedChild(engine::GameObject::CreateDetached(std::move(name)));
}

template <class G>
void FadeEach(engine::GameObject& that, engine::Tweens& tweens, float fade, float time) {
  for (G* graphic : that.GetComponentsInChildren<G>(true)) {
    // The kill has to come before Fade: the new tween targets the same graphic and would otherwise
    // be killed with the old ones.
    tweens.KillTarget(graphic);
    tweens.Fade(
        graphic, [graphic] { return graphic->color(); }, [graphic](engine::Color c) { graphic->SetColor(c); },
        fade, time);
  }
}

}  // namespace

engine::GameObject* AddGameObjectRT(engine::GameObject& that, std::string n, float x, float y) {
  engine::GameObject* child = AddChild(that, std::move(n));
  auto* rect = child->AddComponent<engine::RectTransform>();
  child->transform().SetLocalPosition(engine::Vec3::Zero());
  child->transform().SetLocalScale(engine::Vec3::One());
  rect->SetSizeDelta({x, y});
  return child;
}

void SetLayerRec(engine::GameObject& that, int layer) {
  that.SetLayer(layer);
  for (const auto& child : that.transform().children()) SetLayerRec(*child, layer);
}

void ChangeAllMaterial(engine::GameObject& that, const engine::Material& mat) {
  for (engine::MeshRenderer* renderer : that.GetComponentsInChildren<engine::MeshRenderer>(true))
    OvRendererExtensions::ChangeAllMaterial(*renderer, mat);
}

void FadeAll(engine::GameObject& that, float fade, float time) {
  // Tweens belong to the engine, which is reached through the scene, so a detached object has
  // nothing to fade with.
  engine::Engine* engine = that.scene() ? that.scene()->engine() : nullptr;
  if (!engine) {
    engine::log::Error("FadeAll: " + that.name() + " is not in a running scene");
    return;
  }
  FadeEach<engine::Image>(that, engine->tweens(), fade, time);
  FadeEach<engine::Text>(that, engine->tweens(), fade, time);
}

}  // namespace Orvane::OvGameObjectExtensions
