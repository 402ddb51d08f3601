// Russian text made speakable for the scroll readings: numbers, years, centuries and Roman
// numerals become words in the case their sentence asks for, abbreviations are spelled out, names
// take the spelling and stress of the pronunciation list, and what a synthesiser reads badly
// (dashes, quotes, brackets) becomes plain pauses.
#pragma once

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orvanta::speech_text {

enum class Case { nom, gen, dat, acc, ins, prep };
enum class Gender { masc, fem, neut };

// Cardinal number in words ("двух тысяч"), 0 <= n < 10^9. Accusative is inanimate.
std::string cardinal(long n, Case c, Gender g = Gender::masc);
// Ordinal number in words, singular ("тысяча восемьсот семьдесят девятом"), 1 <= n < 10^6;
// only the last word is an ordinal, the ones before it stay cardinal.
std::string ordinal(long n, Case c, Gender g = Gender::masc);

// A word as the lists compare it: lower case, without stress marks.
std::string foldWord(std::string_view word);

// Value of a Roman numeral written in capitals ("XIV" -> 14), 0 when the word is not one.
int romanValue(std::string_view word);

struct Pronunciation {
  std::string spoken;      // lower case, no stress mark
  int stressedSyllable = 0;  // counted from 1
};

class BadInput : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The pronunciation list: one entry a line, "Word = spoken form" with "+" right after the
// stressed vowel of the spoken form ("Альтамира = Альтами+ра"); '#' starts a comment line.
class Lexicon {
 public:
  // Throws BadInput naming the file and line of a malformed entry.
  static Lexicon parse(std::string_view source, const std::string& file);

  // Entry for a word in any letter case, or nullptr.
  const Pronunciation* find(std::string_view word) const;

  // The entries as additions to the synthesiser's own lexicon (one Scheme form per entry), so
  // stress is set by its own means and never as marks inside the text.
  std::string festivalLexicon() const;

  bool empty() const { return entries_.empty(); }
  // Whether a spoken form (lower case, as normalize() writes it) is one of the list's.
  bool speaks(std::string_view spoken) const;

 private:
  std::map<std::string, Pronunciation> entries_;  // key: lower-case word
};

// Word forms whose stress depends on their meaning ("до́ма" at home, "дома́" houses), which one
// stress per spelling cannot serve: the texts mark each of them (U+0301 after the stressed vowel).
// One form a line, "form: how each stress reads" ("дома: до́ма (у себя), дома́ (здания)"); '#'
// starts a comment line.
class Homographs {
 public:
  // Throws BadInput naming the file and line of a malformed entry.
  static Homographs parse(std::string_view source, const std::string& file);

  // The line's explanation for a form in any letter case, or nullptr.
  const std::string* find(std::string_view word) const;
  // The listed forms the text writes without a stress mark, in order, as written.
  std::vector<std::string> unmarkedIn(std::string_view text) const;

 private:
  std::map<std::string, std::string> forms_;  // key: lower-case form
};

// Speakable text. A word with a stress mark (U+0301 after the stressed vowel) is passed on with the
// synthesiser's own stress ("+" before the vowel) instead of its listed form. Throws BadInput when something would still be read letter by letter (a Latin
// word that is not a Roman numeral, a number too large to say).
std::string normalize(std::string_view text, const Lexicon& lexicon = Lexicon());

// The reading of one scroll: its title as a sentence, then its text.
std::string scrollReading(std::string_view title, std::string_view text, const Lexicon& lexicon);

}  // namespace orvanta::speech_text
