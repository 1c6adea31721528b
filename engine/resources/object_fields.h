#pragma once
// Reading a JSON object into the members of a plain struct, for field codecs of module and
// settings structs: keys absent keep the member's default, an unknown key fails the load,
// and every failure message is prefixed with the key it concerns ("shape: angle: ...").
//
//   template <> struct FieldCodec<Burst> {
//     static bool Read(const Json& j, Burst& b, FieldContext& ctx) {
//       return ObjectFields(j, ctx).Read("time", b.time).Read("count", b.count).Done();
//     }
//   };

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/resources/field_registry.h"

namespace engine {

class ObjectFields {
 public:
  /// Reads from `json` (borrowed for this object's life); fails at once unless it is an object.
  ObjectFields(const Json& json, FieldContext& ctx) : json_(json), ctx_(ctx), ok_(json.is_object()) {
    if (!ok_) ctx_.Fail("expected an object");
  }

  /// Reads `key` into `out` when present.
  template <class T>
  ObjectFields& Read(const char* key, T& out) {
    known_.emplace_back(key);
    if (!ok_ || !json_.contains(key)) return *this;
    Prefixed prefixed(ctx_, key);
    ok_ = ReadField(json_.at(key), out, prefixed);
    return *this;
  }

  /// True when every read succeeded and no key was left unknown.
  bool Done() {
    if (!ok_) return false;
    for (const auto& item : json_.items())
      if (std::find(known_.begin(), known_.end(), item.key()) == known_.end()) {
        ctx_.Fail("unknown field \"" + item.key() + "\"");
        return false;
      }
    return true;
  }

 private:
  // Forwards to the outer context, naming the key in failures.
  class Prefixed final : public FieldContext {
   public:
    Prefixed(FieldContext& outer, std::string key) : outer_(outer), key_(std::move(key)) {}
    void Fail(std::string message) override { outer_.Fail(key_ + ": " + message); }
    void ResolveObject(std::string path, std::function<bool(GameObject&)> bind) override {
      outer_.ResolveObject(std::move(path), std::move(bind));
    }
    std::shared_ptr<void> LoadAsset(std::string_view path, std::type_index type) override {
      return outer_.LoadAsset(path, type);
    }

   private:
    FieldContext& outer_;
    std::string key_;
  };

  const Json& json_;
  FieldContext& ctx_;
  bool ok_;
  std::vector<std::string> known_;
};

/// Reads a plain struct whose members one `ForEachMember(record, visit)` lists by name (found
/// next to the struct), so that reading and writing share the list:
///   template <class B, class Visit> void ForEachMember(B& b, Visit&& visit) requires ... {
///     visit("time", b.time);
///     visit("count", b.count);
///   }
template <class T>
bool ReadMembers(const Json& json, T& record, FieldContext& ctx) {
  ObjectFields fields(json, ctx);
  ForEachMember(record, [&fields](const char* key, auto& member) { fields.Read(key, member); });
  return fields.Done();
}

/// Writes the members that ForEachMember lists, as ReadMembers reads them back.
template <class T>
Json WriteMembers(const T& record) {
  Json out = Json::object();
  ForEachMember(record, [&out](const char* key, const auto& member) { out[key] = WriteField(member); });
  return out;
}

}  // namespace engine
