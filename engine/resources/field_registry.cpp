/*
 * Converts JSON values into field values and keeps the table of component types that data can
 * name. The readers share one contract: true once the value is stored, or false after telling the
 * FieldContext what was wrong. ReadFloats does the work for vectors, quaternions and colours in
 * object form. The registry owns its entries in types_, and two maps point into them, one keyed by
 * name and one by C++ type.
 */
#include "engine/resources/field_registry.h"

#include <cctype>

namespace engine {
namespace detail {

bool ReadNumber(const Json& j, double& out, FieldContext& ctx, const char* what) {
  if (!j.is_number()) {
    ctx.Fail(std::string("expected ") + what);
    return false;
  }
  out = j.get<double>();
  return true;
}

// An array must have exactly `count` numbers, but an object may be partial: {"y": 5} read onto (1,
// 2, 3) gives (1, 5, 3). Values are stored as they are read, so a failure can leave `out` partly
// changed.
bool ReadFloats(const Json& j, float* out, int count, const char* const* keys, FieldContext& ctx,
                const char* what) {
  if (j.is_array()) {
    if (static_cast<int>(j.size()) != count) {
      ctx.Fail(std::string("expected ") + what);
      return false;
    }
    for (int i = 0; i < count; ++i) {
      if (!j[static_cast<size_t>(i)].is_number()) {
        ctx.Fail(std::string("expected ") + what);
        return false;
      }
      out[i] = j[static_cast<size_t>(i)].get<float>();
    }
    return true;
  }
  if (j.is_object()) {
    for (int i = 0; i < count; ++i) {
      auto it = j.find(keys[i]);
      if (it == j.end()) continue;  // missing members keep their value
      if (!it->is_number()) {
        ctx.Fail(std::string("expected a number for \"") + keys[i] + "\"");
        return false;
      }
      out[i] = it->get<float>();
    }
    return true;
  }
  ctx.Fail(std::string("expected ") + what);
  return false;
}

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // The cast to unsigned char matters because tolower is undefined for negative values other than
  // EOF.
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}
}  // namespace

bool ReadColor(const Json& j, Color& out, FieldContext& ctx) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      float c[4] = {1, 1, 1, 1};
      // Takes two digits per channel after the '#': "#FF8000" gives 1, 128 / 255 (about 0.5) and
      // 0, and alpha keeps its initial 1.
      for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
        int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) {
          ctx.Fail("bad colour \"" + s + "\"");
          return false;
        }
        c[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
      }
      out = {c[0], c[1], c[2], c[3]};
      return true;
    }
    ctx.Fail("bad colour \"" + s + "\" (expected #RRGGBB or #RRGGBBAA)");
    return false;
  }
  // Three numbers leave alpha at 1. Values are not clamped, so components above 1 are kept.
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) {
        ctx.Fail("expected [r, g, b, a] numbers");
        return false;
      }
      c[i] = j[i].get<float>();
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }
  if (j.is_object()) {
    static const char* const keys[] = {"r", "g", "b", "a"};
    // Writes straight into `out`, so absent channels keep their current value; this relies on r,
    // g, b and a lying in that order in Color.
    return ReadFloats(j, &out.r, 4, keys, ctx, "{r, g, b, a}");
  }
  ctx.Fail("expected a colour: [r, g, b, a] or \"#RRGGBB\"");
  return false;
}

bool ReadComponentPath(const Json& j, std::string& path, int& index, FieldContext& ctx) {
  if (j.is_string()) {
    path = j.get<std::string>();
    index = 0;
    return true;
  }
  if (j.is_object() && j.contains("path") && j["path"].is_string()) {
    path = j["path"].get<std::string>();
    index = 0;
    // Without an index the first component is meant. The range is checked later, when the
    // reference is bound and the number of components is known.
    if (auto it = j.find("index"); it != j.end()) {
      if (!it->is_number_integer()) {
        ctx.Fail("\"index\" must be a whole number");
        return false;
      }
      index = it->get<int>();
    }
    return true;
  }
  ctx.Fail("expected the path of an object in this prefab");
  return false;
}

}  // namespace detail

bool FieldCodec<Quat>::Read(const Json& j, Quat& out, FieldContext& ctx) {
  // The presence of "w" selects the quaternion form; any other value, including {"x", "y", "z"},
  // is read as Euler degrees.
  if (j.is_object() && j.contains("w")) {
    static const char* const keys[] = {"x", "y", "z", "w"};
    float q[4] = {out.x, out.y, out.z, out.w};
    if (!detail::ReadFloats(j, q, 4, keys, ctx, "{x, y, z, w}")) return false;
    // Normalised because numbers typed by hand, or merged with the current value, rarely have unit
    // length.
    out = Quat{q[0], q[1], q[2], q[3]}.Normalized();
    return true;
  }
  Vec3 euler;
  if (!FieldCodec<Vec3>::Read(j, euler, ctx)) return false;
  out = Quat::Euler(euler);
  return true;
}

Json FieldCodec<Quat>::Write(Quat q) {
  Vec3 e = q.EulerAngles();
  return Json::array({e.x, e.y, e.z});
}

const FieldInfo* ComponentType::FindField(std::string_view fieldName) const {
  for (const FieldInfo& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

ComponentType& ComponentRegistry::Insert(ComponentType type) {
  // Replacing overwrites the entry in place, so ComponentType pointers handed out earlier stay
  // valid and the type keeps its position in Names.
  if (auto it = byName_.find(type.name); it != byName_.end()) {
    *it->second = std::move(type);
    byType_[it->second->type] = it->second;
    return *it->second;
  }
  // Each entry has its own allocation, so growth of types_ does not move the objects that the maps
  // point to.
  types_.push_back(std::make_unique<ComponentType>(std::move(type)));
  ComponentType* t = types_.back().get();
  byName_[t->name] = t;
  byType_[t->type] = t;
  return *t;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(const Component& component) const {
  // Matches the exact dynamic type: an unregistered subclass is not found through its registered
  // base.
  auto it = byType_.find(std::type_index(typeid(component)));
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> names;
  for (const auto& t : types_) names.push_back(t->name);
  return names;
}

}  // namespace engine
