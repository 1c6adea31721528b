/*
 * Scores how alike two texts are by reducing both to bare code points and counting the edits
 * between them. PourcentageWordSame turns that count into a percentage, and CheckWordPerWords
 * tries it on the whole second text before trying its pieces. Texts arrive as UTF-8, are compared
 * as UTF-32 and are encoded back for results and logs.
 */
#include "game/util/word_similarity.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "engine/core/log.h"
#include "game/util/text_case.h"

namespace Orvane::ExtensionMethods {
namespace {

std::u32string RemoveEvery(std::u32string_view text, std::u32string_view part) {
  std::u32string out;
  for (size_t at = 0; at < text.size();) {
    // `part` must not be empty, or `at` would stop advancing. The output is not scanned again, so
    // "tthehe" leaves "the".
    if (text.substr(at, part.size()) == part) {
      at += part.size();
    } else {
      out.push_back(text[at]);
      ++at;
    }
  }
  return out;
}

std::u32string NormalisedCodePoints(std::string_view text) {
  // "the" goes first, while hyphens and spaces still separate letters: "hot he" ends as "hothe",
  // not "ho".
  std::u32string letters = RemoveEvery(DecodeUtf8(ToLowerText(text)), U"the");
  std::erase_if(letters, [](char32_t c) { return c == U'-' || c == U'&'; });
  std::replace(letters.begin(), letters.end(), U'"', U' ');
  std::erase(letters, U' ');
  return letters;
}

std::vector<std::string_view> SplitAtSpacesAndCommas(std::string_view text) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  for (size_t at = 0; at <= text.size(); ++at) {
    // The end of the text closes the last piece. Neighbouring separators give an empty piece: "a,
    // b" yields "a", "" and "b".
    if (at == text.size() || text[at] == ' ' || text[at] == ',') {
      pieces.push_back(text.substr(start, at - start));
      start = at + 1;
    }
  }
  return pieces;
}

}  // namespace

std::string SetWordNormal(std::string_view text) { return EncodeUtf8(NormalisedCodePoints(text)); }

int PourcentageWordSame(std::string_view txt1, std::string_view txt2) {
  const std::u32string first = NormalisedCodePoints(txt1);
  const std::u32string second = NormalisedCodePoints(txt2);
  engine::log::Error("text 1 : " + EncodeUtf8(first) + " // text 2 : " + EncodeUtf8(second));
  if (first.empty() || second.empty()) return 0;
  const int distance = LevenshteinDistance(first, second);
  // "kitten" against "sitting" needs 3 edits: 300 / 7 is 42 in whole numbers, so the result is 58.
  return 100 - distance * 100 / static_cast<int>(second.size());
}

int CheckWordPerWords(std::string_view txt2, std::string_view wordToCut, int pourcentAccepted) {
  int same = PourcentageWordSame(txt2, wordToCut);
  engine::log::Error("Same : " + std::to_string(same));
  if (same >= pourcentAccepted) return same;
  for (std::string_view piece : SplitAtSpacesAndCommas(wordToCut)) {
    same = PourcentageWordSame(txt2, piece);
    if (same >= pourcentAccepted) return same;
  }
  return same;
}

int LevenshteinDistance(std::u32string_view a, std::u32string_view b) {
  // Two rows of the classic table: row[j] is the distance between the first i code points
  // of a and the first j of b.
  std::vector<int> previous(b.size() + 1);
  std::iota(previous.begin(), previous.end(), 0);
  std::vector<int> current(b.size() + 1);
  for (size_t i = 1; i <= a.size(); ++i) {
    // Reducing i code points to an empty text takes i deletions.
    current[0] = static_cast<int>(i);
    for (size_t j = 1; j <= b.size(); ++j) {
      const int substitution = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
    }
    std::swap(previous, current);
  }
  // The swap leaves the last finished row in `previous`; with an empty `a` it is still the
  // starting row, which gives b.size().
  return previous[b.size()];
}

}  // namespace Orvane::ExtensionMethods
