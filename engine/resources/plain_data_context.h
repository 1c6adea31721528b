#pragma once
// PlainDataContext: the field context for reading plain data outside a prefab (settings,
// JSON arrays of records): it keeps the first failure, and an object path or an asset
// reference is a failure, since plain data has neither objects to link nor a loader.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/resources/field_registry.h"

namespace engine {

class PlainDataContext final : public FieldContext {
 public:
  void Fail(std::string message) override {
    if (problem_.empty()) problem_ = std::move(message);
  }
  void ResolveObject(std::string path, std::function<bool(GameObject&)>) override {
    Fail("object reference \"" + path + "\" outside a prefab");
  }
  std::shared_ptr<void> LoadAsset(std::string_view path, std::type_index) override {
    Fail("asset reference \"" + std::string(path) + "\" without a resource loader");
    return nullptr;
  }
  /// The first failure; empty while there was none.
  const std::string& problem() const { return problem_; }

 private:
  std::string problem_;
};

}  // namespace engine
