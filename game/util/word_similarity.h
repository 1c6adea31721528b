#pragma once
// Fuzzy matching of a typed text with an expected one: both are normalised (case, "the",
// punctuation, spaces) and compared by edit distance, as a percentage of the second text.
// Lengths and distances count code points.

#include <string>
#include <string_view>

namespace Orvane::ExtensionMethods {

/// Lower case; every "the" removed, inside words too (one left-to-right pass); "-" and "&"
/// removed; each double quote turned into a space; finally every space removed.
/// "The Cat" → "cat".
std::string SetWordNormal(std::string_view text);

/// Similarity in percent of the normalised texts: 100 − ⌊D × 100 / m⌋, D their edit distance
/// and m the length of the second; 0 when either is empty. Negative when the first is much
/// longer: "abcdefgh" and "ab" give −200. Logs "text 1 : … // text 2 : …" (error level).
int PourcentageWordSame(std::string_view txt1, std::string_view txt2);

/// PourcentageWordSame(txt2, wordToCut) when it reaches `pourcentAccepted`; else the same
/// against each piece of `wordToCut` split at spaces and commas, the first that reaches it;
/// else the last similarity computed. Logs "Same : " and the first similarity (error level).
int CheckWordPerWords(std::string_view txt2, std::string_view wordToCut, int pourcentAccepted);

/// Levenshtein distance: insertions, deletions and substitutions cost 1 each.
int LevenshteinDistance(std::u32string_view a, std::u32string_view b);

}  // namespace Orvane::ExtensionMethods
