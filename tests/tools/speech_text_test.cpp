/*
 * Pins how written Russian is turned into text a speech synthesiser can read aloud. Number words
 * come first, as cardinals, ordinals and Roman values. Whole sentences then go through normalize,
 * which has to choose case, gender and kind of number from the words around a numeral, and refuses
 * what it cannot settle. A parsed Lexicon can be handed to normalize and is also written out as
 * stress entries, while Homographs reports words whose stress still needs a mark. scrollReading
 * joins a title and a text on top of the same rules. The tests share no state, so their order does
 * not matter.
 */
#include "tools/speech_text.h"

#include <gtest/gtest.h>

namespace orvanta::speech_text {
namespace {

// One number with its wanted words in one case and gender. A null ordinal skips the check and does
// not mean an error is expected: the row for 0 checks only "ноль", and the refusal of ordinal zero
// is tested apart after the loop.
struct NumberCase {
  long n;
  Case c;
  Gender g;
  const char* cardinalWords;  // nullptr: not checked
  const char* ordinalWords;
};

// A cardinal declines in every word, an ordinal only in its last one. So 1879 in the prepositional
// is "тысяче восьмистах семидесяти девяти" as a count but "тысяча восемьсот семьдесят девятом" as
// a date. Round thousands fuse into a single ordinal word whose first part is genitive: 3000 gives
// "трёхтысячного".
TEST(SpeechNumbers, CardinalAndOrdinalWordsTakeCaseAndGender) {
  // The gender asked for governs the last digit but not the digit that counts thousands, since
  // "тысяча" is itself feminine: 21000 in the masculine is still "двадцать одна тысяча" and 2000
  // is "две тысячи". A single thousand drops its "one", so 1000 in the accusative is just
  // "тысячу".
  const NumberCase cases[] = {
      {1879, Case::nom, Gender::masc, "тысяча восемьсот семьдесят девять", "тысяча восемьсот семьдесят девятый"},
      {1879, Case::prep, Gender::masc, "тысяче восьмистах семидесяти девяти", "тысяча восемьсот семьдесят девятом"},
      {2000000, Case::gen, Gender::masc, "двух миллионов", nullptr},
      {3000, Case::gen, Gender::masc, "трёх тысяч", "трёхтысячного"},
      {21000, Case::nom, Gender::masc, "двадцать одна тысяча", nullptr},
      {1000, Case::acc, Gender::masc, "тысячу", "тысячный"},
      {2000, Case::nom, Gender::masc, "две тысячи", "двухтысячный"},
      {12, Case::ins, Gender::masc, "двенадцатью", "двенадцатым"},
      {0, Case::nom, Gender::masc, "ноль", nullptr},
      {500, Case::nom, Gender::masc, "пятьсот", "пятисотый"},
      {1900, Case::gen, Gender::masc, "тысячи девятисот", "тысяча девятисотого"},
      {776, Case::gen, Gender::masc, "семисот семидесяти шести", "семьсот семьдесят шестого"},
      {3, Case::gen, Gender::masc, "трёх", "третьего"},
      {3, Case::nom, Gender::neut, "три", "третье"},
      {2, Case::nom, Gender::neut, "два", "второе"},
      {2, Case::nom, Gender::fem, "две", "вторая"},
      {2, Case::nom, Gender::masc, "два", "второй"},
      {40, Case::nom, Gender::masc, "сорок", "сороковой"},
      {41, Case::dat, Gender::masc, "сорока одному", "сорок первому"},
      {13, Case::nom, Gender::fem, "тринадцать", "тринадцатая"},
      {211, Case::prep, Gender::masc, "двухстах одиннадцати", "двести одиннадцатом"},
  };
  for (const auto& k : cases) {
    // Several rows share a number, such as the three for 2, and the trace shows the number alone.
    // The words in the failure message tell those rows apart.
    SCOPED_TRACE(k.n);
    if (k.cardinalWords) {
      EXPECT_EQ(cardinal(k.n, k.c, k.g), k.cardinalWords);
    }
    if (k.ordinalWords) {
      EXPECT_EQ(ordinal(k.n, k.c, k.g), k.ordinalWords);
    }
  }
  // Input without a spoken form has to throw. An empty result would drop the number from the
  // sentence unnoticed.
  EXPECT_THROW(ordinal(0, Case::nom), BadInput);
  EXPECT_THROW(cardinal(-1, Case::nom), BadInput);
}

// Zero means "not a numeral", which is free for that use because no Roman numeral has that value.
// Reading by sums alone would accept "IIII" as 4 and "IC" as 99, whose proper spellings are "IV"
// and "XCIX". Lower case is refused too, so "iv" stays an ordinary word.
TEST(SpeechNumbers, RomanNumeralsOnlyInTheirCanonicalSpelling) {
  const std::pair<const char*, int> cases[] = {
      {"I", 1}, {"IV", 4}, {"XIV", 14}, {"XL", 40}, {"MMMCMXCIX", 3999},
      {"IIII", 0}, {"VX", 0}, {"IC", 0}, {"", 0}, {"iv", 0}, {"Вася", 0}};
  for (auto [word, value] : cases) EXPECT_EQ(romanValue(word), value) << word;
}

TEST(SpeechText, NumbersErasAndAbbreviationsBecomeWords) {
  // The full stop of an abbreviation may also end the sentence, and these rows fix when it
  // survives. It stays at the end of the text, before a line break, and before a capital when the
  // date closes its sentence, as in "Рим основан в 753 г. до н. э. Потом". It goes when the
  // sentence runs on: "в 753 г. до н. э. был" becomes "году до нашей эры был". The noun behind
  // "г." or "в." takes the case set by the preposition: "до 1900 г." gives "года", "к 476 г."
  // gives "году".
  const std::pair<const char*, const char*> cases[] = {
      {"в I веке", "в первом веке"},
      {"II тысячелетие до н. э.", "второе тысячелетие до нашей эры."},
      {"во II тысячелетии", "во втором тысячелетии"},
      {"В 1879 году в Испании", "В тысяча восемьсот семьдесят девятом году в Испании"},
      {"в 753 г. до н. э. был основан Рим.", "в семьсот пятьдесят третьем году до нашей эры был основан Рим."},
      {"до 1900 г.", "до тысяча девятисотого года."},
      {"к 476 г. империя пала", "к четыреста семьдесят шестому году империя пала"},
      {"к 476 году", "к четыреста семьдесят шестому году"},
      // A capital after a date that opens the sentence is a word of the same sentence.
      {"В V–IV вв. до н. э. Афины росли.", "В пятом, четвёртом веках до нашей эры Афины росли."},
      {"в 73–71 годах до н. э.", "в семьдесят третьем, семьдесят первом годах до нашей эры."},
      {"I век н. э. или V век до н. э.", "первый век нашей эры или пятый век до нашей эры."},
      {"500 год до н. э. был раньше, чем 100 год до н. э.",
       "пятисотый год до нашей эры был раньше, чем сотый год до нашей эры."},
      {"с III в. до н. э. Рим рос", "с третьего века до нашей эры Рим рос"},
      {"Рим основан в 753 г. до н. э. Потом", "Рим основан в семьсот пятьдесят третьем году до нашей эры. Потом"},
      {"Это было в V в. до н. э.\nПотом", "Это было в пятом веке до нашей эры.\nПотом"},
      {"около 3000 лет назад", "около трёх тысяч лет назад"},
      {"более 2 млн лет", "более двух миллионов лет"},
      {"около 10 тыс. лет назад", "около десяти тысяч лет назад"},
      {"около 21 км", "около двадцати одного километра"},
      {"5 км", "пять километров"},
      {"22 км", "двадцать два километра"},
      {"Тутмос III", "Тутмос третий"},
      {"походы Тутмоса III на север", "походы Тутмоса третьего на север"},
      {"при Дарии I", "при Дарии первом"},
      {"т. е. орудие", "то есть орудие"},
      {"ножи, топоры и т. д. Потом", "ножи, топоры и так далее. Потом"},
      {"Первый металл — медь", "Первый металл, медь"},
      {"поэма «Илиада» (о войне)", "поэма Илиада, о войне,"},
      {"Подсечно-огневое земледелие", "Подсечно огневое земледелие"},
  };
  for (auto [in, out] : cases) EXPECT_EQ(normalize(in), out) << in;
}

// Case from the governing preposition or noun, cardinal or ordinal from what the number counts or
// names, rulers' numerals in the name's gender and case, ranges, units and fractions.
TEST(SpeechText, NumbersTakeTheirSentencesForm) {
  // The same noun form can follow a count or a date: "3 года" is "три года", but "1902 года" is
  // "тысяча девятьсот второго года". In a range each end obeys its own preposition, so "С 509 по
  // 27 г." joins a genitive to an accusative. A half has its own words, "два с половиной" for 2,5
  // and "полторы" or "полутора" for 1,5. Other fractions are read as whole and parts, and the noun
  // then stays in the genitive singular: "3,14 м" ends in "метра".
  const std::pair<const char*, const char*> cases[] = {
      // Counts of years, centuries, millennia against dates.
      {"Война длилась 3 года", "Война длилась три года"},
      {"более 2 веков", "более двух веков"},
      {"прошло 2 тысячелетия", "прошло два тысячелетия"},
      {"прошло 5 веков", "прошло пять веков"},
      {"на 2 года", "на два года"},
      {"через 3 тысячелетия", "через три тысячелетия"},
      {"правил 41 год", "правил сорок один год"},
      {"весной 1902 года", "весной тысяча девятьсот второго года"},
      {"до 1902 года", "до тысяча девятьсот второго года"},
      {"в 241 год до н. э.", "в двести сорок первый год до нашей эры."},
      {"по 1879 году", "по тысяча восемьсот семьдесят девятому году"},
      {"в возрасте 33 лет", "в возрасте тридцати трёх лет"},
      {"в возрасте 35 лет", "в возрасте тридцати пяти лет"},
      {"прошло 35 лет", "прошло тридцать пять лет"},
      {"от 3 до 5 лет", "от трёх до пяти лет"},
      // Centuries named with their governing noun or preposition.
      {"В конце V в. до н. э.", "В конце пятого века до нашей эры."},
      {"в начале II тысячелетия", "в начале второго тысячелетия"},
      {"V–IV века до н. э. были", "пятый, четвёртый века до нашей эры были"},
      {"Во II веке до н. э. Рим покорил Грецию.", "Во втором веке до нашей эры Рим покорил Грецию."},
      {"к XX веку", "к двадцатому веку"},
      {"XX век начался", "двадцатый век начался"},
      // Ranges with their own prepositions.
      {"С 509 по 27 г. до н. э.", "С пятьсот девятого по двадцать седьмой год до нашей эры."},
      {"с 1914 по 1918 год", "с тысяча девятьсот четырнадцатого по тысяча девятьсот восемнадцатый год"},
      {"во II–I тыс. до н. э.", "во втором, первом тысячелетиях до нашей эры."},
      {"в XIV–XV вв.", "в четырнадцатом, пятнадцатом веках."},
      // Rulers: the numeral takes the name's gender and case.
      {"Клеопатра VII правила Египтом", "Клеопатра седьмая правила Египтом"},
      {"при Клеопатре VII", "при Клеопатре седьмой"},
      {"сын Клеопатры VII", "сын Клеопатры седьмой"},
      {"с Клеопатрой VII", "с Клеопатрой седьмой"},
      {"Рамсес II построил храм", "Рамсес второй построил храм"},
      {"войском Рамсесом II", "войском Рамсесом вторым"},
      {"к Тутмосу III", "к Тутмосу третьему"},
      // A Roman numeral that counts.
      {"Законы XII таблиц", "Законы двенадцати таблиц"},
      {"на XII таблицах", "на двенадцати таблицах"},
      // Units, scales and fractions.
      {"30 см; 147 м; 6 тыс. км", "тридцать сантиметров; сто сорок семь метров; шесть тысяч километров"},
      {"высотой 1 м", "высотой один метр"},
      {"около 2 кг", "около двух килограммов"},
      {"2,5 миллиона", "два с половиной миллиона"},
      {"более 2,5 млн лет", "более двух с половиной миллионов лет"},
      {"2,5 млн", "два с половиной миллиона"},
      {"1,5 тыс. воинов", "полторы тысячи воинов"},
      {"около 1,5 км", "около полутора километров"},
      {"3,14 м", "три целых четырнадцать сотых метра"},
      {"около 6,7 тыс. км", "около шести целых семи десятых тысячи километров"},
      {"1,1 м", "одна целая одна десятая метра"},
      {"Население достигло 1 млн человек", "Население достигло одного миллиона человек"},
      {"30\u00A0000 воинов", "тридцать тысяч воинов"},
      // Ordinal suffixes.
      {"в 1-м тысячелетии", "в первом тысячелетии"},
      {"1-е тысячелетие", "первое тысячелетие"},
      {"во 2-й половине", "во второй половине"},
      {"в 60-х годах", "в шестидесятых годах"},
      {"2-го числа", "второго числа"},
      // The count's case and the noun's gender from the noun's ending.
      {"на 12 табличках", "на двенадцати табличках"},
      {"2 таблички", "две таблички"},
      {"1 табличка", "одна табличка"},
      {"с 2 сыновьями", "с двумя сыновьями"},
      {"из 3 частей", "из трёх частей"},
      {"к 2 рекам", "к двум рекам"},
      {"по 2 человека", "по два человека"},
  };
  // Whole strings are compared, so spacing and punctuation are fixed along with the words. A
  // no-break space inside digits groups them: "30" and "000" joined by one are thirty thousand,
  // not two numbers.
  for (auto [in, out] : cases) EXPECT_EQ(normalize(in), out) << in;
}

TEST(SpeechText, WhatCannotBeSpokenIsAnError) {
  // The numerals before "веке" and after "Людовик" hold Cyrillic letters that only look Roman, so
  // they must not pass as numbers. In "стало V в." no preposition gives the case. "1 день" fails
  // on gender, because nouns ending in "ь" may be masculine or feminine. "1,23456" has more
  // decimal places than can be named.
  for (const char* in : {"Hello", "в 1879 году Homo", "знак § здесь", "число 9999999999999", "в Х веке",
                         "в ХIV веке", "Людовик ХІ",
                         // What it cannot say right: a case or gender it cannot tell, a fraction in an oblique case.
                         "стало V в. до н. э.", "в 1 городе", "1 день", "1,23456 м"})
    EXPECT_THROW(normalize(in), BadInput) << in;
}

TEST(SpeechLexicon, NamesTakeTheirSpokenFormAndStress) {
  // In a list entry the plus stands after the stressed vowel. Blank lines and lines opening with
  // "#" carry no entry.
  Lexicon lex = Lexicon::parse(
      "# names\nАльтамира = Альтами+ра\n\nСаутуола = Саутуо+ла\nОхра = о+хра\nкопалка = копа+лка\n", "list");
  // Listed words leave normalize as they were written, capitals included. Their stress travels
  // separately, through festivalLexicon.
  EXPECT_EQ(normalize("В пещере Альтамира учёный Саутуола нашёл охру и Охра", lex),
            "В пещере Альтамира учёный Саутуола нашёл охру и Охра");
  EXPECT_EQ(normalize("Палка-копалка", lex), "Палка копалка");
  // The number is the stressed syllable, found by counting vowels up to the plus: "Альтами+ра" has
  // А, а, и before it, hence 3. Words come out in lower case and alphabetical order, not in the
  // order of the list, so equal lists give equal output.
  EXPECT_EQ(lex.festivalLexicon(),
            "(lex.add.entry '(\"альтамира\" n (3)))\n"
            "(lex.add.entry '(\"копалка\" n (2)))\n"
            "(lex.add.entry '(\"охра\" n (1)))\n"
            "(lex.add.entry '(\"саутуола\" n (4)))\n");
}

TEST(SpeechLexicon, MalformedEntriesNameTheirLine) {
  // In turn: no equals sign, two marks, a mark with no vowel before it, Latin letters, no mark, a
  // quote that would end the string in the synthesiser's entry early, and one word listed twice.
  // The last pair differs only in its capital, so duplicates are compared without regard to case.
  const char* bad[] = {"Слово", "Слово = сло+во+", "Слово = +слово", "Word = wo+rd", "Слово = слово",
                       "Слово = сло\"+во", "Слово = сло+во\nслово = сло+во"};
  for (const char* source : bad) {
    // The message itself is examined, which EXPECT_THROW does not allow, hence the try block. The
    // source name followed by a colon is what has to appear in it.
    try {
      Lexicon::parse(std::string("# first\n") + source, "names.txt");
      ADD_FAILURE() << source;
    } catch (const BadInput& e) {
      EXPECT_NE(std::string(e.what()).find("names.txt:"), std::string::npos) << e.what();
    }
  }
}

TEST(SpeechStress, MarkedWordsTakeTheSynthesisersOwnStress) {
  // The list writes its plus after the vowel, whereas normalize puts it before: "до+ма" here,
  // "д+ома" in the output. The two notations must not be mixed.
  Lexicon lex = Lexicon::parse("дома = до+ма\nреки = ре+ки\n", "list");
  const std::pair<const char*, const char*> cases[] = {
      // The mark (U+0301 after the vowel) becomes "+" before it and wins over the list.
      {"Ру\u0301ки и до\u0301ма", "Р+уки и д+ома"},
      {"дома\u0301 и реки", "дом+а и реки"},  // a listed word is stressed by the lexicon
      {"ё\u0301ж", "+ёж"},
      // Hyphenated words with a particle or "по-" stay one word; compounds are two.
      {"какое-нибудь и кое-где", "какое-нибудь и кое-где"},
      {"кто\u0301-то по-гречески из-за", "кт+о-то по-гречески из-за"},
      {"Палка-копалка, красно-бу\u0301рые", "Палка копалка, красно б+урые"},
      {"реки-дома\u0301", "реки дом+а"},
  };
  for (auto [in, out] : cases) EXPECT_EQ(normalize(in, lex), out) << in;
  // The mark must follow a vowel and may occur once in a word. These put it after a consonant,
  // twice in one word, at the very start, and after a space.
  for (const char* bad : {"д\u0301ома", "до\u0301ма\u0301", "\u0301дом", "слово \u0301"})
    EXPECT_THROW(normalize(bad, lex), BadInput) << bad;
}

TEST(SpeechStress, HomographsWithoutAMarkAreFound) {
  // A form may carry a note after a colon or stand alone. The note is kept word for word, stress
  // marks included, because find hands it back as the explanation.
  Homographs h = Homographs::parse("# forms\nдома: до\u0301ма (у себя), дома\u0301 (здания)\nруки\nмеха\n", "h.txt");
  ASSERT_NE(h.find("Дома"), nullptr);
  EXPECT_EQ(*h.find("дома"), "до\u0301ма (у себя), дома\u0301 (здания)");
  EXPECT_EQ(h.find("дом"), nullptr);
  // Words are reported in the order and spelling of the text. "ру́ки" is left out because it is
  // marked, while the later "Руки" is not. The particle in "меха-то" does not hide the listed
  // word, and "Домашние" does not match merely by beginning like "дома".
  EXPECT_EQ(h.unmarkedIn("Дома стояли, ру\u0301ки грели, меха-то и Руки. Домашние"),
            (std::vector<std::string>{"Дома", "меха", "Руки"}));
  for (const char* bad : {"дома\nдома", "house", ": пусто"}) EXPECT_THROW(Homographs::parse(bad, "h.txt"), BadInput) << bad;
}

TEST(SpeechText, ScrollReadingIsTitleSentenceThenText) {
  // The title passes through the same rules as the text, so its dash becomes a comma. It gains a
  // full stop only if it lacks closing punctuation, as the question below shows. A blank line
  // parts it from the text, whose own line breaks stay.
  EXPECT_EQ(scrollReading("Первый металл — медь", "Медь плавится.\nБронза твёрже.", Lexicon()),
            "Первый металл, медь.\n\nМедь плавится.\nБронза твёрже.\n");
  EXPECT_EQ(scrollReading("Какой год был раньше?", "Текст.", Lexicon()), "Какой год был раньше?\n\nТекст.\n");
}

}  // namespace
}  // namespace orvanta::speech_text
