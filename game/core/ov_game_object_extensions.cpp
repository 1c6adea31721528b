/*
 * Looks up children by name and creates new ones. The direct lookups scan one level of the
 * transform's children, while the recursive ones hand the walk to two local helpers that stay
 * silent. Reporting is left to the public methods, so a failed search logs a single line that
 * names the object the search began at, not one for each level visited.
 */
#include "game/core/ov_game_object_extensions.h"

#include "engine/core/log.h"

namespace Orvane {

namespace {
// If the children are A, which itself holds an X, and then another X, this returns the X under A,
// because A's subtree is finished before the sibling is looked at. The root itself is not compared
// with n.
engine::GameObject* FindDepthFirst(const engine::GameObject& that, std::string_view n) {
  for (const auto& child : that.transform().children()) {
    if (child->name() == n) return child.get();
    if (engine::GameObject* found = FindDepthFirst(*child, n)) return found;
  }
  return nullptr;
}

void CollectDepthFirst(const engine::GameObject& that, std::string_view n, std::vector<engine::GameObject*>& out) {
  for (const auto& child : that.transform().children()) {
    // A match does not stop the descent, so an X nested inside another X is collected too, after
    // its ancestor.
    if (child->name() == n) out.push_back(child.get());
    CollectDepthFirst(*child, n, out);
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
  // An empty n is a prefix of every name, so it yields the first child if there is one.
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
  // Tested before n is moved away, since the error line still needs it.
  if (!scene) {
    engine::log::Error(that.name() + ": cannot add the object " + n + " outside a scene");
    return nullptr;
  }
  return scene->CreateGameObject(std::move(n), &that.transform());
}

}  // namespace Orvane
