/*
 * Encodes a picture to PNG in memory and only then opens the file, so a picture that is refused or
 * fails to encode leaves an existing file as it was. Each step that fails puts its own message in
 * the caller's error string.
 */
#include "app/PngFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace crownfield {

namespace {

void AppendBytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

bool WriteBytes(const std::filesystem::path& file, const std::string& bytes, std::string& error) {
    // Cleared so that a reason left by some earlier call is not reported here; while it stays 0,
    // the message goes without a reason.
    errno = 0;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out)
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what the stream still buffers, so a full disk may show only here, and the
    // check below must follow it.
    if (out)
        out.close();
    if (out)
        return true;
    error =
        "cannot write '" + file.string() + "'" + (errno != 0 ? std::string(": ") + std::strerror(errno) : "");
    return false;
}

}  // namespace

bool WritePng(const std::filesystem::path& file, PixelSize size, const std::vector<uint8_t>& rgba,
              std::string& error) {
    // The encoder gets a bare pointer and trusts the dimensions, so a short buffer would be read
    // past its end. A 2x3 picture needs exactly 24 bytes.
    const size_t expected = static_cast<size_t>(size.width) * static_cast<size_t>(size.height) * 4;
    if (size.width <= 0 || size.height <= 0 || rgba.size() != expected) {
        error = "cannot write '" + file.string() + "': the picture is empty or its size does not match";
        return false;
    }
    std::string bytes;
    if (stbi_write_png_to_func(AppendBytes, &bytes, size.width, size.height, 4, rgba.data(),
                               size.width * 4) == 0) {
        error = "cannot encode '" + file.string() + "' as PNG";
        return false;
    }
    return WriteBytes(file, bytes, error);
}

}  // namespace crownfield
