#pragma once
// JsonWriter: compact JSON text written member by member, in the order the caller writes
// them, for documents whose form a reader relies on (the analytics session, the play-test
// trace). The value
// forms are fixed here rather than left to a general serialiser:
//   - strings are escaped (quote, backslash, control bytes); bytes that are not valid UTF-8
//     become U+FFFD, so the document always parses;
//   - an empty optional string is null;
//   - floats are the shortest decimal that reads back as the same float, with ".0" added
//     when that form has neither a point nor an exponent (0 is 0.0, 3 is 3.0, 1e+20 stays);
//     NaN and infinities, which JSON cannot hold, are written as null.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::GameUtils {

/// The JSON number form of `value` described above ("null" when not finite).
std::string JsonFloatText(float value);
/// The same for a double: the shortest decimal that reads back as the same double.
std::string JsonDoubleText(double value);
/// `text` as a quoted, escaped JSON string.
std::string JsonStringText(std::string_view text);

class JsonWriter {
 public:
  /// Containers: every Begin needs its End; members of objects need a Key first.
  JsonWriter& BeginObject();
  JsonWriter& EndObject();
  JsonWriter& BeginArray();
  JsonWriter& EndArray();
  /// Name of the next object member.
  JsonWriter& Key(std::string_view name);

  JsonWriter& String(std::string_view value);
  /// null when `value` is empty.
  JsonWriter& String(const std::optional<std::string>& value);
  JsonWriter& Int(long long value);
  JsonWriter& Float(float value);
  JsonWriter& Double(double value);
  JsonWriter& Bool(bool value);
  JsonWriter& Null();

  /// The text so far; a complete document once every container is closed.
  const std::string& text() const { return out_; }
  /// Moves the text out and leaves the writer empty.
  std::string Take();

 private:
  void BeforeValue();
  void Open(char bracket);
  void Close(char bracket);

  std::string out_;
  // One entry per open container: whether it has no member yet.
  std::vector<bool> empty_;
  bool afterKey_ = false;
};

}  // namespace Orvane::GameUtils
