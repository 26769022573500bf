#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace crownfield::testing {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // rows from the top

    const uint8_t* Pixel(int x, int y) const {
        return rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
    }
};

// Empty with a message in `error` when the file is missing or not a picture.
std::optional<Picture> ReadPng(const std::string& file, std::string& error);

}  // namespace crownfield::testing
