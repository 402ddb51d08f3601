// The level file: typed reading of its values, the emitters, the exam questions, and the loader
// (GameEngineState::loadLevelJson and loadBossQuestionPool).
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/screens/game_screen/model/entities.h"

namespace orvanta::level_json {

// A value of a level file or a catalogue entry with the wrong type or out of range.
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Largest magnitude accepted for any number: far beyond any level, small enough that scaled
// sums stay finite and integer conversions stay defined.
inline constexpr double kMaxMagnitude = 1e9;

// The member, or nullptr when it is absent or null (both mean "use the default").
const JsonValue* get(const JsonValue& obj, std::string_view key);

// A number as double: finite and within kMaxMagnitude, else FormatError.
double asNumber(const JsonValue& v, std::string_view what);
// Required number / optional number (absent or null: none); another type throws.
double num(const JsonValue& obj, std::string_view key);
std::optional<double> optNum(const JsonValue& obj, std::string_view key);
double numOr(const JsonValue& obj, std::string_view key, double fallback);
// An integer key: the number's whole part.
std::optional<int> optInt(const JsonValue& obj, std::string_view key);
int intOr(const JsonValue& obj, std::string_view key, int fallback);
// Text keys.
std::string str(const JsonValue& obj, std::string_view key);
std::optional<std::string> optStr(const JsonValue& obj, std::string_view key);
// A boolean key; another type throws.
bool boolOr(const JsonValue& obj, std::string_view key, bool fallback);
// True exactly when the key holds the boolean true.
bool isTrue(const JsonValue& obj, std::string_view key);
// An optional list: absent or null gives an empty list; another type throws.
const JsonValue& list(const JsonValue& obj, std::string_view key);
// A list element that must be an object.
const JsonValue& object(const JsonValue& item, std::string_view what);

// Frame counts are at least 1; frame times and cycles above 0 (they divide and size loops).
int frameCount(std::optional<int> v, int fallback);
double positiveOr(std::optional<double> v, double fallback);

// One exam question ("text", "options", "correct"); none when "correct" does not name one of the
// options (the exam would have no right answer); wrong types throw.
std::optional<ExamQuestion> question(const JsonValue& item);

// Trimmed of blanks.
std::string trim(std::string_view s);

}  // namespace orvanta::level_json

namespace orvanta::level_file {

// Emitters draw at most this many particles per anchor.
inline constexpr int kMaxEmitterCount = 200;

// "assets/levels/<name>.json"
std::string assetKey(const std::string& name);

// Limits far beyond any real level (the largest file has 15 kB, its longest list 12 entries, its
// longest title 39 characters and its longest text 381): a file past them is refused, not played.
inline constexpr size_t kMaxFileBytes = size_t{1} << 20;
inline constexpr size_t kMaxListEntries = 1000;
inline constexpr size_t kMaxTitleChars = 200;
inline constexpr size_t kMaxTextBytes = 16 * 1024;
inline constexpr size_t kMaxDepth = 32;  // lists and objects inside one another (real levels: 4)

// A level file that is too large to be played; the message is for the player.
class LevelTooLarge : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The level file's text decoded and checked: LevelTooLarge past a limit above, FormatError when it
// is not JSON or not a level file (not an object, a list that is not a list of objects, an entry
// without its position "x").
JsonValue decode(const std::string& text);

}  // namespace orvanta::level_file
