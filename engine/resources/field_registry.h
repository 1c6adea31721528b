#pragma once
// The component field registry: each component type declares once, by name, how to make it
// and which of its fields can be set from data. Prefab loading sets fields through it; the
// trace and debug views read fields through it.
//
//   void Spinner::Register(ComponentRegistry& registry) {   // static member: sees privates
//     registry.Register<Spinner>("Spinner")
//         .Field("speed", &Spinner::speed_)
//         .Field("axis", &Spinner::axis_)
//         .Field("target", &Spinner::target_);               // Ref<GameObject>: a path
//   }
//
// Value forms in JSON: bool, numbers, strings; Vec2/Vec3 as [x, y(, z)] or {"x":..};
// Quat as Euler degrees [x, y, z] or {"x","y","z","w"}; Color as [r, g, b(, a)] in 0..1 or
// "#RRGGBB(AA)"; enums by name (EnumNames<E>, enum_names.h); std::vector<T> as arrays; Ref<GameObject> as
// the path of an object inside the same prefab ("" is the prefab root, names joined by "/");
// Ref<SomeComponent> as that path (the first such component on the object) or
// {"path": P, "index": I} for the I-th; std::shared_ptr<Asset> as a resource path.

#include <array>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/math/quat.h"
#include "engine/resources/enum_names.h"
#include "engine/scene/game_object.h"

namespace engine {

using Json = nlohmann::json;

/// What a field reader needs from the loader that drives it.
class FieldContext {
 public:
  virtual ~FieldContext() = default;
  /// Records a problem with the field being read; the whole load fails.
  virtual void Fail(std::string message) = 0;
  /// Calls `bind` with the object at `path` inside the prefab once the whole prefab is built;
  /// fails the load when nothing is there.
  virtual void ResolveObject(std::string path, std::function<bool(GameObject&)> bind) = 0;
  /// The asset at a resource path (loaded or cached), or null after a Fail.
  virtual std::shared_ptr<void> LoadAsset(std::string_view path, std::type_index type) = 0;

  template <class T>
  std::shared_ptr<T> LoadAsset(std::string_view path) {
    return std::static_pointer_cast<T>(LoadAsset(path, std::type_index(typeid(T))));
  }
};

/// Reads and writes one field type. Specialisations below; add more next to new types.
template <class T, class = void>
struct FieldCodec;

template <class T>
bool ReadField(const Json& json, T& out, FieldContext& ctx) {
  return FieldCodec<T>::Read(json, out, ctx);
}
template <class T>
Json WriteField(const T& value) {
  return FieldCodec<T>::Write(value);
}

namespace detail {
bool ReadNumber(const Json& j, double& out, FieldContext& ctx, const char* what);
bool ReadFloats(const Json& j, float* out, int count, const char* const* keys, FieldContext& ctx,
                const char* what);
bool ReadColor(const Json& j, Color& out, FieldContext& ctx);
/// "a/b" from a string, or {"path": "a/b", "index": n}.
bool ReadComponentPath(const Json& j, std::string& path, int& index, FieldContext& ctx);
}  // namespace detail

template <>
struct FieldCodec<bool> {
  static bool Read(const Json& j, bool& out, FieldContext& ctx) {
    if (!j.is_boolean()) return ctx.Fail("expected true or false"), false;
    out = j.get<bool>();
    return true;
  }
  static Json Write(bool v) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static bool Read(const Json& j, T& out, FieldContext& ctx) {
    double d = 0;
    if (!detail::ReadNumber(j, d, ctx, std::is_integral_v<T> ? "a whole number" : "a number")) return false;
    if constexpr (std::is_integral_v<T>) {
      if (!j.is_number_integer() && !j.is_number_unsigned()) return ctx.Fail("expected a whole number"), false;
      if (d < static_cast<double>(std::numeric_limits<T>::lowest()) ||
          d > static_cast<double>(std::numeric_limits<T>::max()))
        return ctx.Fail("number out of range"), false;
    }
    out = static_cast<T>(d);
    return true;
  }
  static Json Write(T v) { return v; }
};

template <>
struct FieldCodec<std::string> {
  static bool Read(const Json& j, std::string& out, FieldContext& ctx) {
    if (!j.is_string()) return ctx.Fail("expected a string"), false;
    out = j.get<std::string>();
    return true;
  }
  static Json Write(const std::string& v) { return v; }
};

template <>
struct FieldCodec<Vec2> {
  static bool Read(const Json& j, Vec2& out, FieldContext& ctx) {
    static const char* const keys[] = {"x", "y"};
    return detail::ReadFloats(j, &out.x, 2, keys, ctx, "[x, y]");
  }
  static Json Write(Vec2 v) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldCodec<Vec3> {
  static bool Read(const Json& j, Vec3& out, FieldContext& ctx) {
    static const char* const keys[] = {"x", "y", "z"};
    return detail::ReadFloats(j, &out.x, 3, keys, ctx, "[x, y, z]");
  }
  static Json Write(Vec3 v) { return Json::array({v.x, v.y, v.z}); }
};

template <>
struct FieldCodec<Quat> {
  static bool Read(const Json& j, Quat& out, FieldContext& ctx);
  static Json Write(Quat q);
};

template <>
struct FieldCodec<Color> {
  static bool Read(const Json& j, Color& out, FieldContext& ctx) { return detail::ReadColor(j, out, ctx); }
  static Json Write(Color c) { return Json::array({c.r, c.g, c.b, c.a}); }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E> && HasEnumNames<E>::value>> {
  static bool Read(const Json& j, E& out, FieldContext& ctx) {
    if (j.is_string()) {
      const auto name = j.get<std::string>();
      for (const auto& [n, v] : EnumNames<E>::values)
        if (name == n) {
          out = v;
          return true;
        }
      std::string known;
      for (const auto& [n, v] : EnumNames<E>::values) known += (known.empty() ? "" : ", ") + std::string(n);
      ctx.Fail("unknown value \"" + name + "\" (one of: " + known + ")");
      return false;
    }
    if (j.is_number_integer()) {
      for (const auto& [n, v] : EnumNames<E>::values)
        if (static_cast<long long>(v) == j.get<long long>()) {
          out = v;
          return true;
        }
    }
    ctx.Fail("expected the name of a value");
    return false;
  }
  static Json Write(E v) { return std::string(EnumName(v)); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static bool Read(const Json& j, std::vector<T>& out, FieldContext& ctx) {
    if (!j.is_array()) return ctx.Fail("expected an array"), false;
    out.clear();
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i)
      if (!FieldCodec<T>::Read(j[i], out[i], ctx)) return false;
    return true;
  }
  static Json Write(const std::vector<T>& v) {
    Json a = Json::array();
    for (const T& e : v) a.push_back(FieldCodec<T>::Write(e));
    return a;
  }
};

template <>
struct FieldCodec<Ref<GameObject>> {
  static bool Read(const Json& j, Ref<GameObject>& out, FieldContext& ctx) {
    if (j.is_null()) return out.Reset(), true;
    if (!j.is_string()) return ctx.Fail("expected the path of an object in this prefab"), false;
    Ref<GameObject>* slot = &out;
    ctx.ResolveObject(j.get<std::string>(), [slot](GameObject& o) {
      *slot = Ref<GameObject>(&o);
      return true;
    });
    return true;
  }
  static Json Write(const Ref<GameObject>& r) { return r ? Json(r->name()) : Json(); }
};

template <class C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static bool Read(const Json& j, Ref<C>& out, FieldContext& ctx) {
    if (j.is_null()) return out.Reset(), true;
    std::string path;
    int index = 0;
    if (!detail::ReadComponentPath(j, path, index, ctx)) return false;
    Ref<C>* slot = &out;
    ctx.ResolveObject(path, [slot, index](GameObject& o) {
      auto all = o.GetComponents<C>();
      if (index < 0 || index >= static_cast<int>(all.size())) return false;
      *slot = Ref<C>(all[static_cast<size_t>(index)]);
      return true;
    });
    return true;
  }
  static Json Write(const Ref<C>& r) { return r ? Json(r->gameObject().name()) : Json(); }
};

/// Assets by resource path (without extension), loaded through the loader's resources.
template <class A>
struct FieldCodec<std::shared_ptr<A>> {
  static bool Read(const Json& j, std::shared_ptr<A>& out, FieldContext& ctx) {
    if (j.is_null()) return out.reset(), true;
    if (!j.is_string()) return ctx.Fail("expected a resource path"), false;
    out = ctx.LoadAsset<A>(j.get<std::string>());
    return out != nullptr;
  }
  static Json Write(const std::shared_ptr<A>& a) { return a ? Json("<asset>") : Json(); }
};

/// One settable field of a component type.
struct FieldInfo {
  std::string name;
  /// Sets the field from JSON; on failure the context has been told why.
  std::function<bool(Component&, const Json&, FieldContext&)> read;
  /// The field's current value as JSON.
  std::function<Json(const Component&)> write;
};

/// A registered component type: how to add it to an object, and its fields.
struct ComponentType {
  std::string name;
  std::type_index type = std::type_index(typeid(void));
  std::function<Component*(GameObject&)> add;
  std::vector<FieldInfo> fields;

  const FieldInfo* FindField(std::string_view fieldName) const;
};

template <class T>
class ComponentTypeBuilder;

/// Every component type that data can name. The engine owns one; each module adds its types
/// at start-up through its Register functions. Not thread-safe; fill it before loading.
class ComponentRegistry {
 public:
  /// Adds (or replaces) type T under `name`; chain Field calls on the result.
  template <class T>
  ComponentTypeBuilder<T> Register(std::string name);

  const ComponentType* Find(std::string_view name) const;
  /// The registration of a live component's dynamic type, or null.
  const ComponentType* Find(const Component& component) const;
  std::vector<std::string> Names() const;

 private:
  template <class T>
  friend class ComponentTypeBuilder;
  ComponentType& Insert(ComponentType type);

  std::vector<std::unique_ptr<ComponentType>> types_;
  std::unordered_map<std::string, ComponentType*> byName_;
  std::unordered_map<std::type_index, ComponentType*> byType_;
};

template <class T>
class ComponentTypeBuilder {
 public:
  explicit ComponentTypeBuilder(ComponentType& type) : type_(type) {}

  /// A data field bound to a member of T or of one of its bases.
  template <class C, class M>
  ComponentTypeBuilder& Field(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>, "the member must belong to the registered type or a base");
    type_.fields.push_back(FieldInfo{
        std::move(name),
        [member](Component& c, const Json& j, FieldContext& ctx) {
          return ReadField(j, static_cast<T&>(c).*member, ctx);
        },
        [member](const Component& c) { return WriteField(static_cast<const T&>(c).*member); }});
    return *this;
  }

  /// A field set through a setter (for values that need work when they change).
  template <class V>
  ComponentTypeBuilder& Property(std::string name, V (T::*getter)() const, void (T::*setter)(V)) {
    using Plain = std::remove_cvref_t<V>;
    type_.fields.push_back(FieldInfo{
        std::move(name),
        [setter](Component& c, const Json& j, FieldContext& ctx) {
          Plain v{};
          if (!ReadField(j, v, ctx)) return false;
          (static_cast<T&>(c).*setter)(std::move(v));
          return true;
        },
        [getter](const Component& c) { return WriteField(Plain((static_cast<const T&>(c).*getter)())); }});
    return *this;
  }

 private:
  ComponentType& type_;
};

template <class T>
ComponentTypeBuilder<T> ComponentRegistry::Register(std::string name) {
  static_assert(std::is_base_of_v<Component, T>);
  ComponentType type;
  type.name = std::move(name);
  type.type = std::type_index(typeid(T));
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
    type.add = [](GameObject& o) -> Component* { return o.AddComponent<T>(); };
  }
  return ComponentTypeBuilder<T>(Insert(std::move(type)));
}

}  // namespace engine
