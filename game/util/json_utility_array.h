#pragma once
// Bare JSON arrays ("[1,2,3]") read and written by the engine's field codecs
// (engine/resources/field_registry.h). The codecs read named fields, so the array travels as
// the field "data" of a one-field envelope, ObjectJson<T>.
//
// T is any type with a FieldCodec: numbers, bools, strings, vectors, colours, enums with
// EnumNames, and records whose codec is written beside them. References to scene objects or
// assets cannot be read here (there is no prefab and no resource loader): they fail like any
// other bad element.

#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/field_registry.h"
#include "engine/resources/plain_data_context.h"

namespace Orvane::JsonUtilityArray {

/// The envelope of a bare array.
template <class T>
struct ObjectJson {
  std::vector<T> data;
};

namespace detail {

/// "{\"data\":" + `str` + "}" parsed; a discarded value when it is not JSON.
engine::Json ParseEnvelope(std::string_view str);
/// Logs the one error line of a text that is not a JSON array of the wanted elements.
void LogBadArray(std::string_view str, std::string_view why);
/// The serialised envelope without its first 8 characters ({"data":) and its last one (}).
std::string StripEnvelope(const std::string& envelopeText);

}  // namespace detail

/// The elements of the JSON array `str`; empty, after one error line, when `str` is not an
/// array of T.
template <class T>
std::vector<T> FromJson(std::string_view str) {
  const engine::Json envelope = detail::ParseEnvelope(str);
  if (envelope.is_discarded() || !envelope.is_object() || !envelope.contains("data")) {
    detail::LogBadArray(str, "not JSON");
    return {};
  }
  ObjectJson<T> object;
  engine::PlainDataContext context;
  if (!engine::ReadField(envelope["data"], object.data, context)) {
    detail::LogBadArray(str, context.problem());
    return {};
  }
  return std::move(object.data);
}

/// `data` as compact JSON array text: {1, 2} → "[1,2]".
template <class T>
std::string ToJson(const std::vector<T>& data) {
  const ObjectJson<T> object{data};
  engine::Json envelope = engine::Json::object();
  envelope["data"] = engine::WriteField(object.data);
  return detail::StripEnvelope(envelope.dump());
}

}  // namespace Orvane::JsonUtilityArray
