#pragma once
// Character-wise edits of UTF-8 text, for text prompts: a character is a code point, and no
// edit ever leaves half of one. Bytes that are not valid UTF-8 count as one character each.

#include <string>

namespace Orvane {

/// Number of characters in `text`.
int CountCharacters(const std::string& text);
/// Keeps the first `limit` characters of `text`; a limit of 0 or less keeps everything.
void CutToCharacters(std::string& text, int limit);
/// Removes the last character of `text` (nothing when it is empty).
void EraseLastCharacter(std::string& text);

}  // namespace Orvane
