/*
 * Builds display text and identifiers on one shared step, AddSpacesToSentence, which marks the
 * word borders; the case changes come from text_case.h.
 */
#include "game/util/string_extensions.h"

#include "game/util/text_case.h"

namespace Orvane::OvStringExtensions {
namespace {

bool IsAsciiLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsAsciiUpper(char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

std::string ToCapitalize(std::string_view that) { return WithFirstLetterUpper(that); }

std::string AddSpacesToSentence(std::string_view that) {
  std::string out;
  // Half the length again is the most that can be added, because each space needs its own
  // lower-case and upper-case pair: "aBcD" gains two.
  out.reserve(that.size() + that.size() / 2);
  for (size_t i = 0; i < that.size(); ++i) {
    out.push_back(that[i]);
    // Runs of capitals stay together: "myHTMLText" becomes "my HTMLText".
    if (i + 1 < that.size() && IsAsciiLower(that[i]) && IsAsciiUpper(that[i + 1])) out.push_back(' ');
  }
  return out;
}

std::string ToCamelCase(std::string_view that) {
  const std::string spaced = AddSpacesToSentence(that);
  const std::string_view words = spaced;
  std::string joined;
  size_t start = 0;
  // The index runs one past the last character so that the final word is closed too.
  for (size_t at = 0; at <= words.size(); ++at) {
    if (at < words.size() && words[at] != ' ') continue;
    // Repeated, leading or trailing spaces leave empty words, which have no letter to raise.
    if (at > start) joined += WithFirstLetterUpper(words.substr(start, at - start));
    start = at + 1;
  }
  return WithFirstLetterLower(joined);
}

std::string EnumToString(std::string_view that) {
  // The split must come before lowering, because it finds the borders by their capitals.
  return WithFirstLetterUpper(ToLowerText(AddSpacesToSentence(that)));
}

}  // namespace Orvane::OvStringExtensions
