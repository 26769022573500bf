/*
 * Turns numbers and strings into a byte string and back; everything wider than a byte goes through
 * the two Little() functions, which fix the byte order.
 */
#include "engine/platform/BinaryStream.h"

#include <utility>

#include "engine/math/BitCast.h"

namespace engine {

void BinaryWriter::F32(float value) {
    U32(BitCast<uint32_t>(value));
}

void BinaryWriter::String(std::string_view text) {
    U32(static_cast<uint32_t>(text.size()));
    bytes_.append(text);
}

std::string BinaryWriter::Take() {
    std::string taken = std::move(bytes_);
    // A moved-from string has unspecified contents, so it is cleared explicitly.
    bytes_.clear();
    return taken;
}

// Lowest byte first: 0x1234 in two bytes becomes 34 12.
void BinaryWriter::Little(uint64_t value, int byteCount) {
    for (int i = 0; i < byteCount; ++i)
        bytes_.push_back(static_cast<char>((value >> (8 * i)) & 0xffu));
}

float BinaryReader::F32() {
    return BitCast<float>(U32());
}

std::string BinaryReader::String() {
    const uint32_t length = U32();
    // Checked before allocating, so a damaged length cannot request a huge string.
    if (!ok_ || length > Remaining()) {
        ok_ = false;
        return {};
    }
    std::string text(bytes_.substr(position_, length));
    position_ += length;
    return text;
}

uint64_t BinaryReader::Little(int byteCount) {
    if (!ok_ || Remaining() < static_cast<size_t>(byteCount)) {
        ok_ = false;
        return 0;
    }
    uint64_t value = 0;
    for (int i = 0; i < byteCount; ++i)
        value |= static_cast<uint64_t>(static_cast<uint8_t>(bytes_[position_ + i])) << (8 * i);
    position_ += byteCount;
    return value;
}

uint64_t Fnv1a64(std::string_view bytes, uint64_t seed) {
    uint64_t hash = seed;
    for (char byte : bytes) {
        // The cast stops a negative char from sign-extending into the upper bits.
        hash ^= static_cast<uint8_t>(byte);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

}  // namespace engine
