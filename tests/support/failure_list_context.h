#pragma once
// FailureList: a field context for loading fields the way the prefab loader does, outside a
// prefab: it links no objects, loads no assets and keeps every failure it is told of.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/resources/field_registry.h"

namespace engine::testing {

class FailureList : public FieldContext {
 public:
  void Fail(std::string message) override { errors.push_back(std::move(message)); }
  void ResolveObject(std::string, std::function<bool(GameObject&)>) override {}
  std::shared_ptr<void> LoadAsset(std::string_view, std::type_index) override { return nullptr; }
  std::vector<std::string> errors;
};

}  // namespace engine::testing
