/*
 * Finds, adds and changes objects below a given one in the transform tree. The lookups scan direct
 * children or recurse through the file-local walkers, which do not test the starting object
 * itself, and they share ReportMissing for the optional error line. Of the two ways to add a
 * child, only AddGameObjectRT also accepts a parent outside a scene. The subtree changes include
 * the starting object, and FadeAll hands its work to the engine's tweens, so the colours go on
 * changing after it returns.
 */
#include "bases/ov_game_object_extensions.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Orvane {

namespace {
// If the children are A, which holds an X, and then another X, a search for X returns the one
// under A, because A's subtree is finished before its sibling is compared.
engine::GameObject* FindDepthFirst(const engine::GameObject& that, std::string_view n) {
  for (const auto& child : that.transform().children()) {
    if (child->name() == n) return child.get();
    if (engine::GameObject* found = FindDepthFirst(*child, n)) return found;
  }
  return nullptr;
}

// A match does not stop the descent: an object named `n` inside another `n` is collected too,
// after the outer one.
void CollectDepthFirst(const engine::GameObject& that, std::string_view n, std::vector<engine::GameObject*>& out) {
  for (const auto& child : that.transform().children()) {
    if (child->name() == n) out.push_back(child.get());
    CollectDepthFirst(*child, n, out);
  }
}

// A parent without a scene gets a detached child attached to its transform, so having no scene is
// not an error here.
engine::GameObject* AddChild(engine::GameObject& parent, std::string name) {
  if (engine::Scene* scene = parent.scene()) return scene->CreateGameObject(std::move(name), &parent.transform());
  return parent.transform().AttachDetachedChild(engine::GameObject::CreateDetached(std::move(name)));
}

template <class G>
void FadeEach(engine::GameObject& that, engine::Tweens& tweens, float fade, float time) {
  for (G* graphic : that.GetComponentsInChildren<G>(true)) {
    // Ending earlier tweens first keeps two fades from writing the same colour in turn. It ends
    // whatever targets this graphic, not just fades.
    tweens.KillTarget(graphic);
    // The lambdas are used after this call has returned, so they capture the pointer by value
    // instead of referring to the loop variable.
    tweens.Fade(
        graphic, [graphic] { return graphic->color(); }, [graphic](engine::Color c) { graphic->SetColor(c); },
        fade, time);
  }
}
}  // namespace

void OvGameObjectExtensions::ReportMissing(const engine::GameObject& that, std::string_view n) {
  engine::log::Error(that.name() + " do not have object " + std::string(n));
}

engine::GameObject* OvGameObjectExtensions::GetChildGameObjectByName(const engine::GameObject& that,
                                                                     std::string_view n, bool assertFound) {
  for (const auto& child : that.transform().children())
    if (child->name() == n) return child.get();
  if (assertFound) ReportMissing(that, n);
  return nullptr;
}

engine::GameObject* OvGameObjectExtensions::GetChildGameObjectByNameRec(const engine::GameObject& that,
                                                                        std::string_view n, bool assertFound) {
  engine::GameObject* found = FindDepthFirst(that, n);
  if (!found && assertFound) ReportMissing(that, n);
  return found;
}

engine::GameObject* OvGameObjectExtensions::GetChildGameObjectByNameStart(const engine::GameObject& that,
                                                                          std::string_view n, bool assertFound) {
  // The first match in child order wins: with children "Item10" and "Item1", the prefix "Item1"
  // returns "Item10".
  for (const auto& child : that.transform().children())
    if (child->name().starts_with(n)) return child.get();
  if (assertFound) ReportMissing(that, n);
  return nullptr;
}

std::vector<engine::GameObject*> OvGameObjectExtensions::GetChildGameObjectsByNameRec(const engine::GameObject& that,
                                                                                      std::string_view n,
                                                                                      bool assertFound) {
  std::vector<engine::GameObject*> found;
  CollectDepthFirst(that, n, found);
  if (found.empty() && assertFound) ReportMissing(that, n);
  return found;
}

engine::GameObject* OvGameObjectExtensions::AddGameObject(engine::GameObject& that, std::string n) {
  engine::Scene* scene = that.scene();
  if (!scene) {
    engine::log::Error(that.name() + ": cannot add the object " + n + " outside a scene");
    return nullptr;
  }
  return scene->CreateGameObject(std::move(n), &that.transform());
}

engine::GameObject* OvGameObjectExtensions::AddGameObjectRT(engine::GameObject& that, std::string n, float x,
                                                            float y) {
  engine::GameObject* child = AddChild(that, std::move(n));
  auto* rect = child->AddComponent<engine::RectTransform>();
  child->transform().SetLocalPosition(engine::Vec3::Zero());
  child->transform().SetLocalScale(engine::Vec3::One());
  // The size is in the child's local units: at local scale 1, a 100 by 50 child covers 200 by 100
  // in the space around a parent scaled by 2.
  rect->SetSizeDelta({x, y});
  return child;
}

// Overwrites layers set individually on descendants; their former values are not kept.
void OvGameObjectExtensions::SetLayerRec(engine::GameObject& that, int layer) {
  that.SetLayer(layer);
  for (const auto& child : that.transform().children()) SetLayerRec(*child, layer);
}

// The number of slots is kept: a renderer with three materials ends up with three copies of `mat`,
// and one with none stays empty.
void OvGameObjectExtensions::ChangeAllMaterial(engine::GameObject& that, const engine::Material& mat) {
  for (engine::MeshRenderer* renderer : that.GetComponentsInChildren<engine::MeshRenderer>(true))
    std::fill(renderer->materials().begin(), renderer->materials().end(), mat);
}

void OvGameObjectExtensions::FadeAll(engine::GameObject& that, float fade, float time) {
  engine::Engine* engine = that.scene() ? that.scene()->engine() : nullptr;
  if (!engine) {
    engine::log::Error("FadeAll: " + that.name() + " is not in a running scene");
    return;
  }
  // Tweens are killed per component, not per object, so where an object has both an Image and a
  // Text, the second pass leaves the Image's new fade running.
  FadeEach<engine::Image>(that, engine->tweens(), fade, time);
  FadeEach<engine::Text>(that, engine->tweens(), fade, time);
}

}  // namespace Orvane
