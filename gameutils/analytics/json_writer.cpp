/*
 * Builds JSON text in one string, adding commas, colons and quotes as the caller writes values. A
 * stack with one flag per open container decides where a comma goes, and a second flag marks that
 * a key is waiting for its value. Writes pass through the comma step before they append, so the
 * order of calls is the order of the text.
 */
#include "gameutils/analytics/json_writer.h"

#include "engine/core/check.h"

#include <cmath>

#include "engine/core/decimal_text.h"

namespace Orvane::GameUtils {

namespace {

// Length of the valid UTF-8 sequence starting at text[i], or 0 when it is not one.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
  // The first byte is read unchecked, so i must lie inside text. For the bytes E2 82 AC, length is
  // 3 and code grows from 0x02 to 0x82 to 0x20AC; that is at least 0x800, so 3 is returned.
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  unsigned min = 0;
  unsigned code = 0;
  if (lead < 0x80) return 1;
  // min is the smallest code that needs this length; it exposes overlong forms such as C0 80,
  // whose code 0 is below 0x80.
  if ((lead & 0xE0) == 0xC0) length = 2, min = 0x80, code = lead & 0x1Fu;
  else if ((lead & 0xF0) == 0xE0) length = 3, min = 0x800, code = lead & 0x0Fu;
  else if ((lead & 0xF8) == 0xF0) length = 4, min = 0x10000, code = lead & 0x07u;
  else return 0;
  // Must come before the loop, which would otherwise read past the end of a cut-off sequence.
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i + k) & 0x3Fu);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

void AppendEscaped(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  // The loop header does not advance i; each branch moves it by the bytes it consumed.
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '"': out += "\\\""; ++i; continue;
      case '\\': out += "\\\\"; ++i; continue;
      case '\n': out += "\\n"; ++i; continue;
      case '\r': out += "\\r"; ++i; continue;
      case '\t': out += "\\t"; ++i; continue;
      case '\b': out += "\\b"; ++i; continue;
      case '\f': out += "\\f"; ++i; continue;
      default: break;
    }
    if (c < 0x20) {
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
      ++i;
      continue;
    }
    const std::size_t length = Utf8SequenceLength(text, i);
    // Skips just one byte, so valid text after it survives: E2 41 becomes U+FFFD followed by "A".
    if (length == 0) {
      out += "\xEF\xBF\xBD";  // U+FFFD for a byte that starts no valid sequence
      ++i;
      continue;
    }
    out.append(text.substr(i, length));
    i += length;
  }
  out += '"';
}

}  // namespace

namespace {

template <class Number>
std::string NumberText(Number value) {
  if (!std::isfinite(value)) return "null";
  std::string text = engine::ShortestDecimal(value);
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

}  // namespace

std::string JsonFloatText(float value) { return NumberText(value); }
std::string JsonDoubleText(double value) { return NumberText(value); }

std::string JsonStringText(std::string_view text) {
  std::string out;
  AppendEscaped(out, text);
  return out;
}

// For {"a":1,"b":2}, the first Key finds the flag true and writes no comma, Int merely clears
// afterKey_, and the second Key writes the comma. Outside any container nothing is separated.
void JsonWriter::BeforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!empty_.empty()) {
    if (!empty_.back()) out_ += ',';
    empty_.back() = false;
  }
}

void JsonWriter::Open(char bracket) {
  // Has to run before the push, since the comma belongs to the parent container.
  BeforeValue();
  out_ += bracket;
  empty_.push_back(true);
}

void JsonWriter::Close(char bracket) {
  SR_ASSERT(!empty_.empty() && !afterKey_);
  empty_.pop_back();
  out_ += bracket;
}

JsonWriter& JsonWriter::BeginObject() { return Open('{'), *this; }
JsonWriter& JsonWriter::EndObject() { return Close('}'), *this; }
JsonWriter& JsonWriter::BeginArray() { return Open('['), *this; }
JsonWriter& JsonWriter::EndArray() { return Close(']'), *this; }

JsonWriter& JsonWriter::Key(std::string_view name) {
  BeforeValue();
  AppendEscaped(out_, name);
  out_ += ':';
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::String(std::string_view value) {
  BeforeValue();
  AppendEscaped(out_, value);
  return *this;
}

JsonWriter& JsonWriter::String(const std::optional<std::string>& value) {
  // The explicit view selects the overload above; a bare std::string converts to both parameter
  // types, which makes the call ambiguous. A present but empty string is written as "", not null.
  return value ? String(std::string_view(*value)) : Null();
}

JsonWriter& JsonWriter::Int(long long value) {
  BeforeValue();
  out_ += std::to_string(value);
  return *this;
}

JsonWriter& JsonWriter::Float(float value) {
  BeforeValue();
  out_ += JsonFloatText(value);
  return *this;
}

JsonWriter& JsonWriter::Double(double value) {
  BeforeValue();
  out_ += JsonDoubleText(value);
  return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
  BeforeValue();
  out_ += value ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::Null() {
  BeforeValue();
  out_ += "null";
  return *this;
}

std::string JsonWriter::Take() {
  std::string text = std::move(out_);
  // A moved-from string has unspecified content, so it is cleared explicitly; resetting the
  // nesting state as well lets the writer start a new document.
  out_.clear();
  empty_.clear();
  afterKey_ = false;
  return text;
}

}  // namespace Orvane::GameUtils
