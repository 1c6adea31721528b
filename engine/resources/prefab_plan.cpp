/*
 * Checks a JSON document and translates it into an ObjectPlan tree, resolving component types and
 * fields and loading nested prefabs on the way. One PlanCompiler walks the document recursively,
 * and each step passes down the JSON pointer of its node so an error can name the exact spot.
 * Steps return false or null once an error is recorded, and callers stop at once. Object settings
 * are decoded here, while component field values are only pointed at and get read by the builder.
 */
#include "engine/resources/prefab_plan.h"

#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"

namespace engine {
namespace {

// Deeper object trees are refused: no real prefab comes close, and building is recursive.
constexpr int kMaxObjectDepth = 64;

// JSON pointers reserve "~" and "/", so keys are escaped in one pass, which keeps the "~" of a new
// "~1" from being escaped again. The key "a/b~c" becomes "a~1b~0c".
std::string EscapedKey(const std::string& key) {
  std::string out;
  for (char c : key) {
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
  return out;
}

// Appends one step to a pointer: "/components" with index 2 gives "/components/2". Only keys need
// escaping, since an index is all digits.
std::string Child(const std::string& pointer, const std::string& key) { return pointer + "/" + EscapedKey(key); }
std::string Child(const std::string& pointer, std::size_t index) { return pointer + "/" + std::to_string(index); }

// Reads one document into a plan. Doubles as the FieldContext for object settings, which use
// the same codecs as component fields but may not name objects or assets.
class PlanCompiler final : public FieldContext {
 public:
  PlanCompiler(const std::string& file, Resources& resources) : file_(file), resources_(resources) {}

  bool CompileDocument(const Json& document, PrefabPlan& plan) {
    if (document.is_array()) {
      // Plans are sized up front and filled in place. An empty array is accepted and gives a plan
      // with no roots.
      plan.roots.resize(document.size());
      for (std::size_t i = 0; i < document.size(); ++i)
        if (!CompileObject(document[i], Child("", i), 0, plan.roots[i])) return false;
      return true;
    }
    plan.roots.resize(1);
    return CompileObject(document, "", 0, plan.roots[0]);
  }

  const std::string& error() const { return error_; }

  // Reached only while ReadSetting is running a codec, which is when pointer_ refers to a live
  // string.
  void Fail(std::string message) override { FailAt(*pointer_, message); }
  void ResolveObject(std::string, std::function<bool(GameObject&)>) override {
    Fail("object references are not allowed here");
  }
  std::shared_ptr<void> LoadAsset(std::string_view, std::type_index) override {
    Fail("asset references are not allowed here");
    return nullptr;
  }

 private:
  // The false result lets callers report and leave in one statement. Only the first message is
  // kept.
  bool FailAt(const std::string& pointer, const std::string& message) {
    if (error_.empty()) error_ = file_ + ": " + (pointer.empty() ? "/" : pointer) + ": " + message;
    return false;
  }

  template <class T>
  bool ReadSetting(const Json& value, const std::string& pointer, std::optional<T>& out) {
    // The value is read into a local first, so a failed read leaves the setting unset instead of
    // half filled. The pointer refers to the caller's string, which outlives the read.
    T v{};
    pointer_ = &pointer;
    if (!ReadField(value, v, *this)) return false;
    out = std::move(v);
    return true;
  }

  bool ReadTransform(const Json& node, const std::string& pointer, ObjectProps& props) {
    if (!node.is_object()) return FailAt(pointer, "expected {\"position\", \"rotation\", \"scale\"}");
    // Only the keys present are read. A transform with just "position" leaves rotation and scale
    // unset, so the object keeps its own.
    for (const auto& [key, value] : node.items()) {
      const std::string at = Child(pointer, key);
      bool ok = key == "position"   ? ReadSetting(value, at, props.position)
                : key == "rotation" ? ReadSetting(value, at, props.rotation)
                : key == "scale"    ? ReadSetting(value, at, props.scale)
                                    : FailAt(at, "unknown transform key \"" + key + "\" (position, rotation, scale)");
      if (!ok) return false;
    }
    return true;
  }

  // name, tag, layer, active, transform; `handled` is false for any other key.
  bool ReadProp(const std::string& key, const Json& value, const std::string& at, ObjectProps& props,
                bool& handled) {
    // An unknown key is not an error at this level: the result is true with `handled` false, and
    // the caller decides, because objects and overrides accept different further keys.
    handled = true;
    if (key == "name") return ReadSetting(value, at, props.name);
    if (key == "tag") return ReadSetting(value, at, props.tag);
    if (key == "layer") return ReadSetting(value, at, props.layer);
    if (key == "active") return ReadSetting(value, at, props.active);
    if (key == "transform") return ReadTransform(value, at, props);
    handled = false;
    return true;
  }

  bool CompileObject(const Json& node, const std::string& pointer, int depth, ObjectPlan& plan) {
    if (!node.is_object()) return FailAt(pointer, "expected an object");
    // Roots have depth 0, so an object 64 levels below a root passes and one 65 below is refused.
    // A nested prefab is compiled as its own document and counts from 0 again.
    if (depth > kMaxObjectDepth) return FailAt(pointer, "objects nested too deep");
    // The base is loaded before the key loop because "overrides" is valid only when plan.base is
    // set, and the loop may meet that key before "prefab".
    if (auto it = node.find("prefab"); it != node.end() && !LoadBase(*it, Child(pointer, "prefab"), plan))
      return false;
    for (const auto& [key, value] : node.items()) {
      const std::string at = Child(pointer, key);
      bool handled = false;
      if (!ReadProp(key, value, at, plan.props, handled)) return false;
      if (handled || key == "prefab") continue;
      bool ok = key == "components" ? CompileComponents(value, at, plan)
                : key == "children" ? CompileChildren(value, at, depth, plan)
                : key == "overrides" ? plan.base ? CompileOverrides(value, at, plan)
                                                 : FailAt(at, "\"overrides\" apply to a nested \"prefab\" only")
                : FailAt(at, "unknown key \"" + key + "\" (name, tag, layer, active, transform, components, " +
                                 "children, prefab, overrides)");
      if (!ok) return false;
    }
    return true;
  }

  bool LoadBase(const Json& value, const std::string& at, ObjectPlan& plan) {
    if (!value.is_string()) return FailAt(at, "expected the resource path of a prefab");
    std::string why;
    // Loading the nested prefab here runs its whole compile and trial build, so its own faults
    // surface as part of this error.
    auto base = resources_.TryLoad<Prefab>(value.get_ref<const std::string&>(), why);
    if (!base) return FailAt(at, "cannot load the nested prefab: " + why);
    // List documents with no root or several are refused, because the instance becomes a single
    // object and BuildObject takes the front root without checking.
    if (base->rootCount() != 1) return FailAt(at, "a nested prefab must have exactly one root");
    plan.base = std::move(base);
    return true;
  }

  bool CompileChildren(const Json& list, const std::string& pointer, int depth, ObjectPlan& plan) {
    if (!list.is_array()) return FailAt(pointer, "expected an array of objects");
    // Sizing the vector once keeps each child plan in place while the recursion fills it through a
    // reference.
    plan.children.resize(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
      if (!CompileObject(list[i], Child(pointer, i), depth + 1, plan.children[i])) return false;
    return true;
  }

  const ComponentType* FindType(const Json& value, const std::string& at) {
    // FailAt returns bool, so the comma operator discards that and supplies the null pointer this
    // function must return.
    if (!value.is_string()) return FailAt(at, "expected the name of a component type"), nullptr;
    const std::string& name = value.get_ref<const std::string&>();
    const ComponentType* type = resources_.components().Find(name);
    if (!type) return FailAt(at, "unknown component type \"" + name + "\""), nullptr;
    return type;
  }

  const FieldInfo* FindField(const ComponentType& type, const std::string& name, const std::string& at) {
    if (const FieldInfo* field = type.FindField(name)) return field;
    // The list of valid names is built only on failure, to show the choices in the error: fields
    // "a" and "b" give "a, b".
    std::string known;
    for (const FieldInfo& f : type.fields) known += (known.empty() ? "" : ", ") + f.name;
    FailAt(at, "unknown field \"" + name + "\" of " + type.name + " (fields: " + (known.empty() ? "none" : known) + ")");
    return nullptr;
  }

  bool CompileComponents(const Json& list, const std::string& pointer, ObjectPlan& plan) {
    if (!list.is_array()) return FailAt(pointer, "expected an array of components");
    plan.components.resize(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
      if (!CompileComponent(list[i], Child(pointer, i), plan.components[i])) return false;
    return true;
  }

  bool CompileComponent(const Json& node, const std::string& pointer, ComponentPlan& plan) {
    if (!node.is_object()) return FailAt(pointer, "expected {\"type\": ..., fields...}");
    // The type is looked up before the other keys, whatever their order in the document, since
    // every field name is resolved against it.
    auto typeIt = node.find("type");
    if (typeIt == node.end()) return FailAt(pointer, "missing \"type\"");
    plan.type = FindType(*typeIt, Child(pointer, "type"));
    if (!plan.type) return false;
    // The builder calls `add` without a check, so a type that lacks one is stopped here.
    if (!plan.type->add) return FailAt(Child(pointer, "type"), plan.type->name + " cannot be created from data");
    for (const auto& [key, value] : node.items()) {
      if (key == "type") continue;
      const std::string at = Child(pointer, key);
      // Handled apart from the registered fields, so a component field that is itself named
      // "enabled" cannot be set from a document. Without the key the component stays enabled.
      if (key == "enabled") {
        if (!value.is_boolean()) return FailAt(at, "expected true or false");
        plan.enabled = value.get<bool>();
        continue;
      }
      const FieldInfo* field = FindField(*plan.type, key, at);
      if (!field) return false;
      // The address is that of the element inside the document, not of a loop copy, so it stays
      // valid as long as the document is neither changed nor destroyed.
      plan.fields.push_back(FieldPlan{field, &value, at});
    }
    return true;
  }

  bool CompileOverrides(const Json& list, const std::string& pointer, ObjectPlan& plan) {
    if (!list.is_array()) return FailAt(pointer, "expected an array of overrides");
    plan.overrides.resize(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
      if (!CompileOverride(list[i], Child(pointer, i), plan.overrides[i])) return false;
    return true;
  }

  bool CompileOverride(const Json& node, const std::string& pointer, OverridePlan& plan) {
    if (!node.is_object()) return FailAt(pointer, "expected an override object");
    // Kept because a missing target object can only be noticed at build time, when this node is no
    // longer at hand.
    plan.pointer = pointer;
    if (auto it = node.find("path"); it != node.end()) {
      if (!it->is_string()) return FailAt(Child(pointer, "path"), "expected the path of an object");
      plan.path = it->get<std::string>();
    }
    // The presence of "component" selects the form. {"path": "Mast", "active": false} changes
    // object settings, while adding "component" makes it a change to one field. Without "path" the
    // target is the root of the nested instance.
    if (node.contains("component")) return CompileFieldOverride(node, pointer, plan);
    for (const auto& [key, value] : node.items()) {
      if (key == "path") continue;
      bool handled = false;
      if (!ReadProp(key, value, Child(pointer, key), plan.props, handled)) return false;
      if (!handled)
        return FailAt(Child(pointer, key), "unknown override key \"" + key +
                                               "\" (path with name, tag, layer, active, transform; or path, "
                                               "component, index, field, value)");
    }
    return true;
  }

  bool CompileFieldOverride(const Json& node, const std::string& pointer, OverridePlan& plan) {
    // Object settings are refused here, so one override cannot mix both forms: "name" beside
    // "component" is an error, not silently ignored.
    for (const auto& [key, value] : node.items())
      if (key != "path" && key != "component" && key != "index" && key != "field" && key != "value")
        return FailAt(Child(pointer, key), "unknown key \"" + key + "\" in a field override");
    // Indexing a const JSON object requires the key to exist, which the caller has checked with
    // contains.
    plan.component = FindType(node["component"], Child(pointer, "component"));
    if (!plan.component) return false;
    if (auto it = node.find("index"); it != node.end()) {
      // The range is tested as long long before narrowing to int. A fraction such as 1.5 fails the
      // integer test, and an unsigned value too big for long long wraps to a negative one and is
      // refused. When "index" is absent, 0 picks the first component of the type.
      if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > 1'000'000)
        return FailAt(Child(pointer, "index"), "expected a whole number from 0");
      plan.index = it->get<int>();
    }
    auto field = node.find("field");
    if (field == node.end() || !field->is_string()) return FailAt(Child(pointer, "field"), "expected a field name");
    auto value = node.find("value");
    if (value == node.end()) return FailAt(pointer, "missing \"value\"");
    plan.field.field = FindField(*plan.component, field->get<std::string>(), Child(pointer, "field"));
    // Dereferencing the iterator and taking the address gives a pointer into the document, which
    // remains usable after the iterator is gone.
    plan.field.value = &*value;
    plan.field.pointer = Child(pointer, "value");
    // When the lookup fails, FindField has already recorded the error, so only the result is
    // passed on.
    return plan.field.field != nullptr;
  }

  const std::string& file_;
  Resources& resources_;
  const std::string* pointer_ = nullptr;
  std::string error_;
};

}  // namespace

bool CompilePrefabPlan(const std::string& file, const Json& document, Resources& resources, PrefabPlan& plan,
                       std::string& error) {
  // On failure the plan may be partly filled, so the caller must discard it, as Prefab::Compile
  // does by returning null.
  PlanCompiler compiler(file, resources);
  if (compiler.CompileDocument(document, plan)) return true;
  error = compiler.error();
  return false;
}

}  // namespace engine
