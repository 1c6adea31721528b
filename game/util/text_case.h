#pragma once
// Letter case and UTF-8 code points for the toolbox's string helpers. The case maps cover
// ASCII and the Latin-1 letters (À … Þ and à … þ), the letters of the game's languages;
// every other code point keeps its case. Bytes that are not valid UTF-8 are copied as they
// are by the case helpers and read as U+FFFD by DecodeUtf8.

#include <string>
#include <string_view>

namespace Orvane {

/// The code points of UTF-8 `text`.
std::u32string DecodeUtf8(std::string_view text);
/// UTF-8 text of `codePoints`.
std::string EncodeUtf8(std::u32string_view codePoints);

/// Lower-case form of one code point (itself when it has none in the covered letters).
char32_t ToLowerLetter(char32_t c);
/// Upper-case form of one code point (itself when it has none in the covered letters).
char32_t ToUpperLetter(char32_t c);

/// `text` with every letter in lower case.
std::string ToLowerText(std::string_view text);
/// `text` with its first letter in upper case, the rest unchanged; "" stays "".
std::string WithFirstLetterUpper(std::string_view text);
/// `text` with its first letter in lower case, the rest unchanged; "" stays "".
std::string WithFirstLetterLower(std::string_view text);

}  // namespace Orvane
