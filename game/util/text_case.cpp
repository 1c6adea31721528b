/*
 * Changes letter case in UTF-8 text and converts between UTF-8 and code points. NextCodePoint
 * decodes one step, MapLetters and DecodeUtf8 advance by the length it reports, and AppendUtf8
 * writes code points back as bytes. The case maps keep the encoded length, since a covered letter
 * and its counterpart both take one byte in ASCII or two in Latin-1.
 */
#include "game/util/text_case.h"

#include <cstdint>

namespace Orvane {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The defaults are the answer for an invalid byte: a length of 1 makes the caller's loop move on
// and try again at the very next byte.
struct CodePoint {
  char32_t value = kReplacement;
  size_t length = 1;  // bytes read; 1 for an invalid byte
  bool valid = false;
};

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

/// The code point that starts at `at`, rejecting truncated, overlong and surrogate forms.
CodePoint NextCodePoint(std::string_view text, size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return {lead, 1, true};
  size_t length = 0;
  char32_t value = 0;
  char32_t smallest = 0;
  // Leads 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII.
  if (lead >= 0xC2 && lead <= 0xDF) length = 2, value = lead & 0x1F, smallest = 0x80;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3, value = lead & 0x0F, smallest = 0x800;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4, value = lead & 0x07, smallest = 0x10000;
  else return {};
  // Tested before the loop, which would otherwise read past the end of a sequence that is cut off.
  if (at + length > text.size()) return {};
  for (size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[at + i]);
    if (!IsContinuation(byte)) return {};
    // Each continuation byte adds six bits: C3 89 gives 3, then 3 * 64 + 9 = 201, which is U+00C9.
    value = (value << 6) | (byte & 0x3F);
  }
  // E0 80 80, for example, passes the byte tests but decodes to 0, below the 0x800 that three
  // bytes must reach.
  if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {};
  return {value, length, true};
}

// Expects a code point up to U+10FFFF that is not a surrogate; the value is encoded without a
// check.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    // U+20AC takes this branch and becomes E2 82 AC.
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

/// `text` with its first `count` code points (all of them when `count` is 0) passed through
/// `map`; invalid bytes are copied and count as one code point.
template <class Map>
std::string MapLetters(std::string_view text, Map map, size_t count = 0) {
  std::string out;
  out.reserve(text.size());
  size_t mapped = 0;
  for (size_t at = 0; at < text.size();) {
    const CodePoint cp = NextCodePoint(text, at);
    // Everything read uses up the count, letter or not, so with a count of 1 "1abc" stays as it
    // is.
    if (cp.valid && (count == 0 || mapped < count)) AppendUtf8(out, map(cp.value));
    else out.append(text.substr(at, cp.length));
    ++mapped;
    at += cp.length;
  }
  return out;
}

// Latin-1: À (U+00C0) … Þ (U+00DE) and à … þ differ by 0x20; × and ÷ are not letters.
bool IsLatin1Upper(char32_t c) { return c >= 0xC0 && c <= 0xDE && c != 0xD7; }
// ß (U+00DF) and ÿ (U+00FF) lie outside the range, since neither has its capital 0x20 below it.
bool IsLatin1Lower(char32_t c) { return c >= 0xE0 && c <= 0xFE && c != 0xF7; }

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  // One element per byte is the most that can be needed, as each step reads at least one byte.
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const CodePoint cp = NextCodePoint(text, at);
    out.push_back(cp.value);
    at += cp.length;
  }
  return out;
}

std::string EncodeUtf8(std::u32string_view codePoints) {
  std::string out;
  out.reserve(codePoints.size());
  for (char32_t c : codePoints) AppendUtf8(out, c);
  return out;
}

char32_t ToLowerLetter(char32_t c) {
  if ((c >= 'A' && c <= 'Z') || IsLatin1Upper(c)) return c + 0x20;
  return c;
}

char32_t ToUpperLetter(char32_t c) {
  if ((c >= 'a' && c <= 'z') || IsLatin1Lower(c)) return c - 0x20;
  return c;
}

std::string ToLowerText(std::string_view text) { return MapLetters(text, ToLowerLetter); }
std::string WithFirstLetterUpper(std::string_view text) { return MapLetters(text, ToUpperLetter, 1); }
std::string WithFirstLetterLower(std::string_view text) { return MapLetters(text, ToLowerLetter, 1); }

}  // namespace Orvane
