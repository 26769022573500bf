#pragma once

#include <string_view>

#include "content/ContentFolder.h"

namespace crownfield {

// Parses JSON text keeping fields in file order; a syntax error becomes a message for people
// ("not valid JSON: parse error at line 3, column 5: ...").
JsonResource ParseJson(std::string_view text);

}  // namespace crownfield
