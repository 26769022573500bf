#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace crownfield {

// Writes an RGBA picture (rows from the top) as a PNG. On failure returns false and says why in `error`.
bool WritePng(const std::filesystem::path& file, PixelSize size, const std::vector<uint8_t>& rgba,
              std::string& error);

}  // namespace crownfield
