/*
 * Turns Russian prose into text a speech synthesiser can read aloud, with numbers, abbreviations
 * and listed words spelled out and stress shown by "+". normalize decodes the text, cuts it into
 * one vector of tokens and sends that vector through passes that look at the neighbours of a
 * token, write its spoken form into `out` and set `done`, so that later passes leave it alone. The
 * passes must run in their given order, because the abbreviation rules read flags the number rules
 * set. join then glues the spoken pieces together and tidies the pauses. Lexicon and Homographs
 * are read from line-based lists and looked up by lower-case, unstressed keys. Input that cannot
 * be said with certainty is refused by throwing BadInput.
 */
#include "tools/speech_text.h"

#include <array>
#include <optional>
#include <vector>

namespace orvanta::speech_text {
namespace {

// --- UTF-8 and letters -----------------------------------------------------------------------

std::u32string decode(std::string_view s) {
  // The high bits of the lead byte tell how many continuation bytes follow, and its low bits start
  // the code point. For "р", bytes D1 80: D1 & 0x1F is 0x11 with one extra byte, then (0x11 << 6)
  // | 0 gives 0x440. An empty input gives an empty string.
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    char32_t cp = 0;
    int extra = 0;
    if (c < 0x80) {
      cp = c;
    } else if ((c >> 5) == 0x6) {
      cp = c & 0x1F, extra = 1;
    } else if ((c >> 4) == 0xE) {
      cp = c & 0x0F, extra = 2;
    } else if ((c >> 3) == 0x1E) {
      cp = c & 0x07, extra = 3;
    } else {
      throw BadInput("the text is not UTF-8");
    }
    // The bounds test comes before the read, so a text cut in the middle of a character throws
    // instead of reading past its end. Every continuation byte must have 10 as its top two bits
    // and adds six bits to the code point.
    for (int k = 1; k <= extra; ++k) {
      if (i + k >= s.size()) throw BadInput("the text is not UTF-8");
      unsigned char d = static_cast<unsigned char>(s[i + k]);
      if ((d >> 6) != 0x2) throw BadInput("the text is not UTF-8");
      cp = (cp << 6) | (d & 0x3F);
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

// The reverse of decode: the size of the code point picks one to four bytes. 0x440 lies below
// 0x800, so it becomes 0xC0 | 0x11 = D1 and 0x80 | 0 = 80.
std::string encode(std::u32string_view s) {
  std::string out;
  for (char32_t cp : s) {
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

// Ё (0x401) and ё (0x451) lie outside the run А..я at 0x410..0x44F, so they need tests of their
// own here and in isUpper, lower and upper. Letters of other Cyrillic alphabets do not count.
bool isCyrillic(char32_t c) { return (c >= 0x410 && c <= 0x44F) || c == 0x401 || c == 0x451; }
bool isLatin(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isLetter(char32_t c) { return isCyrillic(c) || isLatin(c); }
bool isDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool isUpper(char32_t c) { return (c >= 0x410 && c <= 0x42F) || c == 0x401 || (c >= 'A' && c <= 'Z'); }

// Capitals sit 0x20 below their small letters in both alphabets; Ё to ё is a step of 0x50 and gets
// its own line. Other characters, stress marks among them, come back unchanged.
char32_t lower(char32_t c) {
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  if (c == 0x401) return 0x451;
  if (c >= 'A' && c <= 'Z') return c + 0x20;
  return c;
}

char32_t upper(char32_t c) {
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;
  if (c == 0x451) return 0x401;
  if (c >= 'a' && c <= 'z') return c - 0x20;
  return c;
}

// Lower case without stress marks.
std::string lowerWord(std::string_view word) {
  // This is the key that both lists are searched by, so "За́мок" and "замок" find the same entry.
  // A change here must keep matching the keys that Lexicon::parse builds with lower().
  std::u32string w;
  for (char32_t c : decode(word))
    if (c != 0x301) w.push_back(lower(c));
  return encode(w);
}

// Holds both cases because callers test letters as they were written, before any lowering.
bool isVowel(char32_t c) {
  static const std::u32string vowels = U"аеёиоуыэюяАЕЁИОУЫЭЮЯ";
  return vowels.find(c) != std::u32string::npos;
}

constexpr char32_t kStressMark = 0x301;  // combining acute accent, written after the stressed vowel

// A part of a word as the synthesiser takes it: its own stress is "+" before the stressed vowel
// ("ру́ки" -> "р+уки"). Throws when a mark is not right after a vowel or a part has two.
std::u32string withSynthStress(std::u32string_view part, std::u32string_view word) {
  // The vowel is already in `out` when its mark arrives, so "+" goes in one place before the end:
  // "ру" and the mark become "р+у", and the rest of the word follows. `part` is the stretch that
  // may hold one mark; `word` is there for the error messages.
  std::u32string out;
  int marks = 0;
  for (size_t i = 0; i < part.size(); ++i) {
    if (part[i] != kStressMark) {
      out.push_back(part[i]);
      continue;
    }
    // The test for i == 0 must stand first: a part that opens with a mark has no letter before it
    // to look at.
    if (i == 0 || !isVowel(part[i - 1]))
      throw BadInput("the stress mark in \"" + encode(word) + "\" must follow the stressed vowel");
    if (++marks > 1) throw BadInput("\"" + encode(word) + "\" has two stress marks");
    out.insert(out.size() - 1, 1, U'+');
  }
  return out;
}

bool hasStressMark(std::u32string_view s) { return s.find(kStressMark) != std::u32string_view::npos; }

// --- Number words ----------------------------------------------------------------------------

using Forms = std::array<const char*, 6>;  // nom, gen, dat, acc, ins, prep

// Every Forms table is indexed through this, and nounAt casts an index back to a Case. The values
// of Case therefore have to run from 0 to 5 in the order nom, gen, dat, acc, ins, prep.
int idx(Case c) { return static_cast<int>(c); }

// Masculine forms, 0 to 19, since the numbers up to nineteen are single words. Row 0 is blank so
// that a zero digit adds nothing when append skips it.
const Forms kUnits[20] = {
    {"", "", "", "", "", ""},
    {"один", "одного", "одному", "один", "одним", "одном"},
    {"два", "двух", "двум", "два", "двумя", "двух"},
    {"три", "трёх", "трём", "три", "тремя", "трёх"},
    {"четыре", "четырёх", "четырём", "четыре", "четырьмя", "четырёх"},
    {"пять", "пяти", "пяти", "пять", "пятью", "пяти"},
    {"шесть", "шести", "шести", "шесть", "шестью", "шести"},
    {"семь", "семи", "семи", "семь", "семью", "семи"},
    {"восемь", "восьми", "восьми", "восемь", "восемью", "восьми"},
    {"девять", "девяти", "девяти", "девять", "девятью", "девяти"},
    {"десять", "десяти", "десяти", "десять", "десятью", "десяти"},
    {"одиннадцать", "одиннадцати", "одиннадцати", "одиннадцать", "одиннадцатью", "одиннадцати"},
    {"двенадцать", "двенадцати", "двенадцати", "двенадцать", "двенадцатью", "двенадцати"},
    {"тринадцать", "тринадцати", "тринадцати", "тринадцать", "тринадцатью", "тринадцати"},
    {"четырнадцать", "четырнадцати", "четырнадцати", "четырнадцать", "четырнадцатью", "четырнадцати"},
    {"пятнадцать", "пятнадцати", "пятнадцати", "пятнадцать", "пятнадцатью", "пятнадцати"},
    {"шестнадцать", "шестнадцати", "шестнадцати", "шестнадцать", "шестнадцатью", "шестнадцати"},
    {"семнадцать", "семнадцати", "семнадцати", "семнадцать", "семнадцатью", "семнадцати"},
    {"восемнадцать", "восемнадцати", "восемнадцати", "восемнадцать", "восемнадцатью", "восемнадцати"},
    {"девятнадцать", "девятнадцати", "девятнадцати", "девятнадцать", "девятнадцатью", "девятнадцати"},
};
// Gender changes just 1 and 2. There is no neuter row for 2, because "два" in kUnits serves
// masculine and neuter alike.
const Forms kOneFem = {"одна", "одной", "одной", "одну", "одной", "одной"};
const Forms kOneNeut = {"одно", "одного", "одному", "одно", "одним", "одном"};
const Forms kTwoFem = {"две", "двух", "двум", "две", "двумя", "двух"};

// Row 0 is for numbers without tens. Row 1 is not reached, as belowThousand takes 10 to 19 from
// kUnits.
const Forms kTens[10] = {
    {"", "", "", "", "", ""},
    {"", "", "", "", "", ""},
    {"двадцать", "двадцати", "двадцати", "двадцать", "двадцатью", "двадцати"},
    {"тридцать", "тридцати", "тридцати", "тридцать", "тридцатью", "тридцати"},
    {"сорок", "сорока", "сорока", "сорок", "сорока", "сорока"},
    {"пятьдесят", "пятидесяти", "пятидесяти", "пятьдесят", "пятьюдесятью", "пятидесяти"},
    {"шестьдесят", "шестидесяти", "шестидесяти", "шестьдесят", "шестьюдесятью", "шестидесяти"},
    {"семьдесят", "семидесяти", "семидесяти", "семьдесят", "семьюдесятью", "семидесяти"},
    {"восемьдесят", "восьмидесяти", "восьмидесяти", "восемьдесят", "восемьюдесятью", "восьмидесяти"},
    {"девяносто", "девяноста", "девяноста", "девяносто", "девяноста", "девяноста"},
};

const Forms kHundreds[10] = {
    {"", "", "", "", "", ""},
    {"сто", "ста", "ста", "сто", "ста", "ста"},
    {"двести", "двухсот", "двумстам", "двести", "двумястами", "двухстах"},
    {"триста", "трёхсот", "трёмстам", "триста", "тремястами", "трёхстах"},
    {"четыреста", "четырёхсот", "четырёмстам", "четыреста", "четырьмястами", "четырёхстах"},
    {"пятьсот", "пятисот", "пятистам", "пятьсот", "пятьюстами", "пятистах"},
    {"шестьсот", "шестисот", "шестистам", "шестьсот", "шестьюстами", "шестистах"},
    {"семьсот", "семисот", "семистам", "семьсот", "семьюстами", "семистах"},
    {"восемьсот", "восьмисот", "восьмистам", "восемьсот", "восемьюстами", "восьмистах"},
    {"девятьсот", "девятисот", "девятистам", "девятьсот", "девятьюстами", "девятистах"},
};

// A noun counted by a number: singular forms by case, then the plural forms by case.
struct CountedNoun {
  Forms singular;
  Forms plural;
};
// The noun is feminine, so cardinal passes Gender::fem for the thousands group and gets "две
// тысячи" but "два миллиона".
const CountedNoun kThousand = {{"тысяча", "тысячи", "тысяче", "тысячу", "тысячей", "тысяче"},
                               {"тысячи", "тысяч", "тысячам", "тысячи", "тысячами", "тысячах"}};
const CountedNoun kMillion = {{"миллион", "миллиона", "миллиону", "миллион", "миллионом", "миллионе"},
                              {"миллионы", "миллионов", "миллионам", "миллионы", "миллионами", "миллионах"}};
const CountedNoun kBillion = {{"миллиард", "миллиарда", "миллиарду", "миллиард", "миллиардом", "миллиарде"},
                              {"миллиарды", "миллиардов", "миллиардам", "миллиарды", "миллиардами", "миллиардах"}};
const CountedNoun kKilometre = {{"километр", "километра", "километру", "километр", "километром", "километре"},
                                {"километры", "километров", "километрам", "километры", "километрами", "километрах"}};

// The noun's form after a number: "одна тысяча", "две тысячи", "пять тысяч", "пяти тысячам".
std::string countedForm(long count, Case c, const CountedNoun& noun) {
  // Russian picks the noun's form by the last two digits. 21 ends in 1 and counts as one, 11 does
  // not; 22 to 24 are few, 12 to 14 are not. In the nominative and accusative, few takes the
  // singular genitive ("две тысячи") and the rest the plural genitive ("пять тысяч"). In the other
  // cases the noun simply stands in the case asked for, singular for one and plural otherwise.
  long last = count % 10, last2 = count % 100;
  bool one = last == 1 && last2 != 11;
  bool few = last >= 2 && last <= 4 && (last2 < 12 || last2 > 14);
  if (c == Case::nom || c == Case::acc) {
    if (one) return noun.singular[idx(c)];
    if (few) return noun.singular[idx(Case::gen)];
    return noun.plural[idx(Case::gen)];
  }
  return one ? noun.singular[idx(c)] : noun.plural[idx(c)];
}

// Skipping empty words is what lets the tables hold blank rows for zero digits without leaving
// doubled spaces.
void append(std::string& out, std::string_view word) {
  if (word.empty()) return;
  if (!out.empty()) out += ' ';
  out += word;
}

// 1..999 in words.
std::string belowThousand(long n, Case c, Gender g) {
  // Says hundreds, then tens and units. 342 in the feminine nominative gives "триста", "сорок",
  // "две". `n` must stay below 1000, as n / 100 indexes a table of ten rows. Gender matters for a
  // final 1 or 2 alone, and not for 11 or 12, which go through the branch for the teens.
  std::string out;
  append(out, kHundreds[n / 100][idx(c)]);
  long rest = n % 100;
  if (rest >= 10 && rest < 20) {
    append(out, kUnits[rest][idx(c)]);
  } else {
    append(out, kTens[rest / 10][idx(c)]);
    long u = rest % 10;
    if (u == 1 && g == Gender::fem) {
      append(out, kOneFem[idx(c)]);
    } else if (u == 1 && g == Gender::neut) {
      append(out, kOneNeut[idx(c)]);
    } else if (u == 2 && g == Gender::fem) {
      append(out, kTwoFem[idx(c)]);
    } else {
      append(out, kUnits[u][idx(c)]);
    }
  }
  return out;
}

// A group of thousands or millions: "тысяча" alone for one, else the count and the noun.
std::string scaled(long count, Case c, Gender g, const CountedNoun& noun) {
  // Keeps "одна" out of a bare thousand, so 1000 is "тысяча", while 21000 is still "двадцать одна
  // тысяча". `count` must be 1 to 999.
  std::string out;
  if (count != 1) out = belowThousand(count, c, g);
  append(out, countedForm(count, c, noun));
  return out;
}

// --- Ordinal words ---------------------------------------------------------------------------

struct OrdinalStem {
  // Ends where the case ending begins: "перв" takes "ый", "ого" and so on from ordinalEnding.
  const char* stem;
  bool stressedEnding;  // "второй" rather than "первый"
};

// "трет" is the one stem with soft endings; that is not noted in the table but set by ordinal when
// the last number is 3.
const OrdinalStem kOrdUnits[20] = {
    {"", false},          {"перв", false},        {"втор", true},         {"трет", false},
    {"четвёрт", false},   {"пят", false},         {"шест", true},         {"седьм", true},
    {"восьм", true},      {"девят", false},       {"десят", false},       {"одиннадцат", false},
    {"двенадцат", false}, {"тринадцат", false},   {"четырнадцат", false}, {"пятнадцат", false},
    {"шестнадцат", false}, {"семнадцат", false},  {"восемнадцат", false}, {"девятнадцат", false},
};
// The first two rows stay blank: ordinal uses this table for whole tens from 20 up, and 10 is
// found in kOrdUnits.
const OrdinalStem kOrdTens[10] = {
    {"", false},          {"", false},            {"двадцат", false},     {"тридцат", false},
    {"сороков", true},    {"пятидесят", false},   {"шестидесят", false},  {"семидесят", false},
    {"восьмидесят", false}, {"девяност", false},
};
const char* const kOrdHundreds[10] = {"",       "сот",     "двухсот", "трёхсот", "четырёхсот",
                                      "пятисот", "шестисот", "семисот", "восьмисот", "девятисот"};

// `stressed` changes one spelling: the masculine nominative and accusative, "второй" against
// "первый". Elsewhere both kinds are written alike. `soft` replaces the whole set, as in "третий",
// "третьего".
std::string ordinalEnding(bool stressed, bool soft, Case c, Gender g) {
  if (soft) {  // "третий"
    static const Forms masc = {"ий", "ьего", "ьему", "ий", "ьим", "ьем"};
    static const Forms fem = {"ья", "ьей", "ьей", "ью", "ьей", "ьей"};
    static const Forms neut = {"ье", "ьего", "ьему", "ье", "ьим", "ьем"};
    return (g == Gender::masc ? masc : g == Gender::fem ? fem : neut)[idx(c)];
  }
  static const Forms masc = {"ый", "ого", "ому", "ый", "ым", "ом"};
  static const Forms fem = {"ая", "ой", "ой", "ую", "ой", "ой"};
  static const Forms neut = {"ое", "ого", "ому", "ое", "ым", "ом"};
  if (g == Gender::masc && stressed && (c == Case::nom || c == Case::acc)) return "ой";
  return (g == Gender::masc ? masc : g == Gender::fem ? fem : neut)[idx(c)];
}

// Joins the genitive count that opens an ordinal of thousands: for 25000, "двадцати пяти" becomes
// "двадцатипяти".
std::string withoutSpaces(std::string s) {
  std::string out;
  for (char ch : s)
    if (ch != ' ') out += ch;
  return out;
}

}  // namespace

// Splits the number into groups of three digits and says each with its scale noun. 2001005 gives
// "два миллиона", "тысяча", "пять". `g` reaches the last group alone, since the scale nouns bring
// their own gender. The upper limit keeps the billions group below 1000, as the tables need.
std::string cardinal(long n, Case c, Gender g) {
  if (n < 0 || n >= 1000000000000L) throw BadInput("number out of range: " + std::to_string(n));
  // Zero needs its own words, because every group below would add nothing and the result would be
  // empty.
  if (n == 0) {
    static const Forms zero = {"ноль", "ноля", "нолю", "ноль", "нолём", "ноле"};
    return zero[idx(c)];
  }
  std::string out;
  long billions = n / 1000000000L, millions = (n / 1000000) % 1000, thousands = (n / 1000) % 1000;
  if (billions) append(out, scaled(billions, c, Gender::masc, kBillion));
  if (millions) append(out, scaled(millions, c, Gender::masc, kMillion));
  if (thousands) append(out, scaled(thousands, c, Gender::fem, kThousand));
  if (n % 1000) append(out, belowThousand(n % 1000, c, g));
  return out;
}

// Just the last word of a compound ordinal takes the ordinal ending; what precedes it is a
// nominative cardinal. 1902 splits into 1900, "тысяча девятьсот", and 2, stem "втор" with the
// stressed ending "ой". Case and gender therefore touch the final word alone.
std::string ordinal(long n, Case c, Gender g) {
  if (n < 1 || n >= 1000000) throw BadInput("ordinal out of range: " + std::to_string(n));
  std::string prefix, stem;
  bool stressed = false, soft = false;
  // The last two digits choose the table: 1 to 19 is one stem, 21 to 99 without whole tens uses
  // the unit digit, and whole tens have their own stems. With 1960 `last` is 60, so the prefix is
  // again 1900. A number with nothing before its last part, such as 5, gets no prefix.
  long rest = n % 100;
  if (rest != 0) {
    long last;
    if (rest < 20) {
      last = rest;
      stem = kOrdUnits[rest].stem, stressed = kOrdUnits[rest].stressedEnding, soft = rest == 3;
    } else if (rest % 10 != 0) {
      last = rest % 10;
      stem = kOrdUnits[last].stem, stressed = kOrdUnits[last].stressedEnding, soft = last == 3;
    } else {
      last = rest;
      stem = kOrdTens[rest / 10].stem, stressed = kOrdTens[rest / 10].stressedEnding;
    }
    if (n - last > 0) prefix = cardinal(n - last, Case::nom);
  } else if (n % 1000 != 0) {
    // Whole hundreds: 1900 takes "девятисот" from row 9 and the prefix "тысяча", giving "тысяча
    // девятисотый".
    stem = kOrdHundreds[(n % 1000) / 100];
    if (n - n % 1000 > 0) prefix = cardinal(n - n % 1000, Case::nom);
  } else {
    // Whole thousands fuse the genitive count with the stem in one word, so 25000 is
    // "двадцатипятитысячный". For 1000 the count is left out.
    long k = n / 1000;  // "двухтысячный", "тысячный"
    stem = (k == 1 ? std::string() : withoutSpaces(cardinal(k, Case::gen))) + "тысячн";
  }
  std::string out = prefix;
  append(out, stem + ordinalEnding(stressed, soft, c, g));
  return out;
}

// Returns 0 for anything that is not a numeral in Latin capitals, which callers use as a yes or no
// test. Fifteen letters are enough for the longest canonical numeral below 4000, MMMDCCCLXXXVIII.
int romanValue(std::string_view word) {
  if (word.empty() || word.size() > 15) return 0;
  auto value = [](char ch) {
    switch (ch) {
      case 'I': return 1;
      case 'V': return 5;
      case 'X': return 10;
      case 'L': return 50;
      case 'C': return 100;
      case 'D': return 500;
      case 'M': return 1000;
      default: return 0;
    }
  };
  int total = 0;
  // A letter before a larger one is subtracted. XIV runs 10, then -1, then +5, which makes 14.
  for (size_t i = 0; i < word.size(); ++i) {
    int v = value(word[i]);
    if (v == 0) return 0;
    int next = i + 1 < word.size() ? value(word[i + 1]) : 0;
    total += next > v ? -v : v;
  }
  if (total <= 0 || total >= 4000) return 0;
  // Only the canonical spelling counts, so "IIII" or "VX" stay words.
  static const std::pair<int, const char*> kParts[] = {
      {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
      {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
  // Spells the total again from the largest part down and compares. "IIII" sums to 4, which is
  // spelled "IV", so it is turned away; "VX" sums to 5 and is spelled "V". kParts has to stay in
  // falling order for this to work.
  std::string canonical;
  int rest = total;
  for (auto [v, s] : kParts)
    while (rest >= v) canonical += s, rest -= v;
  return canonical == word ? total : 0;
}

// --- Pronunciation list ------------------------------------------------------------------------

Lexicon Lexicon::parse(std::string_view source, const std::string& file) {
  // Reads one "word = spoken form" per line, where the spoken form has "+" after its stressed
  // vowel. Blank lines and lines starting with "#" are skipped but still counted, so the line
  // number in an error matches the file. The first bad line throws and no partial list is
  // returned.
  Lexicon lexicon;
  int lineNo = 0;
  size_t pos = 0;
  // The test is <= so that a last line without a newline is still read. The loop ends because
  // `pos` is then set to one past the size.
  while (pos <= source.size()) {
    size_t end = source.find('\n', pos);
    if (end == std::string_view::npos) end = source.size();
    std::string_view line = source.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    // Trimming "\r" as well lets files with CRLF line ends read the same as others.
    auto trim = [](std::string_view s) {
      while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
      while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
      return s;
    };
    line = trim(line);
    if (line.empty() || line.front() == '#') continue;
    // Throws in every case, so the lines after a failed check may rely on what was checked, for
    // instance that `eq` is a valid position.
    auto fail = [&](const std::string& what) {
      throw BadInput(file + ":" + std::to_string(lineNo) + ": " + what);
    };
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) fail("expected \"word = spoken form\"");
    std::u32string word = decode(trim(line.substr(0, eq)));
    std::u32string spoken = decode(trim(line.substr(eq + 1)));
    if (word.empty() || spoken.empty()) fail("expected \"word = spoken form\"");
    for (char32_t c : word)
      if (!isCyrillic(c)) fail("the word may hold Russian letters only");
    // Walks the spoken form once, counting vowels and setting "+" aside, so `plain` ends up as
    // bare lower-case letters.
    Pronunciation p;
    int vowels = 0, marks = 0;
    std::u32string plain;
    for (size_t i = 0; i < spoken.size(); ++i) {
      char32_t c = spoken[i];
      if (c == U'+') {
        if (i == 0 || !isVowel(spoken[i - 1])) fail("\"+\" must follow the stressed vowel");
        ++marks;
        // "+" comes after its vowel, which has already been counted, so syllables are numbered
        // from 1: "афи+ны" has seen "а" and "и" and stores 2. The text sent to the synthesiser
        // puts "+" before the vowel instead; see withSynthStress.
        p.stressedSyllable = vowels;
        continue;
      }
      if (!isCyrillic(c)) fail("the spoken form may hold Russian letters and one \"+\" only");
      if (isVowel(c)) ++vowels;
      plain.push_back(lower(c));
    }
    // No mark leaves the stress unknown and two contradict each other, so both are refused here,
    // after the whole form is read.
    if (marks != 1) fail("the spoken form needs exactly one \"+\" after its stressed vowel");
    p.spoken = encode(plain);
    std::u32string key;
    for (char32_t c : word) key.push_back(lower(c));
    // emplace does not overwrite, and its second value is false for a known key. As keys are lower
    // case, "Афины" and "афины" count as the same word.
    if (!lexicon.entries_.emplace(encode(key), p).second) fail("the word is listed twice");
  }
  return lexicon;
}

// Returns nullptr for an unlisted word. The pointer leads into this lexicon's own entries, so the
// lexicon must outlive its use.
const Pronunciation* Lexicon::find(std::string_view word) const {
  auto it = entries_.find(lowerWord(word));
  return it == entries_.end() ? nullptr : &it->second;
}

// Entries are keyed by the written word, so finding a spoken form takes a walk through all of
// them. The match is exact: `spoken` has to be in lower case and without "+", as parse stored it.
bool Lexicon::speaks(std::string_view spoken) const {
  for (const auto& [word, p] : entries_)
    if (p.spoken == spoken) return true;
  return false;
}

// Gives callers the same key that the find methods use, so their own tables can agree with these
// lists.
std::string foldWord(std::string_view word) { return lowerWord(word); }

std::string Lexicon::festivalLexicon() const {
  // Entries in the dictionary's own form: the word and the number of its stressed syllable.
  // Both were checked to be Russian letters and a count, so nothing here can escape the string.
  std::string out;
  // Keyed by the spoken form, because that is what sayNames puts into the text and the synthesiser
  // looks up. Written words that share a spoken form collapse into one entry, and the last one
  // visited sets the syllable. A form "афины" with syllable 2 yields (lex.add.entry '("афины" n
  // (2))).
  std::map<std::string, int> spoken;
  for (const auto& [word, p] : entries_) spoken[p.spoken] = p.stressedSyllable;
  for (const auto& [word, syllable] : spoken)
    out += "(lex.add.entry '(\"" + word + "\" n (" + std::to_string(syllable) + ")))\n";
  return out;
}

// Reads one "form: hint" per line, with the same counting of lines and the same treatment of
// blanks and "#" as the pronunciation list. The hint is free text and is stored as written.
Homographs Homographs::parse(std::string_view source, const std::string& file) {
  Homographs out;
  int lineNo = 0;
  for (size_t pos = 0; pos <= source.size();) {
    size_t end = source.find('\n', pos);
    if (end == std::string_view::npos) end = source.size();
    std::string_view line = source.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    while (!line.empty() && std::string_view(" \t\r").find(line.back()) != std::string_view::npos) line.remove_suffix(1);
    while (!line.empty() && std::string_view(" \t").find(line.front()) != std::string_view::npos) line.remove_prefix(1);
    if (line.empty() || line.front() == '#') continue;
    // The colon is optional. Without one, `colon` is npos, substr takes the whole line as the form
    // and the hint stays empty.
    size_t colon = line.find(':');
    std::string_view form = line.substr(0, colon);
    while (!form.empty() && form.back() == ' ') form.remove_suffix(1);
    std::string hint;
    if (colon != std::string_view::npos) {
      std::string_view h = line.substr(colon + 1);
      while (!h.empty() && h.front() == ' ') h.remove_prefix(1);
      hint = std::string(h);
    }
    auto fail = [&](const std::string& what) { throw BadInput(file + ":" + std::to_string(lineNo) + ": " + what); };
    std::u32string w = decode(form);
    if (w.empty()) fail("expected \"form: how each stress reads\"");
    // A stress mark or a hyphen fails here too. That fits unmarkedIn, which cuts words at hyphens
    // before it looks them up.
    for (char32_t c : w)
      if (!isCyrillic(c)) fail("the form may hold Russian letters only");
    if (!out.forms_.emplace(lowerWord(form), hint).second) fail("the form is listed twice");
  }
  return out;
}

// A listed form without a hint returns a pointer to an empty string, so test the pointer, not the
// text, to learn whether the word is listed.
const std::string* Homographs::find(std::string_view word) const {
  auto it = forms_.find(lowerWord(word));
  return it == forms_.end() ? nullptr : &it->second;
}

// --- The text --------------------------------------------------------------------------------

namespace {

// Tokens cover the text without gaps, and the passes change them in place without adding or
// removing one. That keeps the indexes held in NounAfter and Numeral valid.
struct Token {
  enum Kind { word, number, space, punct } kind;
  std::u32string text;
  std::string out;  // what is spoken; replaces text
  // Once set, `out` is spoken even when it is empty. This is how a suffix, a decimal comma or an
  // abbreviation's dot is silenced.
  bool done = false;
  // Read by opensSentence, which steps over these tokens, and over those marked `numeral`, on its
  // way back to the sentence's start.
  bool abbrev = false;   // a part of an abbreviation, its dot included
  bool numeral = false;  // a number, its suffix, or the year or century it names
};

// The first character picks the kind, and the token then grows while characters of that kind
// follow. "1-м" gives three tokens, a number, a hyphen and a word, while "из-за" stays one word.
std::vector<Token> tokenize(const std::u32string& s) {
  std::vector<Token> tokens;
  for (size_t i = 0; i < s.size();) {
    char32_t c = s[i];
    size_t j = i + 1;
    Token::Kind kind;
    if (isLetter(c)) {
      kind = Token::word;
      // A stress mark joins the word only straight after a letter, and a hyphen only with a letter
      // behind it, so a trailing hyphen becomes a sign of its own. s[j - 1] is valid because j
      // starts at i + 1.
      while (j < s.size() && (isLetter(s[j]) || (s[j] == kStressMark && isLetter(s[j - 1])) ||
                              (s[j] == U'-' && j + 1 < s.size() && isLetter(s[j + 1]))))
        ++j;
    } else if (isDigit(c)) {
      kind = Token::number;
      while (j < s.size() && isDigit(s[j])) ++j;
    } else if (c == U' ' || c == U'\t' || c == U'\u00A0' || c == U'\u202F') {
      // A newline is not taken as space. It becomes a punct token, so the rules that look at
      // neighbours can see where a line ends.
      kind = Token::space;
      while (j < s.size() && (s[j] == U' ' || s[j] == U'\t' || s[j] == U'\u00A0' || s[j] == U'\u202F')) ++j;
    } else {
      // Signs are not grouped: "..." gives three tokens, and join later drops the repeats.
      kind = Token::punct;
    }
    Token t{kind, s.substr(i, j - i), {}, false, false, false};
    tokens.push_back(std::move(t));
    i = j;
  }
  return tokens;
}

// The word in lower case without its stress marks, as the rules and lists compare it.
std::string lowerOf(const Token& t) {
  std::u32string w;
  for (char32_t c : t.text)
    if (c != kStressMark) w.push_back(lower(c));
  return encode(w);
}

// Index of the next token that is not a space (within the line), or -1.
int nextSolid(const std::vector<Token>& t, int i) {
  // A newline is a punct token and is returned like any other sign, so a search stops at the
  // line's end instead of running into the next line.
  for (int j = i + 1; j < static_cast<int>(t.size()); ++j) {
    if (t[j].kind == Token::space) continue;
    return j;
  }
  return -1;
}
// The mirror of nextSolid. It stops at a newline too, so a preposition at the end of the previous
// line is not taken for the number's own.
int prevSolid(const std::vector<Token>& t, int i) {
  for (int j = i - 1; j >= 0; --j) {
    if (t[j].kind == Token::space) continue;
    return j;
  }
  return -1;
}

bool isPunct(const Token& t, char32_t c) { return t.kind == Token::punct && t.text.size() == 1 && t.text[0] == c; }
// Meets a plain hyphen only when it stands between tokens, as in "3-5"; one between two letters is
// already part of a word.
bool isDash(const Token& t) {
  return t.kind == Token::punct && (t.text == U"-" || t.text == U"\u2013" || t.text == U"\u2014");
}

// --- Numbers in their sentence -------------------------------------------------------------------

bool isSentenceEnd(const Token& t) {
  // The end of a line counts as the end of a sentence, even without a stop.
  return t.kind == Token::punct &&
         (t.text == U"." || t.text == U"!" || t.text == U"?" || t.text == U"\n" || t.text == U"\u2026");
}

// Words that govern the genitive of a number or date after them ("в конце V века", "в возрасте
// 33 лет", "весной 1902 года").
bool governsGenitive(const std::string& w) {
  // Compared as whole lower-case forms, so another case of a listed word has to be added
  // separately. The list steers both the case of numbers and, through opensSentence, where a
  // sentence is thought to begin.
  static const std::set<std::string> kWords = {
      "начале",   "начала",   "начало",  "конце",    "конца",    "конец",     "середине", "середины",
      "середина", "половине", "половины", "половина", "течение",  "протяжении", "рубеже",  "рубежа",
      "возрасте", "возраста", "возраст",  "количестве", "количество", "числе", "весной",  "летом",
      "осенью",   "зимой",    "январе",   "событие",  "события",  "событиях",  "истории", "эпоху",
      "эпохи",    "времена",  "времени",  "достиг",   "достигло", "достигла", "достигли", "достигает",
      "достигала"};
  return kWords.count(w) > 0;
}

// Whether everything between the sentence's start and token i belongs to a date phrase
// (prepositions, numbers, abbreviations): a capital after an abbreviation's dot is then a word of
// the same sentence ("В V в. до н. э. Афины…"), not a new one.
bool opensSentence(const std::vector<Token>& t, int i) {
  static const std::set<std::string> kWords = {"в", "во", "с", "со", "до", "по", "к", "ко", "от", "после",
                                               "около", "на", "и", "между", "уже", "ещё"};
  // Walks back until a sentence end or the start of the text proves that nothing but a date phrase
  // came before; the first other word ends the walk with false. It relies on the flags of the
  // tokens to its left, so those must have been processed already.
  for (int j = i - 1; j >= 0; --j) {
    const Token& k = t[j];
    // This test has to come before isSentenceEnd: the dot of an earlier abbreviation is also a "."
    // token and would otherwise pass for the end of a sentence.
    if (k.kind == Token::space || k.abbrev || k.numeral) continue;
    if (isSentenceEnd(k)) return true;
    if (isDash(k) || isPunct(k, U',')) continue;
    if (k.kind == Token::word && (kWords.count(lowerOf(k)) || governsGenitive(lowerOf(k)))) continue;
    return false;
  }
  return true;
}

// An abbreviation's dot ends the sentence when the line ends after it, or when a capital follows
// and the sentence held more than the date phrase that starts at `phrase`.
bool dotEndsSentence(const std::vector<Token>& t, int dot, int phrase) {
  // A lower-case word, a digit or another sign after the dot means that the sentence goes on. With
  // a capital the words before `phrase` decide: in "В V в. Афины" nothing but "В" precedes, so the
  // dot is silent, while in "Это было в V в. Афины" the word "было" makes it a full stop.
  int n = nextSolid(t, dot);
  if (n < 0) return true;
  if (t[n].kind == Token::punct && t[n].text == U"\n") return true;
  if (t[n].kind == Token::word && isUpper(t[n].text[0])) return !opensSentence(t, phrase);
  return false;
}

// Case a preposition asks of a number after it; "в", "на" and "по" are decided by the caller.
std::optional<Case> caseAfter(const std::string& prep) {
  // Gives the usual case, or nullopt for a word that is not a preposition here. isPreposition is
  // built on that, so a word added to this table is also taken by readNumeral as the number's own
  // preposition and turned away by nounAt as a counted noun.
  static const std::map<std::string, Case> kCases = {
      {"до", Case::gen},     {"после", Case::gen},  {"с", Case::gen},      {"со", Case::gen},
      {"от", Case::gen},     {"около", Case::gen},  {"более", Case::gen},  {"менее", Case::gen},
      {"свыше", Case::gen},  {"из", Case::gen},     {"без", Case::gen},    {"для", Case::gen},
      {"у", Case::gen},      {"кроме", Case::gen},  {"против", Case::gen}, {"среди", Case::gen},
      {"больше", Case::gen}, {"меньше", Case::gen}, {"вокруг", Case::gen}, {"к", Case::dat},
      {"ко", Case::dat},     {"перед", Case::ins},  {"над", Case::ins},    {"под", Case::ins},
      {"между", Case::ins},  {"за", Case::acc},     {"через", Case::acc},  {"про", Case::acc},
      {"о", Case::prep},     {"об", Case::prep},    {"при", Case::prep},   {"в", Case::prep},
      {"во", Case::prep},    {"на", Case::prep},    {"по", Case::acc}};
  auto it = kCases.find(prep);
  if (it == kCases.end()) return std::nullopt;
  return it->second;
}
bool isPreposition(const std::string& w) { return caseAfter(w).has_value(); }

// Nouns that count or name years, centuries and millennia.
struct OrdinalNoun {
  Gender gender;
  Forms singular;
  Forms plural;
};
const OrdinalNoun kYear = {Gender::masc, {"год", "года", "году", "год", "годом", "году"},
                           {"годы", "годов", "годам", "годы", "годами", "годах"}};
// "века" is the singular genitive and also the plural nominative and accusative. nounAt therefore
// collects every match, and sayNumbers chooses among them.
const OrdinalNoun kCentury = {Gender::masc, {"век", "века", "веку", "век", "веком", "веке"},
                              {"века", "веков", "векам", "века", "веками", "веках"}};
const OrdinalNoun kMillennium = {
    Gender::neut,
    {"тысячелетие", "тысячелетия", "тысячелетию", "тысячелетие", "тысячелетием", "тысячелетии"},
    {"тысячелетия", "тысячелетий", "тысячелетиям", "тысячелетия", "тысячелетиями", "тысячелетиях"}};

const CountedNoun kMetre = {{"метр", "метра", "метру", "метр", "метром", "метре"},
                            {"метры", "метров", "метрам", "метры", "метрами", "метрах"}};
const CountedNoun kCentimetre = {
    {"сантиметр", "сантиметра", "сантиметру", "сантиметр", "сантиметром", "сантиметре"},
    {"сантиметры", "сантиметров", "сантиметрам", "сантиметры", "сантиметрами", "сантиметрах"}};
const CountedNoun kMillimetre = {
    {"миллиметр", "миллиметра", "миллиметру", "миллиметр", "миллиметром", "миллиметре"},
    {"миллиметры", "миллиметров", "миллиметрам", "миллиметры", "миллиметрами", "миллиметрах"}};
const CountedNoun kKilogram = {
    {"килограмм", "килограмма", "килограмму", "килограмм", "килограммом", "килограмме"},
    {"килограммы", "килограммов", "килограммам", "килограммы", "килограммами", "килограммах"}};
const CountedNoun kHectare = {{"гектар", "гектара", "гектару", "гектар", "гектаром", "гектаре"},
                              {"гектары", "гектаров", "гектарам", "гектары", "гектарами", "гектарах"}};

// What follows a number and decides how the number is said.
struct NounAfter {
  // At most one of `table` and `counted` is set. With neither, the noun is some other word, known
  // by its ending alone.
  const OrdinalNoun* table = nullptr;   // year, century, millennium, written out or abbreviated
  const CountedNoun* counted = nullptr;  // a unit or scale said from its abbreviation ("км", "тыс.")
  bool scale = false;                     // тыс., млн, млрд: a unit after it is counted by it
  bool abbreviation = false;
  bool pluralAbbreviation = false;        // "вв.", "гг."
  bool lets = false;                      // "лет", the count of years
  std::vector<std::pair<bool, Case>> forms;  // (plural, case) the written form can be
  Gender gender = Gender::masc;
  bool genderKnown = false;
  // The token range of the noun. `last` goes one further than `first` when the dot belongs to the
  // abbreviation. A negative `first` means no noun, which is what found() tests.
  int first = -1, last = -1;
  std::string word;  // lower case
  bool found() const { return first >= 0; }
  // False when no form is known, so an abbreviation is neither singular only nor plural only.
  bool only(bool plural) const {
    for (auto [p, c] : forms)
      if (p != plural) return false;
    return !forms.empty();
  }
  // The case when the written form is dative, instrumental or prepositional only; "году" is
  // dative after "к" or "по" (`prep`), else prepositional.
  std::optional<Case> obliqueCase(std::optional<Case> prep = std::nullopt) const {
    // One reading as nominative, accusative or genitive is enough to give up, since the ending
    // then settles nothing. "году" matches both dative and prepositional: the last condition keeps
    // the dative when the preposition asks for it and otherwise lets the prepositional replace it.
    std::optional<Case> out;
    for (auto [p, c] : forms) {
      if (c == Case::nom || c == Case::acc || c == Case::gen) return std::nullopt;
      if (!out || (c == Case::prep && prep != Case::dat) || (c == Case::dat && prep == Case::dat)) out = c;
    }
    return out;
  }
  bool can(bool plural, Case c) const {
    for (auto [p, k] : forms)
      if (p == plural && k == c) return true;
    return false;
  }
};

// Compares bytes. That is sound for UTF-8 as long as the suffix is made of whole characters.
bool endsWith(const std::string& w, std::string_view suffix) {
  return w.size() >= suffix.size() && w.compare(w.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The noun starting at token i, if any. `afterRoman`: "тыс." is then the millennium.
NounAfter nounAt(const std::vector<Token>& t, int i, bool afterRoman) {
  // Tries the readings from the surest to the vaguest: "лет", the written forms of year, century
  // and millennium, their dotted abbreviations, units and scales, then any lower-case word. `word`
  // is filled in even when the noun is rejected at the end, so check found() rather than the text.
  NounAfter r;
  if (i < 0 || t[i].kind != Token::word) return r;
  const std::string w = lowerOf(t[i]);
  const bool capital = isUpper(t[i].text[0]);
  r.word = w;
  const int n = static_cast<int>(t.size());
  // The dot must touch the word. Without it "в" is the preposition and not a century.
  const bool dotted = i + 1 < n && isPunct(t[i + 1], U'.');
  r.first = r.last = i;
  // "лет" is not among the forms of "год" in kYear and can only count years, so it gets a reading
  // of its own: plural genitive.
  if (w == "лет") {
    r.table = &kYear, r.lets = true, r.forms = {{true, Case::gen}};
    return r;
  }
  // The search covers both numbers and all six cases of a noun and does not stop at the first
  // match, so "году" ends up with two entries in `forms`.
  for (const OrdinalNoun* noun : {&kYear, &kCentury, &kMillennium}) {
    for (int pl = 0; pl < 2; ++pl)
      for (int c = 0; c < 6; ++c)
        if (w == (pl ? noun->plural : noun->singular)[c]) r.table = noun, r.forms.push_back({pl == 1, static_cast<Case>(c)});
    if (r.table) {
      r.gender = noun->gender, r.genderKnown = true;
      return r;
    }
  }
  if (dotted) {
    static const std::map<std::string, std::pair<const OrdinalNoun*, bool>> kAbbrev = {
        {"г", {&kYear, false}}, {"гг", {&kYear, true}}, {"в", {&kCentury, false}}, {"вв", {&kCentury, true}}};
    auto it = kAbbrev.find(w);
    if (it != kAbbrev.end() || (w == "тыс" && afterRoman)) {
      // Reached with no map entry only for "тыс." after a Roman numeral, which names a millennium;
      // after digits the same letters fall through to kCounted and mean thousands.
      r.table = it != kAbbrev.end() ? it->second.first : &kMillennium;
      r.pluralAbbreviation = it != kAbbrev.end() && it->second.second;
      r.abbreviation = true, r.last = i + 1, r.gender = r.table->gender, r.genderKnown = true;
      return r;
    }
  }
  static const std::map<std::string, std::pair<const CountedNoun*, bool>> kCounted = {
      {"тыс", {&kThousand, true}}, {"млн", {&kMillion, true}}, {"млрд", {&kBillion, true}},
      {"км", {&kKilometre, false}}, {"м", {&kMetre, false}},   {"см", {&kCentimetre, false}},
      {"мм", {&kMillimetre, false}}, {"кг", {&kKilogram, false}}, {"га", {&kHectare, false}}};
  // Works with or without a dot. A capital rules the reading out, so "М" after a number is not
  // taken for metres.
  if (auto it = kCounted.find(w); it != kCounted.end() && !capital) {
    r.counted = it->second.first, r.scale = it->second.second, r.abbreviation = true;
    r.gender = r.counted == &kThousand ? Gender::fem : Gender::masc, r.genderKnown = true;
    // "тыс." takes its dot; a unit's dot is the sentence's.
    if (dotted && w == "тыс") r.last = i + 1;
    // A dot after these two is ambiguous. It joins the abbreviation when the sentence goes on;
    // otherwise it stays a token of its own and is spoken as the full stop.
    if (dotted && (w == "млн" || w == "млрд") && !dotEndsSentence(t, i + 1, i)) r.last = i + 1;
    return r;
  }
  // A capitalised word, a preposition or a conjunction after a number is not what it counts.
  // Clearing `first` makes found() false.
  if (capital || isPreposition(w) || w == "и" || w == "или") {
    r.first = r.last = -1;
    return r;
  }
  // Any other word: the plural endings that tell the case ("на 12 табличках").
  if (endsWith(w, "ах") || endsWith(w, "ях")) r.forms = {{true, Case::prep}};
  else if (endsWith(w, "ами") || endsWith(w, "ями") || endsWith(w, "ьми")) r.forms = {{true, Case::ins}};
  else if (endsWith(w, "ам") || endsWith(w, "ям")) r.forms = {{true, Case::dat}};
  return r;
}

enum class Count { one, few, many };
// The same split by last digits as in countedForm: 21 is one, 11 is many, 23 is few, 13 is many.
Count countOf(long n) {
  long last = n % 10, last2 = n % 100;
  if (last == 1 && last2 != 11) return Count::one;
  if (last >= 2 && last <= 4 && (last2 < 12 || last2 > 14)) return Count::few;
  return Count::many;
}

// The gender of a noun written after a count, from its ending: "две таблички", "одна табличка",
// "два города", "одно поле". Nullopt when the ending does not tell.
std::optional<Gender> genderOf(const std::string& w, Count count, Case c) {
  auto ends = [&](std::string_view s) { return endsWith(w, s); };
  if (c == Case::nom || c == Case::acc) {
    // After 2, 3 or 4 the noun is a singular genitive, where "ы" or "и" marks a feminine and "а"
    // or "я" a masculine or neuter. Those two may share an answer because both take "два".
    if (count == Count::few) {
      if (ends("ы") || ends("и")) return Gender::fem;
      if (ends("а") || ends("я")) return Gender::masc;
      return std::nullopt;
    }
    // With one, the noun stands in the nominative or accusative singular, so "у" and "ю" are
    // feminine accusatives ("одну табличку"). A final "ь" fits either gender and gives no answer;
    // a consonant means masculine.
    if (count == Count::one) {
      if (ends("а") || ends("я") || ends("у") || ends("ю")) return Gender::fem;
      if (ends("о") || ends("е") || ends("ё")) return Gender::neut;
      if (ends("ь")) return std::nullopt;
      return Gender::masc;
    }
    return Gender::masc;  // the same words for every gender
  }
  // Outside the nominative and accusative only "один" still shows gender, and its neuter forms
  // equal the masculine ones. The endings below therefore need to tell feminine from the rest.
  if (count != Count::one) return Gender::masc;
  if (c == Case::gen) {
    if (ends("ы") || ends("и")) return Gender::fem;
    if (ends("а") || ends("я")) return Gender::masc;
  } else if (c == Case::dat) {
    if (ends("у") || ends("ю")) return Gender::masc;
    if (ends("е") || ends("и")) return Gender::fem;
  } else if (c == Case::ins) {
    if (ends("ой") || ends("ей") || ends("ью")) return Gender::fem;
    if (ends("ом") || ends("ем") || ends("ём")) return Gender::masc;
  }
  // Reached for the prepositional, where "городе" and "табличке" end alike, and for endings that
  // the branches above do not list.
  return std::nullopt;
}

// Plural ordinal, "пятые", "первых" (a range of rulers or "60-е годы").
std::string ordinalPlural(long n, Case c) {
  // Cuts the ending off the masculine instrumental, since every hard ordinal ends there in "ым",
  // whereas the nominative has "ый" or "ой". 3 gives "третьим", which loses "ьим" and takes "ьих"
  // for "третьих"; 60 gives "шестидесятым" and then "шестидесятых". The lengths are in bytes, as
  // erase needs them.
  std::string masc = ordinal(n, Case::nom);  // to find the stem's softness
  bool soft = endsWith(masc, "ий");
  static const Forms hard = {"ые", "ых", "ым", "ые", "ыми", "ых"};
  static const Forms softForms = {"ьи", "ьих", "ьим", "ьи", "ьими", "ьих"};
  std::string base = ordinal(n, Case::ins);  // "...ым" / "...ьим"
  base.erase(base.size() - (soft ? std::string("ьим").size() : std::string("ым").size()));
  return base + (soft ? softForms : hard)[idx(c)];
}

// Feminine names a ruler's numeral follows ("Клеопатра VII"); every other name is taken as masculine.
bool isFeminineName(const std::string& name) {
  static const char* const kStems[] = {"клеопатр", "арсино",  "береник", "хатшепсут", "нефертити",
                                       "елизавет", "екатерин", "мари",    "анн",       "ольг",
                                       "зенобии",  "зенобия",  "ирин",    "феодор"};
  // A name matches when it begins with a stem. "феодор" is shared with a man's name, so it counts
  // as feminine only with one of the endings а, ы, е, у or ой.
  for (const char* stem : kStems)
    if (name.rfind(stem, 0) == 0) return !(std::string(stem) == "феодор" && !endsWith(name, "а") &&
                                           !endsWith(name, "ы") && !endsWith(name, "е") && !endsWith(name, "у") &&
                                           !endsWith(name, "ой"));
  return false;
}

struct NameForm {
  Case c;
  Gender g;
  bool plural;
};
// The case, gender and number of a ruler's name, read from its ending.
NameForm nameForm(const std::string& name) {
  // The order of the tests matters. Plural endings come first, and feminine names come before the
  // masculine rules because "а" means nominative for a woman but genitive for a man: "Клеопатра
  // VII" gives "седьмая", "Птолемея VI" gives "шестого". An ending that matches nothing counts as
  // nominative.
  auto ends = [&](std::string_view s) { return endsWith(name, s); };
  if (ends("ами") || ends("ями")) return {Case::ins, Gender::masc, true};
  if (ends("ах") || ends("ях")) return {Case::prep, Gender::masc, true};
  if (ends("ов") || ends("ев")) return {Case::gen, Gender::masc, true};
  if (isFeminineName(name)) {
    if (ends("ой") || ends("ей")) return {Case::ins, Gender::fem, false};
    if (ends("ы") || ends("и")) return {Case::gen, Gender::fem, false};
    // The feminine dative ends in "е" too; the ordinal is the same in both cases, "ой", so the
    // choice cannot be heard.
    if (ends("е")) return {Case::prep, Gender::fem, false};
    if (ends("у") || ends("ю")) return {Case::acc, Gender::fem, false};
    return {Case::nom, Gender::fem, false};
  }
  if (ends("ом") || ends("ем") || ends("ём")) return {Case::ins, Gender::masc, false};
  if (ends("а") || ends("я")) return {Case::gen, Gender::masc, false};
  if (ends("у") || ends("ю")) return {Case::dat, Gender::masc, false};
  if (ends("е") || ends("ии")) return {Case::prep, Gender::masc, false};
  return {Case::nom, Gender::masc, false};
}

// One number of a group, with what was written right after it.
struct Numeral {
  // The spoken words go to `token`, and the tokens after it up to `last` are silenced.
  int token = -1, last = -1;  // its tokens (a decimal or "1-м" spans several)
  long value = 0;
  // Kept as text because leading zeros matter: "07" is hundredths and "7" is tenths.
  std::string fraction;       // digits after a decimal comma
  std::string suffix;         // "м" of "1-м"
  std::string prep;           // its own preposition, lower case
  // Stays -1 without a preposition, and also for the second number of a dash range, which borrows
  // the text of the first one's preposition but not its place.
  int prepToken = -1;
};

// "2,5" -> "два с половиной", "1,5" -> "полтора", "6,7" -> "шесть целых семь десятых".
std::string decimalWords(const Numeral& n, Case c, Gender g) {
  // A fraction of exactly "5" is said as a half. 1,5 has its own word, "полтора", "полторы" or
  // "полутора"; with other whole parts the number keeps its case and gender before "с половиной".
  const bool direct = c == Case::nom || c == Case::acc;
  if (n.fraction == "5") {
    if (n.value == 1) return direct ? (g == Gender::fem ? "полторы" : "полтора") : "полутора";
    return cardinal(n.value, c, g) + " с половиной";
  }
  if (n.fraction.size() > 3) throw BadInput("cannot say the fraction " + std::to_string(n.value) + "," + n.fraction + ": write it in words");
  // Whole and fractional parts are feminine ordinals' nouns: "одна целая", "две целых", "пять десятых".
  auto part = [&](long count, const char* stem) {
    // One whole or one tenth takes the feminine singular ending ("одна целая"), any other count
    // the plural one ("шесть целых"). In the nominative and accusative that plural is the genitive
    // "ых".
    static const Forms one = {"ая", "ой", "ой", "ую", "ой", "ой"};
    static const Forms many = {"ых", "ых", "ым", "ых", "ыми", "ых"};
    return cardinal(count, c, Gender::fem) + " " + stem + (countOf(count) == Count::one ? one : many)[idx(c)];
  };
  static const char* const kStems[] = {"десят", "сот", "тысячн"};
  // The number of digits picks the denominator, and its value is the count. 6,07 has two digits
  // worth 7, which gives "шесть целых семь сотых".
  return part(n.value, "цел") + " " + part(std::stol(n.fraction), kStems[n.fraction.size() - 1]);
}

void sayNumbers(std::vector<Token>& t) {
  // For each unspoken number this gathers a group (one number, or the two or more of a range),
  // looks left for a preposition, a governing word or a name, looks right for a noun, and then
  // takes the first branch that fits. The branches fill `words`; the loop at the bottom writes
  // them into the tokens. Where case or gender stays unknown and would be heard, it throws and
  // asks for the words to be written out.
  const int n = static_cast<int>(t.size());
  // These three helpers accept an index out of range, such as the -1 of nextSolid, and answer 0,
  // false or an empty string. The rules below can then chain lookups without checking every index.
  auto romanAt = [&](int k) { return k >= 0 && k < n && t[k].kind == Token::word ? romanValue(encode(t[k].text)) : 0; };
  auto isNumberAt = [&](int k, bool roman) { return k >= 0 && k < n && (roman ? romanAt(k) > 0 : t[k].kind == Token::number); };
  auto wordAt = [&](int k) { return k >= 0 && k < n && t[k].kind == Token::word ? lowerOf(t[k]) : std::string(); };

  // Reads the number at k with its decimal part or ordinal suffix.
  auto readNumeral = [&](int k, bool roman) {
    Numeral m;
    m.token = m.last = k;
    if (roman) {
      m.value = romanAt(k);
    } else {
      // Twelve digits is the most that cardinal can say, and the limit also bounds the value
      // handed to std::stol.
      if (t[k].text.size() > 12) throw BadInput("number too long: " + encode(t[k].text));
      m.value = std::stol(encode(t[k].text));
      // Digits grouped by a no-break space: "30 000".
      while (m.last + 2 < n && (t[m.last + 1].text == U"\u00A0" || t[m.last + 1].text == U"\u202F") &&
             t[m.last + 2].kind == Token::number && t[m.last + 2].text.size() == 3 && m.value < 1000000000) {
        // 30 and "000" make 30 * 1000 + 0 = 30000. The test that the value is below 1000000000
        // keeps the result within twelve digits. An ordinary space does not join groups, so "30
        // 000" written with one is two numbers.
        m.value = m.value * 1000 + std::stol(encode(t[m.last + 2].text));
        m.last += 2;
      }
      // The comma must touch the digits on both sides. In "2, 5" a space token comes between, and
      // the two stay separate numbers.
      if (m.last + 2 < n && isPunct(t[m.last + 1], U',') && t[m.last + 2].kind == Token::number) {
        m.fraction = encode(t[m.last + 2].text);
        m.last += 2;
      } else if (m.last + 2 < n && isPunct(t[m.last + 1], U'-') && t[m.last + 2].kind == Token::word) {
        static const std::set<std::string> kSuffixes = {"й", "ый", "ой", "ий", "я", "ая", "ю", "ую", "е", "ое",
                                                        "ее", "го", "ого", "му", "ому", "м", "ом", "ым", "х", "ых",
                                                        "ми", "ыми"};
        std::string s = lowerOf(t[m.last + 2]);
        // A suffix outside the list leaves `last` alone, so the hyphen and the word remain tokens
        // of their own.
        if (kSuffixes.count(s)) m.suffix = s, m.last += 2;
      }
    }
    int before = prevSolid(t, k);
    std::string w = wordAt(before);
    if (isPreposition(w) || w == "по") m.prep = w, m.prepToken = before;
    return m;
  };

  for (int i = 0; i < n; ++i) {
    if (t[i].done) continue;
    // Both ends of a range must be written the same way; isNumberAt uses this flag to look for
    // Roman numerals or for digits.
    const bool roman = romanAt(i) > 0;
    if (t[i].kind != Token::number && !roman) continue;
    std::vector<Numeral> group{readNumeral(i, roman)};
    bool dashRange = false;
    // A range: "V–IV", "73–71", or "с 509 по 27", "от 3 до 5".
    for (;;) {
      int next = nextSolid(t, group.back().last);
      // More numbers may follow through further dashes, but a number with a suffix, such as "1-й",
      // does not open a range.
      if (next >= 0 && isDash(t[next]) && isNumberAt(nextSolid(t, next), roman) && group.back().suffix.empty()) {
        int k = nextSolid(t, next);
        Numeral m = readNumeral(k, roman);
        // The token before this number is the dash, so readNumeral finds no preposition. Copying
        // it puts both halves of "в V–IV вв." into the prepositional.
        m.prep = group.back().prep, m.prepToken = -1;
        t[next].out = ",", t[next].done = true;  // "пятом, четвёртом веках": a short pause
        group.push_back(m);
        dashRange = true;
        continue;
      }
      std::string w = wordAt(next);
      // Joins "с 509 по 27" into a pair. The first number must have a preposition of its own other
      // than "по" and "до", and the second keeps the one it was read with, so the two can end up
      // in different cases.
      if ((w == "по" || w == "до") && isNumberAt(nextSolid(t, next), roman) && group.size() == 1 &&
          !group[0].prep.empty() && group[0].prep != "по" && group[0].prep != "до") {
        group.push_back(readNumeral(nextSolid(t, next), roman));
        continue;
      }
      break;
    }
    const Numeral& lastNum = group.back();
    // The token before the whole phrase, its preposition included. Used to spot a ruler's name and
    // the start of a sentence.
    const int beforeFirst = group[0].prepToken >= 0 ? prevSolid(t, group[0].prepToken) : prevSolid(t, group[0].token);
    // With a preposition present this stays empty, so the preposition decides the case and the
    // word before it has no say.
    const std::string governing = wordAt(group[0].prepToken >= 0 ? -1 : beforeFirst);
    NounAfter noun = nounAt(t, nextSolid(t, lastNum.last), roman);
    // An era after the date ("до н. э.", "н. э.") makes "год" a date.
    bool era = false;
    {
      // Looks past the noun if there is one and steps over "до", so "до н. э.", "н. э." and "нашей
      // эры" all set the flag.
      int k = noun.found() ? nextSolid(t, noun.last) : nextSolid(t, lastNum.last);
      std::string w = wordAt(k);
      if (w == "до") w = wordAt(nextSolid(t, k));
      era = w == "н" || w == "нашей";
    }
    const bool range = group.size() > 1;
    // The case asked for by the number's own preposition, or nullopt without one. "по" depends on
    // what is said: an ordinal or a count such as 2 takes the accusative ("по два"), a count
    // ending in one takes the dative ("по одному").
    auto ownCase = [&](const Numeral& m, bool ordinalWord) -> std::optional<Case> {
      if (m.prep.empty()) return std::nullopt;
      if (m.prep == "по") return ordinalWord || countOf(m.value) != Count::one ? Case::acc : Case::dat;
      return caseAfter(m.prep);
    };
    // After a sentence end, or after a sign other than a dash, nothing governs the number, so an
    // abbreviated noun may be taken as nominative.
    const bool afterSentenceStart = beforeFirst < 0 || isSentenceEnd(t[beforeFirst]) ||
                                    (t[beforeFirst].kind == Token::punct && !isDash(t[beforeFirst]));

    std::vector<std::string> words(group.size());
    Case nounCase = Case::nom;
    bool nounPlural = false;

    // --- A ruler's numeral, or a Roman numeral that counts ("Законы XII таблиц").
    const bool nameBefore = roman && beforeFirst >= 0 && t[beforeFirst].kind == Token::word &&
                            isUpper(t[beforeFirst].text[0]) && romanAt(beforeFirst) == 0 && group[0].prep.empty();
    // A following word that looks like a genitive plural, or whose plural ending nounAt could
    // read, means the numeral counts. This is tested before the name rule because "Законы" in
    // "Законы XII таблиц" is capitalised too and would pass for a ruler's name.
    const bool countedByRoman = roman && !noun.table && noun.found() && !noun.abbreviation &&
                                (endsWith(noun.word, "иц") || endsWith(noun.word, "ов") || endsWith(noun.word, "ев") ||
                                 endsWith(noun.word, "ей") || !noun.forms.empty());
    if (countedByRoman) {
      Case c = noun.forms.empty() ? Case::gen : noun.forms[0].second;
      for (size_t k = 0; k < group.size(); ++k) words[k] = cardinal(group[k].value, c);
    } else if (roman && !noun.table && nameBefore) {
      // The ordinal agrees with the name in case, gender and number, all read from the name's
      // ending.
      NameForm f = nameForm(lowerOf(t[beforeFirst]));
      for (size_t k = 0; k < group.size(); ++k)
        words[k] = f.plural ? ordinalPlural(group[k].value, f.c) : ordinal(group[k].value, f.c, f.g);
    } else if (roman && !noun.table) {
      // A lone "I" that opens the whole text is said as "один". Other Roman numerals without a
      // known noun or name become masculine ordinals in the case of their preposition, nominative
      // without one: "после V" gives "после пятого".
      if (group.size() == 1 && group[0].value == 1 && t[i].text == U"I" && beforeFirst < 0) {
        words[0] = "один";
      } else {
        for (size_t k = 0; k < group.size(); ++k) {
          Case c = ownCase(group[k], true).value_or(Case::nom);
          words[k] = ordinal(group[k].value, c);
        }
      }
    } else if (noun.table) {
      // --- Years, centuries, millennia: an ordinal names one, a cardinal counts them.
      const Count count = countOf(lastNum.value);
      // A Roman numeral, a suffix or an abbreviated noun settles it as an ordinal. A full noun
      // after plain digits needs the tests below.
      bool ordinalNoun = roman || !lastNum.suffix.empty() || noun.abbreviation;
      // True where the phrase would stand in the nominative or accusative. There "3 года" is a
      // count, as the genitive "года" comes from the number; after "до" or "в конце" the same
      // words name a year.
      const bool directContext = (group[0].prep.empty() && !governsGenitive(governing)) || group[0].prep == "за" ||
                                 group[0].prep == "через" || group[0].prep == "на" || group[0].prep == "в" ||
                                 group[0].prep == "во" || group[0].prep == "про";
      if (!ordinalNoun && !noun.lets) {
        if (noun.only(true) && !range) {
          ordinalNoun = false;  // "более 2 веков"
        } else if (noun.can(false, Case::nom) && !range) {
          // "21 год" is a count, said "двадцать один год", while "1921 год" or a year with an era
          // after it is a date. "5 год" is a date as well, because a count of five would need
          // "лет".
          ordinalNoun = !(noun.table == &kYear && count == Count::one && lastNum.value < 1000 && !era);
        } else if (noun.can(false, Case::gen) && !range) {
          // "3 года", "2 века": a count; "до 1902 года", "в конце 2 века": a date.
          ordinalNoun = !(count == Count::few && directContext && !(noun.table == &kYear && lastNum.value >= 1000));
        } else {
          // Left for ranges and for singular forms such as "году", which a count in digits does
          // not take.
          ordinalNoun = true;
        }
      }
      if (ordinalNoun) {
        // The case: the written noun's own, else the preposition's, else a governing noun's.
        std::optional<Case> c;
        // This value stands for an abbreviation: a dash range or a doubled "вв." makes the noun
        // plural. For a written noun it is worked out again below.
        bool plural = dashRange || noun.pluralAbbreviation;
        if (!noun.abbreviation) {
          auto pc = ownCase(lastNum, true);
          // Affects just the reading of "году". When the noun does not settle the case, ownCase is
          // asked again and gives the accusative, as in "по 27 год".
          if (lastNum.prep == "по") pc = Case::dat;  // "по 1879 году"
          // "в 1902 году" ends here with the prepositional and gives "втором". The genitive "до
          // 1902 года" takes the next branch, but a range like "V–IV века" skips it, since "века"
          // can then be a plural nominative.
          if (auto o = noun.obliqueCase(pc)) {
            c = o;
          } else if (noun.can(false, Case::gen) && (!range || !noun.can(true, Case::nom))) {
            c = Case::gen;
          } else {
            c = ownCase(lastNum, true);
            if (!c) c = Case::nom;
          }
          // "в 241 год": the written noun's form wins over the preposition's usual case.
          if (!noun.can(false, *c) && !noun.can(true, *c))
            c = noun.can(false, Case::acc) || noun.can(true, Case::acc) ? Case::acc : noun.forms[0].second;
          // "V–IV века" is nominative in a dash range and so plural. The next line turns the
          // choice round when the written form exists in the other number alone. For a written
          // noun the flag matters only to the choice of a plural ordinal below.
          plural = noun.only(true) || (dashRange && !noun.can(false, *c)) || (dashRange && c != Case::gen);
          if (!noun.can(plural, *c) && noun.can(!plural, *c)) plural = !plural;
        } else {
          // An abbreviation shows no ending, so the context has to supply the case: the
          // preposition first, then a suffix, a governing word, and the start of a sentence. "в V
          // в." becomes "в пятом веке". Without a clue the text is refused rather than guessed at.
          c = ownCase(lastNum, true);
          if (!c && !lastNum.suffix.empty()) c = Case::nom;
          if (!c) {
            if (governsGenitive(governing)) c = Case::gen;
            else if (afterSentenceStart) c = Case::nom;
            else
              throw BadInput("cannot tell the case of \"" + encode(t[lastNum.token].text) + " " + noun.word +
                             ".\" here: write the word out (" + noun.table->singular[0] + ", " +
                             noun.table->singular[1] + ", " + noun.table->singular[5] + ")");
          }
        }
        nounCase = *c, nounPlural = plural;
        for (size_t k = 0; k < group.size(); ++k) {
          Case own = nounCase;
          // In a dash range both numbers share the noun's case. In "с 509 по 27 год" the first
          // follows its own "с": "пятьсот девятого", then "двадцать седьмой" to agree with "год".
          if (k + 1 < group.size() && !dashRange) own = ownCase(group[k], true).value_or(nounCase);
          // "в 60-х годах": a decade's suffix says the ordinal is plural.
          const std::string& sfx = group[k].suffix;
          const bool pluralOrdinal = nounPlural && (sfx == "х" || sfx == "ых" || sfx == "е" || sfx == "ые" ||
                                                    sfx == "м" || sfx == "ым" || sfx == "ми" || sfx == "ыми");
          words[k] = pluralOrdinal ? ordinalPlural(group[k].value, own) : ordinal(group[k].value, own, noun.table->gender);
        }
      } else {
        // A count of years or centuries. The noun's ending decides first, then the preposition,
        // then a governing word; a preposition that gives the prepositional is turned into the
        // accusative, so "в 3 года" keeps "три".
        Case c = Case::nom;
        if (auto o = noun.obliqueCase()) c = *o;
        else if (auto pc = ownCase(lastNum, false)) c = *pc == Case::prep ? Case::acc : *pc;
        else if (governsGenitive(governing)) c = Case::gen;
        // In the nominative, 33 would need "года". A written "лет" after such a number shows that
        // the phrase is genitive: "тридцати трёх лет".
        if ((c == Case::nom || c == Case::acc) && noun.only(true) && count != Count::many) c = Case::gen;  // "33 лет"
        for (size_t k = 0; k < group.size(); ++k) {
          Case own = c;
          if (k + 1 < group.size() && !dashRange) own = ownCase(group[k], false).value_or(c);
          words[k] = group[k].fraction.empty() ? cardinal(group[k].value, own, noun.table->gender)
                                               : decimalWords(group[k], own, noun.table->gender);
        }
      }
      // A written noun keeps its own text and goes through sayNames later. The flag is there for
      // opensSentence.
      if (!noun.abbreviation) t[noun.first].numeral = true;
      if (noun.abbreviation) {
        // The full noun replaces the letters in the case and number chosen above, so "в V–IV вв."
        // ends in "веках".
        t[noun.first].out = (nounPlural ? noun.table->plural : noun.table->singular)[idx(nounCase)];
        t[noun.first].done = true, t[noun.first].abbrev = true;
        if (noun.last != noun.first) {
          t[noun.last].abbrev = true, t[noun.last].done = true;
          // The phrase begins at the preposition if there is one, so that the words before it
          // decide whether a capital opens a new sentence.
          t[noun.last].out = dotEndsSentence(t, noun.last, group[0].prepToken >= 0 ? group[0].prepToken : group[0].token) ? "." : "";
        }
      }
    } else if (!lastNum.suffix.empty()) {
      // --- "1-й", "2-го", "60-х" before a word the rules do not know: the suffix tells.
      const std::string& s = lastNum.suffix;
      auto pc = ownCase(lastNum, true);
      // "60-х" and "60-ми" are plural by themselves. "е" may be neuter or plural, so it counts as
      // plural only before a noun in "ы".
      bool plural = s == "х" || s == "ых" || s == "ми" || s == "ыми" || (s == "е" && noun.found() && endsWith(noun.word, "ы"));
      Gender g = Gender::masc;
      Case c = Case::nom;
      if (s == "я" || s == "ая") g = Gender::fem, c = Case::nom;
      else if (s == "ю" || s == "ую") g = Gender::fem, c = Case::acc;
      else if (s == "е" || s == "ое" || s == "ее") g = Gender::neut, c = Case::nom;
      else if (s == "го" || s == "ого") c = Case::gen;
      else if (s == "му" || s == "ому") c = Case::dat;
      else if (s == "й" || s == "ый" || s == "ой" || s == "ий") {
        // After a preposition "2-й" is feminine, as in "после 2-й войны". A feminine accusative
        // would be written "ю", so an accusative from the table is replaced; the prepositional
        // stands in because the remaining feminine cases all share the ending "ой".
        if (pc) g = Gender::fem, c = *pc == Case::acc ? Case::prep : *pc;
      } else if (s == "м" || s == "ом" || s == "ым") {
        // "м" has three readings: a dative plural after "к" or "по" ("к 60-м"), a prepositional
        // singular after "в" ("в 1-м", "первом"), and otherwise an instrumental ("первым").
        if (pc == Case::dat || (pc == Case::acc && lastNum.prep == "по")) plural = true, c = Case::dat;
        else if (pc == Case::prep) c = Case::prep;
        else c = Case::ins;
      } else if (s == "х" || s == "ых") {
        c = pc == Case::prep ? Case::prep : Case::gen;
      } else if (s == "ми" || s == "ыми") {
        c = Case::ins;
      }
      for (size_t k = 0; k < group.size(); ++k) words[k] = plural ? ordinalPlural(group[k].value, c) : ordinal(group[k].value, c, g);
    } else {
      // --- A count of anything else: the case from the noun's ending, the preposition or a
      // governing noun; the gender of "один", "два" from the noun.
      Case c = Case::nom;
      const Count count = countOf(lastNum.value);
      // The noun's ending is the strongest evidence: "табличках" makes 12 "двенадцати" whatever
      // stands before it.
      if (auto o = noun.obliqueCase()) {
        c = *o;
      } else if (auto pc = ownCase(lastNum, false)) {
        c = *pc;
        // After "в", "на" a count is accusative ("на 2 года"), unless one thing is named in the
        // prepositional ("в 1 городе"), whose gender the ending cannot tell.
        const bool named = count == Count::one && (endsWith(noun.word, "е") || endsWith(noun.word, "и"));
        if (c == Case::prep && (lastNum.prep == "в" || lastNum.prep == "во" || lastNum.prep == "на") && !named)
          c = Case::acc;
      } else if (governsGenitive(governing)) {
        c = Case::gen;
      }
      Gender g = noun.genderKnown ? noun.gender : Gender::masc;
      // A many count sounds the same in every gender, so the ending is not consulted unless there
      // is a fraction. The noun after a fraction is a singular genitive, as after two, so genderOf
      // is asked with Count::few: "2,5 таблицы" gives "две с половиной".
      if (!noun.genderKnown && noun.found() && (count != Count::many || !lastNum.fraction.empty())) {
        auto guessed = genderOf(noun.word, lastNum.fraction.empty() ? count : Count::few, c);
        // Throws just where a wrong guess could be heard: with one in any case, and with two to
        // four in the nominative or accusative. Elsewhere the masculine default stands.
        if (!guessed && (count == Count::one || (count == Count::few && (c == Case::nom || c == Case::acc))))
          throw BadInput("cannot tell the gender of \"" + noun.word + "\" after " + std::to_string(lastNum.value) +
                         ": write the number in words");
        if (guessed) g = *guessed;
      }
      for (size_t k = 0; k < group.size(); ++k) {
        Case own = c;
        if (k + 1 < group.size() && !dashRange) own = ownCase(group[k], false).value_or(c);
        words[k] = group[k].fraction.empty() ? cardinal(group[k].value, own, g) : decimalWords(group[k], own, g);
      }
      if (noun.counted) {
        // The abbreviation said in the count's form; after a fraction, "два с половиной миллиона".
        std::string spoken;
        // A fraction governs the singular genitive: "2,5 млн" gives "миллиона", "6,7 км" gives
        // "километра". With a half in another case the noun follows the number in the plural, so
        // "до 2,5 млн" ends in "миллионов".
        if (!lastNum.fraction.empty())
          spoken = (c == Case::nom || c == Case::acc || lastNum.fraction != "5") ? noun.counted->singular[idx(Case::gen)]
                                                                                  : noun.counted->plural[idx(c)];
        else
          spoken = countedForm(lastNum.value, c, *noun.counted);
        t[noun.first].out = spoken, t[noun.first].done = true, t[noun.first].abbrev = true;
        if (noun.last != noun.first) {
          t[noun.last].abbrev = true, t[noun.last].done = true;
          t[noun.last].out = dotEndsSentence(t, noun.last, i) ? "." : "";
        }
        // A unit after a scale is counted by the scale: "6 тыс. км" -> "шесть тысяч километров".
        if (noun.scale) {
          NounAfter unit = nounAt(t, nextSolid(t, noun.last), false);
          if (unit.counted && !unit.scale) {
            std::string form = c == Case::nom || c == Case::acc ? unit.counted->plural[idx(Case::gen)] : unit.counted->plural[idx(c)];
            t[unit.first].out = form, t[unit.first].done = true, t[unit.first].abbrev = true;
          }
        }
      }
    }
    // The words replace the first token of each number, and the tokens up to `last` fall silent,
    // so the comma of "2,5" or the suffix of "1-м" is not read as well. Setting `done` also makes
    // the outer loop skip the later numbers of a range.
    for (size_t k = 0; k < group.size(); ++k) {
      const Numeral& m = group[k];
      t[m.token].out = words[k];
      t[m.token].done = true, t[m.token].numeral = true;
      for (int j = m.token + 1; j <= m.last; ++j) t[j].out = "", t[j].done = true, t[j].numeral = true;
    }
  }
}

// Abbreviations of two dotted letters ("н. э.", "т. е.") and single dotted words.
void sayAbbreviations(std::vector<Token>& t) {
  struct Pair {
    const char* first;
    const char* second;
    const char* spoken;
  };
  static const Pair kPairs[] = {{"н", "э", "нашей эры"},   {"т", "е", "то есть"},
                                {"т", "д", "так далее"},   {"т", "п", "тому подобное"},
                                {"н", "в", "нашего века"}};
  // These readings hold for what sayNumbers left over: "см" after a number is already centimetres
  // there, and here it is "смотри".
  static const std::map<std::string, std::string> kSingle = {
      {"др", "другие"}, {"ок", "около"}, {"см", "смотри"}, {"им", "имени"}, {"тыс", "тысяч"}};
  const int n = static_cast<int>(t.size());
  for (int i = 0; i < n; ++i) {
    if (t[i].done || t[i].kind != Token::word) continue;
    std::string w = lowerOf(t[i]);
    // The dot must touch the letters, so "др" without one is left as a plain word. The second half
    // of a pair may follow after a space.
    int dot1 = i + 1 < n && isPunct(t[i + 1], U'.') ? i + 1 : -1;
    if (dot1 < 0) continue;
    int second = nextSolid(t, dot1);
    bool matched = false;
    if (second >= 0 && t[second].kind == Token::word && second + 1 < n && isPunct(t[second + 1], U'.')) {
      std::string w2 = lowerOf(t[second]);
      for (const auto& p : kPairs) {
        if (w == p.first && w2 == p.second) {
          // The first token carries the whole phrase and the rest, spaces included, fall silent,
          // except that the last dot may still be spoken.
          t[i].out = p.spoken;
          for (int k = i + 1; k < second + 1; ++k) t[k].out = "", t[k].done = true;
          t[second].out = "";
          t[second].done = true;
          // In "В V в. до н. э. Афины" the walk back from "н" meets "до", the tokens flagged by
          // sayNumbers and "В", and then the start of the text, so the dot is dropped. Without
          // those flags the dot of "в." would be taken for a sentence end.
          t[second + 1].out = dotEndsSentence(t, second + 1, i) ? "." : "";
          t[second + 1].done = true;
          t[i].done = true;
          for (int k = i; k <= second + 1; ++k) t[k].abbrev = true;
          matched = true;
          break;
        }
      }
    }
    if (matched) continue;
    // Single words are tried only after the pairs have failed.
    auto it = kSingle.find(w);
    if (it != kSingle.end()) {
      t[i].out = it->second;
      t[i].done = true;
      t[dot1].out = dotEndsSentence(t, dot1, i) ? "." : "";
      t[dot1].done = true;
      t[i].abbrev = t[dot1].abbrev = true;
    }
  }
}

// A Roman numeral typed with Cyrillic look-alikes ("Х век", "ХIV") would be read as letters.
// "С" and "М" alone are words ("С 509 года"), so only forms no Russian word takes are refused.
void refuseCyrillicNumerals(const std::vector<Token>& t) {
  static const std::u32string kLatin = U"IVXLCDM", kCyrillic = U"\u0425\u0406\u0421\u041C";  // Х І С М
  for (const Token& tok : t) {
    if (tok.kind != Token::word) continue;
    bool cyrillic = false, onlyNumeral = true, strong = false;
    for (char32_t c : tok.text) {
      if (kCyrillic.find(c) != std::u32string::npos) {
        cyrillic = true;
        // Х and І are enough to refuse a word even when alone. С and М count only in a word of two
        // or more numeral letters.
        strong = strong || c == U'\u0425' || c == U'\u0406';
      } else if (kLatin.find(c) == std::u32string::npos) {
        onlyNumeral = false;
      }
    }
    if (cyrillic && onlyNumeral && (strong || tok.text.size() > 1))
      throw BadInput("\"" + encode(tok.text) + "\" is typed with Cyrillic letters: write the Roman numeral in Latin " +
                     "capitals (X, V, I)");
  }
}

// A hyphenated word whose parts share one stress: a particle ("какое-нибудь", "кое-где"), an
// adverb with "по-" ("по-гречески") or a compound preposition ("из-за"). The synthesiser's
// dictionary holds such words whole; other hyphenated words ("палка-копалка") are said as words
// of their own, each with its own stress.
bool saidWhole(const std::vector<std::u32string>& parts) {
  static const std::vector<std::u32string> kSuffixes = {U"то", U"либо", U"нибудь", U"ка", U"таки", U"де"};
  static const std::vector<std::u32string> kPrefixes = {U"кое", U"кой", U"по", U"во", U"из"};
  // A word without a hyphen is trivially whole, so sayNames handles it on the same path.
  if (parts.size() < 2) return true;
  auto lowered = [](std::u32string w) {
    std::u32string out;
    for (char32_t c : w)
      if (c != kStressMark) out.push_back(lower(c));
    return out;
  };
  // One match is enough, either the last part against the suffixes or the first against the
  // prefixes. Stress marks are removed for the comparison but stay in the word.
  for (const auto& suffix : kSuffixes)
    if (lowered(parts.back()) == suffix) return true;
  for (const auto& prefix : kPrefixes)
    if (lowered(parts.front()) == prefix) return true;
  return false;
}

// Words with a stress mark keep it as the synthesiser's own; the others take their listed form.
void sayNames(std::vector<Token>& t, const Lexicon& lexicon) {
  // Has to be the last pass over the tokens, because it marks every remaining word as done.
  for (auto& tok : t) {
    if (tok.done || tok.kind != Token::word) continue;
    std::vector<std::u32string> parts;
    for (size_t start = 0; start <= tok.text.size();) {
      size_t end = tok.text.find(U'-', start);
      if (end == std::u32string::npos) end = tok.text.size();
      parts.push_back(tok.text.substr(start, end - start));
      start = end + 1;
    }
    // A word said whole is looked up with its hyphens. The list holds letters only, so it finds
    // nothing there and keeps its spelling unless it carries a stress mark.
    if (saidWhole(parts)) parts = {tok.text};
    std::string out;
    for (std::u32string part : parts) {
      // A mark in the text comes before the lexicon, so an author can override a listed word in
      // one place.
      if (hasStressMark(part)) {
        std::u32string marked;
        size_t start = 0;
        // Each part of a word said whole may still carry the one mark.
        for (size_t end; (end = part.find(U'-', start)) != std::u32string::npos; start = end + 1)
          marked += withSynthStress(std::u32string_view(part).substr(start, end - start), tok.text) + U"-";
        marked += withSynthStress(std::u32string_view(part).substr(start), tok.text);
        part = marked;
      } else if (const Pronunciation* p = lexicon.find(encode(part))) {
        // The listed form is written without its stress. The synthesiser learns that from
        // festivalLexicon, which is keyed by this same spoken form.
        std::u32string spoken = decode(p->spoken);
        if (isUpper(part[0]) && !spoken.empty()) spoken[0] = upper(spoken[0]);  // keeps sentence starts
        part = spoken;
      }
      // Parts not said whole are joined by a space in place of the hyphen: "палка-копалка" becomes
      // "палка копалка".
      if (!out.empty()) out += ' ';
      out += encode(part);
    }
    tok.out = out;
    tok.done = true;
  }
}

// Punctuation the synthesiser reads well is kept; dashes and brackets become pauses; quotes go.
std::string punctuation(const Token& tok) {
  static const std::map<std::u32string, std::string> kMap = {
      {U".", "."},  {U",", ","},  {U"!", "!"},  {U"?", "?"},  {U":", ":"},  {U";", ";"},
      {U"\n", "\n"}, {U"\u2014", ","}, {U"\u2013", ","}, {U"-", ","}, {U"(", ","}, {U")", ","},
      {U"\u2026", "."}, {U"\u00AB", ""}, {U"\u00BB", ""}, {U"\"", ""}, {U"\u201C", ""},
      {U"\u201D", ""}, {U"\u201E", ""}, {U"'", ""}, {U"\r", ""}};
  // An empty value means silence; a sign missing from the map is an error. A new sign therefore
  // has to be listed here before texts may use it.
  auto it = kMap.find(tok.text);
  if (it == kMap.end()) throw BadInput("cannot speak the sign \"" + encode(tok.text) + "\"");
  return it->second;
}

// Joins the spoken tokens: one space between words, none before a sign, no doubled pauses.
std::string join(const std::vector<Token>& t) {
  std::string out;
  auto lastChar = [&]() { return out.empty() ? '\0' : out.back(); };
  for (const auto& tok : t) {
    std::string piece;
    if (tok.kind == Token::space) {
      if (!out.empty() && lastChar() != ' ' && lastChar() != '\n') out += ' ';
      continue;
    }
    // `out` comes first for a finished token, so a dot silenced by the abbreviation rules does not
    // return through punctuation().
    piece = tok.done ? tok.out : tok.kind == Token::punct ? punctuation(tok) : encode(tok.text);
    if (piece.empty()) continue;
    bool sign = piece == "." || piece == "," || piece == "!" || piece == "?" || piece == ":" || piece == ";";
    // Spaces before a sign or a line break are taken back, as the space token was written before
    // the sign was seen.
    if (sign || piece == "\n") {
      while (!out.empty() && out.back() == ' ') out.pop_back();
      // Drops a sign at the very start or right after another one, so "веке), затем" has one comma
      // though the bracket became a comma too. Newlines are not signs here and may repeat, which
      // keeps blank lines.
      if (sign && (out.empty() || std::string(".,!?:;\n").find(lastChar()) != std::string::npos)) {
        // A pause right after another sign adds nothing; a full stop wins over a comma.
        if (piece == "." && lastChar() == ',') out.back() = '.';
        continue;
      }
      out += piece;
      continue;
    }
    // Adds the space that the text lacked: "5км" has no space token, yet comes out as "пять
    // километров".
    if (!out.empty() && lastChar() != ' ' && lastChar() != '\n') out += ' ';
    out += piece;
  }
  while (!out.empty() && (out.back() == ' ' || out.back() == '\n')) out.pop_back();
  if (!out.empty() && out.front() == ',') out.erase(0, 1);
  return out;
}

}  // namespace

std::vector<std::string> Homographs::unmarkedIn(std::string_view text) const {
  // Works on the text as written, before normalize. Results come in text order, in their original
  // spelling, and a form that occurs twice is returned twice.
  std::vector<std::string> out;
  for (const Token& tok : tokenize(decode(text))) {
    if (tok.kind != Token::word) continue;
    for (size_t start = 0; start <= tok.text.size();) {
      size_t end = tok.text.find(U'-', start);
      if (end == std::u32string::npos) end = tok.text.size();
      std::u32string part = tok.text.substr(start, end - start);
      // Parts of a hyphenated word are checked one by one, as listed forms have no hyphens. A part
      // with a stress mark is already settled and is skipped.
      if (!hasStressMark(part) && find(encode(part))) out.push_back(encode(part));
      start = end + 1;
    }
  }
  return out;
}

std::string normalize(std::string_view text, const Lexicon& lexicon) {
  // The order is fixed. Look-alike numerals must be caught before they pass for words, and numbers
  // come before abbreviations because "тыс." and "см" depend on a number before them. Names go
  // last, since that pass finishes whatever words remain.
  std::vector<Token> t = tokenize(decode(text));
  refuseCyrillicNumerals(t);
  sayNumbers(t);
  sayAbbreviations(t);
  // By now the Roman numerals are done, so a Latin letter that is left belongs to a word with no
  // Russian reading. The check must come before sayNames, which would mark such a word as done.
  for (const auto& tok : t) {
    if (tok.done || tok.kind != Token::word) continue;
    for (char32_t c : tok.text)
      if (isLatin(c)) throw BadInput("cannot speak the Latin word \"" + encode(tok.text) + "\"");
  }
  sayNames(t, lexicon);
  return join(t);
}

std::string scrollReading(std::string_view title, std::string_view text, const Lexicon& lexicon) {
  // Title and text are normalised apart, so the start of the text counts as the start of a
  // sentence and rules that look back do not see the title.
  std::string head = normalize(title, lexicon);
  // A title without an end mark gets a full stop, so that it reads as a sentence of its own before
  // the blank line. One that ends in "!" or "?" keeps it, and an empty title leaves the body
  // alone.
  if (!head.empty() && std::string(".!?").find(head.back()) == std::string::npos) head += '.';
  std::string body = normalize(text, lexicon);
  if (head.empty()) return body + "\n";
  return head + "\n\n" + body + "\n";
}

}  // namespace orvanta::speech_text
