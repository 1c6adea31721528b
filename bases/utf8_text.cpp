/*
 * Finds character borders by telling continuation bytes (10xxxxxx) from the bytes that start a
 * character.
 */
#include "bases/utf8_text.h"

namespace Orvane {

namespace {
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

int CountCharacters(const std::string& text) {
  int characters = 0;
  for (char c : text)
    if (!IsContinuation(c)) ++characters;
  return characters;
}

void CutToCharacters(std::string& text, int limit) {
  if (limit <= 0) return;
  int characters = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // With limit 2, "aéb" is cut at byte 3, where the third character starts.
    if (!IsContinuation(text[i]) && characters++ == limit) {
      text.resize(i);
      return;
    }
  }
}

void EraseLastCharacter(std::string& text) {
  // Steps back over continuation bytes, then drops the start byte too.
  size_t end = text.size();
  while (end > 0 && IsContinuation(text[end - 1])) --end;
  text.resize(end > 0 ? end - 1 : 0);
}

}  // namespace Orvane
