#pragma once
// Case and spacing helpers for identifiers shown as text ("MyEnumValue" → "My enum value").
// Letters are ASCII and Latin-1 (text_case.h); the word split only sees ASCII capitals.

#include <string>
#include <string_view>

namespace Orvane::OvStringExtensions {

/// First letter in upper case, the rest unchanged; "" stays "".
std::string ToCapitalize(std::string_view that);
/// A space between every lower-case ASCII letter and the upper-case ASCII letter after it:
/// "MyEnumValue" → "My Enum Value".
std::string AddSpacesToSentence(std::string_view that);
/// "my value" and "MyValue" → "myValue": AddSpacesToSentence, split at spaces, each word
/// capitalised and joined, then the first letter in lower case. Empty words are skipped.
std::string ToCamelCase(std::string_view that);
/// AddSpacesToSentence, all lower case, then the first letter upper case: "My enum value".
std::string EnumToString(std::string_view that);

}  // namespace Orvane::OvStringExtensions
