// Client of the online score table: posts the player's total score, answers with the table's top
// rows and the player's own row.
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/task.h"

namespace orvanta {

struct ScoreEntry {
  int rank = 0;
  std::string nick;
  int score = 0;
  bool isMe = false;

  // A row of the answer; none when it is not an object, lacks a member or holds a number beyond
  // the int range. A member of the wrong type throws a type error.
  static std::optional<ScoreEntry> parse(const nlohmann::ordered_json& value);
  bool operator==(const ScoreEntry&) const = default;
};

struct ScoreTable {
  std::vector<ScoreEntry> top;
  std::optional<ScoreEntry> me;
  bool inTop = false;
};

// A refusal or a bad answer of the server. The screens show `error`; what() only names the type.
class ScoreException : public std::exception {
 public:
  explicit ScoreException(std::string error) : error(std::move(error)) {}
  const char* what() const noexcept override { return "ScoreException"; }
  std::string error;
};

class ScoreService {
 public:
  // Limit on the whole exchange; tests shorten it.
  static inline double timeoutSeconds = 12;
  static constexpr int maxNickLength = 32;  // code points

  // Posts the total score under this installation's id. Transport failures and the time-out pass
  // through as engine::HttpError / engine::HttpTimeout; the server's refusals as ScoreException.
  static engine::Task<ScoreTable> save(std::string nick, int score);
  // One exchange of the protocol with the given request body.
  static engine::Task<ScoreTable> call(nlohmann::ordered_json body);

  // The score script's full address.
  static std::string url();
  // Replaces the server's base address (tests: a loopback server); "" restores the built-in one.
  static void setBaseUrl(std::string base);

  // The nickname as sent: valid UTF-8, control characters removed, trimmed, at most 32 code points.
  static std::string cleanNick(std::string_view nick);
  // Text from the server as shown or printed: valid UTF-8 on one line, control characters removed,
  // line breaks turned into single spaces, trimmed.
  static std::string plainText(std::string_view text);
};

}  // namespace orvanta
