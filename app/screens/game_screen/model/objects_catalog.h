// The objects catalogue: every kind of thing a level can place, by catalogue id.
#pragma once

#include <optional>
#include <string>

#include "app/screens/game_screen/model/entities.h"

namespace orvanta::objects_catalog {

inline constexpr const char* kFile = "assets/catalog/objects.json";

// The catalogue of a decoded file. Throws std::runtime_error on the first fault: a top level that
// is not an object, a group element that is not an object, an "id" that is not text.
Catalog fromJson(const JsonValue& root);
// The same from the file's text; malformed JSON throws too.
Catalog parse(const std::string& text);

// The entry of an id, or nullptr.
const CatalogEntry* find(const Catalog& catalog, const std::optional<std::string>& id);

}  // namespace orvanta::objects_catalog
