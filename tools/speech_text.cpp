#include "tools/speech_text.h"

#include <array>
#include <optional>
#include <vector>

namespace orvanta::speech_text {
namespace {

// --- UTF-8 and letters -----------------------------------------------------------------------

std::u32string decode(std::string_view s) {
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

bool isCyrillic(char32_t c) { return (c >= 0x410 && c <= 0x44F) || c == 0x401 || c == 0x451; }
bool isLatin(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isLetter(char32_t c) { return isCyrillic(c) || isLatin(c); }
bool isDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool isUpper(char32_t c) { return (c >= 0x410 && c <= 0x42F) || c == 0x401 || (c >= 'A' && c <= 'Z'); }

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
  std::u32string w;
  for (char32_t c : decode(word))
    if (c != 0x301) w.push_back(lower(c));
  return encode(w);
}

bool isVowel(char32_t c) {
  static const std::u32string vowels = U"аеёиоуыэюяАЕЁИОУЫЭЮЯ";
  return vowels.find(c) != std::u32string::npos;
}

constexpr char32_t kStressMark = 0x301;  // combining acute accent, written after the stressed vowel

// A part of a word as the synthesiser takes it: its own stress is "+" before the stressed vowel
// ("ру́ки" -> "р+уки"). Throws when a mark is not right after a vowel or a part has two.
std::u32string withSynthStress(std::u32string_view part, std::u32string_view word) {
  std::u32string out;
  int marks = 0;
  for (size_t i = 0; i < part.size(); ++i) {
    if (part[i] != kStressMark) {
      out.push_back(part[i]);
      continue;
    }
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

int idx(Case c) { return static_cast<int>(c); }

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
const Forms kOneFem = {"одна", "одной", "одной", "одну", "одной", "одной"};
const Forms kOneNeut = {"одно", "одного", "одному", "одно", "одним", "одном"};
const Forms kTwoFem = {"две", "двух", "двум", "две", "двумя", "двух"};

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

void append(std::string& out, std::string_view word) {
  if (word.empty()) return;
  if (!out.empty()) out += ' ';
  out += word;
}

// 1..999 in words.
std::string belowThousand(long n, Case c, Gender g) {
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
  std::string out;
  if (count != 1) out = belowThousand(count, c, g);
  append(out, countedForm(count, c, noun));
  return out;
}

// --- Ordinal words ---------------------------------------------------------------------------

struct OrdinalStem {
  const char* stem;
  bool stressedEnding;  // "второй" rather than "первый"
};

const OrdinalStem kOrdUnits[20] = {
    {"", false},          {"перв", false},        {"втор", true},         {"трет", false},
    {"четвёрт", false},   {"пят", false},         {"шест", true},         {"седьм", true},
    {"восьм", true},      {"девят", false},       {"десят", false},       {"одиннадцат", false},
    {"двенадцат", false}, {"тринадцат", false},   {"четырнадцат", false}, {"пятнадцат", false},
    {"шестнадцат", false}, {"семнадцат", false},  {"восемнадцат", false}, {"девятнадцат", false},
};
const OrdinalStem kOrdTens[10] = {
    {"", false},          {"", false},            {"двадцат", false},     {"тридцат", false},
    {"сороков", true},    {"пятидесят", false},   {"шестидесят", false},  {"семидесят", false},
    {"восьмидесят", false}, {"девяност", false},
};
const char* const kOrdHundreds[10] = {"",       "сот",     "двухсот", "трёхсот", "четырёхсот",
                                      "пятисот", "шестисот", "семисот", "восьмисот", "девятисот"};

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

std::string withoutSpaces(std::string s) {
  std::string out;
  for (char ch : s)
    if (ch != ' ') out += ch;
  return out;
}

}  // namespace

std::string cardinal(long n, Case c, Gender g) {
  if (n < 0 || n >= 1000000000000L) throw BadInput("number out of range: " + std::to_string(n));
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

std::string ordinal(long n, Case c, Gender g) {
  if (n < 1 || n >= 1000000) throw BadInput("ordinal out of range: " + std::to_string(n));
  std::string prefix, stem;
  bool stressed = false, soft = false;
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
    stem = kOrdHundreds[(n % 1000) / 100];
    if (n - n % 1000 > 0) prefix = cardinal(n - n % 1000, Case::nom);
  } else {
    long k = n / 1000;  // "двухтысячный", "тысячный"
    stem = (k == 1 ? std::string() : withoutSpaces(cardinal(k, Case::gen))) + "тысячн";
  }
  std::string out = prefix;
  append(out, stem + ordinalEnding(stressed, soft, c, g));
  return out;
}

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
  std::string canonical;
  int rest = total;
  for (auto [v, s] : kParts)
    while (rest >= v) canonical += s, rest -= v;
  return canonical == word ? total : 0;
}

// --- Pronunciation list ------------------------------------------------------------------------

Lexicon Lexicon::parse(std::string_view source, const std::string& file) {
  Lexicon lexicon;
  int lineNo = 0;
  size_t pos = 0;
  while (pos <= source.size()) {
    size_t end = source.find('\n', pos);
    if (end == std::string_view::npos) end = source.size();
    std::string_view line = source.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    auto trim = [](std::string_view s) {
      while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
      while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
      return s;
    };
    line = trim(line);
    if (line.empty() || line.front() == '#') continue;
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
    Pronunciation p;
    int vowels = 0, marks = 0;
    std::u32string plain;
    for (size_t i = 0; i < spoken.size(); ++i) {
      char32_t c = spoken[i];
      if (c == U'+') {
        if (i == 0 || !isVowel(spoken[i - 1])) fail("\"+\" must follow the stressed vowel");
        ++marks;
        p.stressedSyllable = vowels;
        continue;
      }
      if (!isCyrillic(c)) fail("the spoken form may hold Russian letters and one \"+\" only");
      if (isVowel(c)) ++vowels;
      plain.push_back(lower(c));
    }
    if (marks != 1) fail("the spoken form needs exactly one \"+\" after its stressed vowel");
    p.spoken = encode(plain);
    std::u32string key;
    for (char32_t c : word) key.push_back(lower(c));
    if (!lexicon.entries_.emplace(encode(key), p).second) fail("the word is listed twice");
  }
  return lexicon;
}

const Pronunciation* Lexicon::find(std::string_view word) const {
  auto it = entries_.find(lowerWord(word));
  return it == entries_.end() ? nullptr : &it->second;
}

bool Lexicon::speaks(std::string_view spoken) const {
  for (const auto& [word, p] : entries_)
    if (p.spoken == spoken) return true;
  return false;
}

std::string foldWord(std::string_view word) { return lowerWord(word); }

std::string Lexicon::festivalLexicon() const {
  // Entries in the dictionary's own form: the word and the number of its stressed syllable.
  // Both were checked to be Russian letters and a count, so nothing here can escape the string.
  std::string out;
  std::map<std::string, int> spoken;
  for (const auto& [word, p] : entries_) spoken[p.spoken] = p.stressedSyllable;
  for (const auto& [word, syllable] : spoken)
    out += "(lex.add.entry '(\"" + word + "\" n (" + std::to_string(syllable) + ")))\n";
  return out;
}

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
    for (char32_t c : w)
      if (!isCyrillic(c)) fail("the form may hold Russian letters only");
    if (!out.forms_.emplace(lowerWord(form), hint).second) fail("the form is listed twice");
  }
  return out;
}

const std::string* Homographs::find(std::string_view word) const {
  auto it = forms_.find(lowerWord(word));
  return it == forms_.end() ? nullptr : &it->second;
}

// --- The text --------------------------------------------------------------------------------

namespace {

struct Token {
  enum Kind { word, number, space, punct } kind;
  std::u32string text;
  std::string out;  // what is spoken; replaces text
  bool done = false;
};

std::vector<Token> tokenize(const std::u32string& s) {
  std::vector<Token> tokens;
  for (size_t i = 0; i < s.size();) {
    char32_t c = s[i];
    size_t j = i + 1;
    Token::Kind kind;
    if (isLetter(c)) {
      kind = Token::word;
      while (j < s.size() && (isLetter(s[j]) || (s[j] == kStressMark && isLetter(s[j - 1])) ||
                              (s[j] == U'-' && j + 1 < s.size() && isLetter(s[j + 1]))))
        ++j;
    } else if (isDigit(c)) {
      kind = Token::number;
      while (j < s.size() && isDigit(s[j])) ++j;
    } else if (c == U' ' || c == U'\t' || c == U'\u00A0' || c == U'\u202F') {
      kind = Token::space;
      while (j < s.size() && (s[j] == U' ' || s[j] == U'\t' || s[j] == U'\u00A0' || s[j] == U'\u202F')) ++j;
    } else {
      kind = Token::punct;
    }
    Token t{kind, s.substr(i, j - i), {}, false};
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
  for (int j = i + 1; j < static_cast<int>(t.size()); ++j) {
    if (t[j].kind == Token::space) continue;
    return j;
  }
  return -1;
}
int prevSolid(const std::vector<Token>& t, int i) {
  for (int j = i - 1; j >= 0; --j) {
    if (t[j].kind == Token::space) continue;
    return j;
  }
  return -1;
}

bool isPunct(const Token& t, char32_t c) { return t.kind == Token::punct && t.text.size() == 1 && t.text[0] == c; }
bool isDash(const Token& t) {
  return t.kind == Token::punct && (t.text == U"-" || t.text == U"\u2013" || t.text == U"\u2014");
}

// Case a preposition asks of a number after it.
std::optional<Case> caseAfter(const std::string& prep) {
  static const std::map<std::string, Case> kCases = {
      {"до", Case::gen},     {"после", Case::gen},  {"с", Case::gen},      {"со", Case::gen},
      {"от", Case::gen},     {"около", Case::gen},  {"более", Case::gen},  {"менее", Case::gen},
      {"свыше", Case::gen},  {"из", Case::gen},     {"без", Case::gen},    {"для", Case::gen},
      {"у", Case::gen},      {"кроме", Case::gen},  {"против", Case::gen}, {"среди", Case::gen},
      {"к", Case::dat},      {"ко", Case::dat},     {"по", Case::dat},     {"перед", Case::ins},
      {"над", Case::ins},    {"под", Case::ins},    {"между", Case::ins},  {"о", Case::prep},
      {"об", Case::prep},    {"при", Case::prep},   {"в", Case::prep},     {"во", Case::prep},
      {"на", Case::prep}};
  auto it = kCases.find(prep);
  if (it == kCases.end()) return std::nullopt;
  return it->second;
}

// Nouns that take an ordinal before them: year, century, millennium.
struct OrdinalNoun {
  Gender gender;
  Forms singular;
  Forms plural;
};
const OrdinalNoun kYear = {Gender::masc, {"год", "года", "году", "год", "годом", "году"},
                           {"годы", "годов", "годам", "годы", "годами", "годах"}};
const OrdinalNoun kCentury = {Gender::masc, {"век", "века", "веку", "век", "веком", "веке"},
                              {"века", "веков", "векам", "века", "веками", "веках"}};
const OrdinalNoun kMillennium = {
    Gender::neut,
    {"тысячелетие", "тысячелетия", "тысячелетию", "тысячелетие", "тысячелетием", "тысячелетии"},
    {"тысячелетия", "тысячелетий", "тысячелетиям", "тысячелетия", "тысячелетиями", "тысячелетиях"}};

struct NounAfter {
  const OrdinalNoun* noun = nullptr;
  std::optional<Case> c;  // from the word's own form; none for an abbreviation
  bool plural = false;
  int first = -1, last = -1;  // tokens of the noun (with an abbreviation's dot)
  bool abbreviation = false;
};

// The ordinal noun starting at token i, if any ("году", "г.", "вв.", "тыс." after a Roman numeral).
NounAfter nounAt(const std::vector<Token>& t, int i, bool afterRoman) {
  NounAfter r;
  if (i < 0 || t[i].kind != Token::word) return r;
  std::string w = lowerOf(t[i]);
  for (const OrdinalNoun* noun : {&kYear, &kCentury, &kMillennium}) {
    for (int pl = 0; pl < 2; ++pl) {
      const Forms& forms = pl ? noun->plural : noun->singular;
      for (int c = 0; c < 6; ++c) {
        if (w == forms[c]) {
          r.noun = noun, r.plural = pl, r.first = r.last = i;
          // "году" after "в" is prepositional, after "к" dative: decided by the caller.
          r.c = static_cast<Case>(c);
          if (noun == &kCentury && w == "века") r.c = Case::gen, r.plural = false;
          if (noun == &kMillennium && w == "тысячелетия") r.c = Case::gen, r.plural = false;
          return r;
        }
      }
    }
  }
  int dot = nextSolid(t, i);
  bool hasDot = dot >= 0 && isPunct(t[dot], U'.') && dot == i + 1;
  if (!hasDot) return r;
  static const std::map<std::string, std::pair<const OrdinalNoun*, bool>> kAbbrev = {
      {"г", {&kYear, false}},  {"гг", {&kYear, true}},      {"в", {&kCentury, false}},
      {"вв", {&kCentury, true}}, {"тыс", {&kMillennium, false}}};
  auto it = kAbbrev.find(w);
  if (it == kAbbrev.end()) return r;
  if (it->second.first == &kMillennium && !afterRoman) return r;  // "5 тыс." counts thousands
  r.noun = it->second.first, r.plural = it->second.second, r.first = i, r.last = dot;
  r.abbreviation = true;
  return r;
}

// A sentence goes on after the token at i unless the next word starts with a capital or the line ends.
bool sentenceEndsAfter(const std::vector<Token>& t, int i) {
  int n = nextSolid(t, i);
  if (n < 0) return true;
  if (t[n].kind == Token::punct && t[n].text == U"\n") return true;
  if (t[n].kind == Token::word && isUpper(t[n].text[0])) return true;
  return false;
}

struct NumberGroup {
  std::vector<int> tokens;  // the numbers (one, or two joined by a dash)
  std::vector<long> values;
  bool roman = false;
  int last = -1;  // last token of the group
};

// Names that a Roman numeral follows are masculine here; the numeral takes the name's case.
Case nameCase(const std::string& name) {
  auto ends = [&](std::string_view suffix) {
    return name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
  };
  if (ends("ом") || ends("ем") || ends("ём")) return Case::ins;
  if (ends("а") || ends("я")) return Case::gen;
  if (ends("у") || ends("ю")) return Case::dat;
  if (ends("е") || ends("ии")) return Case::prep;
  return Case::nom;
}

void sayNumbers(std::vector<Token>& t) {
  const int n = static_cast<int>(t.size());
  for (int i = 0; i < n; ++i) {
    if (t[i].done) continue;
    int roman = t[i].kind == Token::word ? romanValue(encode(t[i].text)) : 0;
    if (t[i].kind != Token::number && roman == 0) continue;
    NumberGroup g;
    g.roman = roman != 0;
    auto valueOf = [&](int k) -> long {
      if (g.roman) return romanValue(encode(t[k].text));
      if (t[k].text.size() > 12) throw BadInput("number too long: " + encode(t[k].text));
      return std::stol(encode(t[k].text));
    };
    g.tokens.push_back(i);
    g.values.push_back(valueOf(i));
    g.last = i;
    int dash = nextSolid(t, i);
    if (dash >= 0 && isDash(t[dash])) {
      int second = nextSolid(t, dash);
      bool sameKind = second >= 0 && (g.roman ? t[second].kind == Token::word && romanValue(encode(t[second].text))
                                              : t[second].kind == Token::number);
      if (sameKind) {
        g.tokens.push_back(second);
        g.values.push_back(valueOf(second));
        g.last = second;
        t[dash].out = ",";  // "пятом, четвёртом веках": a short pause between the two
        t[dash].done = true;
      }
    }
    int before = prevSolid(t, g.tokens[0]);
    std::string prep = before >= 0 && t[before].kind == Token::word ? lowerOf(t[before]) : std::string();
    NounAfter noun = nounAt(t, nextSolid(t, g.last), g.roman);

    std::vector<std::string> words;
    if (noun.noun) {
      Case c;
      if (noun.c) {
        c = *noun.c;
        if (c == Case::dat && !noun.plural && noun.noun != &kMillennium) {
          // "году", "веку": dative after "к"/"по", else prepositional ("в 1879 году").
          auto pc = caseAfter(prep);
          c = pc && *pc == Case::dat ? Case::dat : Case::prep;
        }
      } else {
        c = caseAfter(prep).value_or(Case::nom);
      }
      for (long v : g.values) words.push_back(ordinal(v, c, noun.noun->gender));
      if (noun.abbreviation) {
        bool plural = noun.plural || g.values.size() > 1;
        std::string spoken = (plural ? noun.noun->plural : noun.noun->singular)[idx(c)];
        if (noun.last != noun.first) {
          t[noun.last].done = true;
          t[noun.last].out = sentenceEndsAfter(t, noun.last) ? "." : "";
        }
        t[noun.first].out = spoken;
        t[noun.first].done = true;
      }
    } else if (g.roman) {
      if (before >= 0 && t[before].kind == Token::word && isUpper(t[before].text[0]) &&
          romanValue(encode(t[before].text)) == 0) {
        Case c = nameCase(lowerOf(t[before]));
        for (long v : g.values) words.push_back(ordinal(v, c));
      } else if (g.values[0] == 1 && g.values.size() == 1 && t[i].text == U"I" && before < 0) {
        words.push_back("один");
      } else {
        for (long v : g.values) words.push_back(ordinal(v, Case::nom));
      }
    } else {
      Case c = Case::nom;
      if (auto pc = caseAfter(prep); pc && *pc != Case::prep) c = *pc;
      if (prep == "о" || prep == "об" || prep == "при") c = Case::prep;
      // Counted abbreviations after the number: "5 км", "2 млн".
      int after = nextSolid(t, g.last);
      const CountedNoun* counted = nullptr;
      if (after >= 0 && t[after].kind == Token::word) {
        std::string w = lowerOf(t[after]);
        if (w == "км") counted = &kKilometre;
        if (w == "млн") counted = &kMillion;
        if (w == "млрд") counted = &kBillion;
        if (w == "тыс") counted = &kThousand;
      }
      Gender gender = counted == &kThousand ? Gender::fem : Gender::masc;
      for (long v : g.values) words.push_back(cardinal(v, c, gender));
      if (counted) {
        t[after].out = countedForm(g.values.back(), c, *counted);
        t[after].done = true;
        int dot = after + 1;
        if (dot < n && isPunct(t[dot], U'.') && counted == &kThousand) {
          t[dot].out = sentenceEndsAfter(t, dot) ? "." : "";
          t[dot].done = true;
        }
      }
    }
    for (size_t k = 0; k < g.tokens.size(); ++k) {
      t[g.tokens[k]].out = words[k];
      t[g.tokens[k]].done = true;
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
  static const std::map<std::string, std::string> kSingle = {
      {"др", "другие"}, {"ок", "около"}, {"см", "смотри"}, {"им", "имени"}, {"тыс", "тысяч"}};
  const int n = static_cast<int>(t.size());
  for (int i = 0; i < n; ++i) {
    if (t[i].done || t[i].kind != Token::word) continue;
    std::string w = lowerOf(t[i]);
    int dot1 = i + 1 < n && isPunct(t[i + 1], U'.') ? i + 1 : -1;
    if (dot1 < 0) continue;
    int second = nextSolid(t, dot1);
    bool matched = false;
    if (second >= 0 && t[second].kind == Token::word && second + 1 < n && isPunct(t[second + 1], U'.')) {
      std::string w2 = lowerOf(t[second]);
      for (const auto& p : kPairs) {
        if (w == p.first && w2 == p.second) {
          t[i].out = p.spoken;
          for (int k = i + 1; k < second + 1; ++k) t[k].out = "", t[k].done = true;
          t[second].out = "";
          t[second].done = true;
          t[second + 1].out = sentenceEndsAfter(t, second + 1) ? "." : "";
          t[second + 1].done = true;
          t[i].done = true;
          matched = true;
          break;
        }
      }
    }
    if (matched) continue;
    auto it = kSingle.find(w);
    if (it != kSingle.end()) {
      t[i].out = it->second;
      t[i].done = true;
      t[dot1].out = sentenceEndsAfter(t, dot1) ? "." : "";
      t[dot1].done = true;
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
  if (parts.size() < 2) return true;
  auto lowered = [](std::u32string w) {
    std::u32string out;
    for (char32_t c : w)
      if (c != kStressMark) out.push_back(lower(c));
    return out;
  };
  for (const auto& suffix : kSuffixes)
    if (lowered(parts.back()) == suffix) return true;
  for (const auto& prefix : kPrefixes)
    if (lowered(parts.front()) == prefix) return true;
  return false;
}

// Words with a stress mark keep it as the synthesiser's own; the others take their listed form.
void sayNames(std::vector<Token>& t, const Lexicon& lexicon) {
  for (auto& tok : t) {
    if (tok.done || tok.kind != Token::word) continue;
    std::vector<std::u32string> parts;
    for (size_t start = 0; start <= tok.text.size();) {
      size_t end = tok.text.find(U'-', start);
      if (end == std::u32string::npos) end = tok.text.size();
      parts.push_back(tok.text.substr(start, end - start));
      start = end + 1;
    }
    if (saidWhole(parts)) parts = {tok.text};
    std::string out;
    for (std::u32string part : parts) {
      if (hasStressMark(part)) {
        std::u32string marked;
        size_t start = 0;
        // Each part of a word said whole may still carry the one mark.
        for (size_t end; (end = part.find(U'-', start)) != std::u32string::npos; start = end + 1)
          marked += withSynthStress(std::u32string_view(part).substr(start, end - start), tok.text) + U"-";
        marked += withSynthStress(std::u32string_view(part).substr(start), tok.text);
        part = marked;
      } else if (const Pronunciation* p = lexicon.find(encode(part))) {
        std::u32string spoken = decode(p->spoken);
        if (isUpper(part[0]) && !spoken.empty()) spoken[0] = upper(spoken[0]);  // keeps sentence starts
        part = spoken;
      }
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
    piece = tok.done ? tok.out : tok.kind == Token::punct ? punctuation(tok) : encode(tok.text);
    if (piece.empty()) continue;
    bool sign = piece == "." || piece == "," || piece == "!" || piece == "?" || piece == ":" || piece == ";";
    if (sign || piece == "\n") {
      while (!out.empty() && out.back() == ' ') out.pop_back();
      if (sign && (out.empty() || std::string(".,!?:;\n").find(lastChar()) != std::string::npos)) {
        // A pause right after another sign adds nothing; a full stop wins over a comma.
        if (piece == "." && lastChar() == ',') out.back() = '.';
        continue;
      }
      out += piece;
      continue;
    }
    if (!out.empty() && lastChar() != ' ' && lastChar() != '\n') out += ' ';
    out += piece;
  }
  while (!out.empty() && (out.back() == ' ' || out.back() == '\n')) out.pop_back();
  if (!out.empty() && out.front() == ',') out.erase(0, 1);
  return out;
}

}  // namespace

std::vector<std::string> Homographs::unmarkedIn(std::string_view text) const {
  std::vector<std::string> out;
  for (const Token& tok : tokenize(decode(text))) {
    if (tok.kind != Token::word) continue;
    for (size_t start = 0; start <= tok.text.size();) {
      size_t end = tok.text.find(U'-', start);
      if (end == std::u32string::npos) end = tok.text.size();
      std::u32string part = tok.text.substr(start, end - start);
      if (!hasStressMark(part) && find(encode(part))) out.push_back(encode(part));
      start = end + 1;
    }
  }
  return out;
}

std::string normalize(std::string_view text, const Lexicon& lexicon) {
  std::vector<Token> t = tokenize(decode(text));
  refuseCyrillicNumerals(t);
  sayNumbers(t);
  sayAbbreviations(t);
  for (const auto& tok : t) {
    if (tok.done || tok.kind != Token::word) continue;
    for (char32_t c : tok.text)
      if (isLatin(c)) throw BadInput("cannot speak the Latin word \"" + encode(tok.text) + "\"");
  }
  sayNames(t, lexicon);
  return join(t);
}

std::string scrollReading(std::string_view title, std::string_view text, const Lexicon& lexicon) {
  std::string head = normalize(title, lexicon);
  if (!head.empty() && std::string(".!?").find(head.back()) == std::string::npos) head += '.';
  std::string body = normalize(text, lexicon);
  if (head.empty()) return body + "\n";
  return head + "\n\n" + body + "\n";
}

}  // namespace orvanta::speech_text
