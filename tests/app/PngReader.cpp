/*
 * Decodes PNG files for the tests with stb_image, whose implementation is compiled here as static
 * functions so that it cannot clash with another copy in the program.
 */
#include "PngReader.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace crownfield::testing {

std::optional<Picture> ReadPng(const std::string& file, std::string& error) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 asks for RGBA whatever the file holds; `channels` receives the file's own count.
    stbi_uc* data = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (data == nullptr) {
        error = "cannot read '" + file + "': " + stbi_failure_reason();
        return std::nullopt;
    }
    Picture picture{width, height,
                    std::vector<uint8_t>(data, data + static_cast<size_t>(width) * height * 4)};
    stbi_image_free(data);
    return picture;
}

}  // namespace crownfield::testing
