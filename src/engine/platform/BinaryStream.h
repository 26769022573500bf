#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Appends values to a byte string in a fixed layout: integers little-endian whatever the machine, floats
// as their IEEE-754 bits (so a value read back is the same to the last bit), strings as a length and
// their bytes. Files written on one machine read the same on another.
class BinaryWriter {
public:
    void U8(uint8_t value) { bytes_.push_back(static_cast<char>(value)); }
    void U16(uint16_t value) { Little(value, 2); }
    void U32(uint32_t value) { Little(value, 4); }
    void U64(uint64_t value) { Little(value, 8); }
    void I64(int64_t value) { U64(static_cast<uint64_t>(value)); }
    void F32(float value);
    // A length (32 bits) and the bytes.
    void String(std::string_view text);

    const std::string& Bytes() const { return bytes_; }
    // Hands the bytes over and starts empty again.
    std::string Take();
    size_t Size() const { return bytes_.size(); }

private:
    void Little(uint64_t value, int byteCount);

    std::string bytes_;
};

// Reads what a BinaryWriter wrote, from a view that must outlive the reader. A read past the end, or of
// a string longer than what is left, fails: it returns zero (or an empty string), and the reader stays
// failed from then on, so a caller may read a whole group of values and check Ok() once after them.
class BinaryReader {
public:
    explicit BinaryReader(std::string_view bytes) : bytes_(bytes) {}

    uint8_t U8() { return static_cast<uint8_t>(Little(1)); }
    uint16_t U16() { return static_cast<uint16_t>(Little(2)); }
    uint32_t U32() { return static_cast<uint32_t>(Little(4)); }
    uint64_t U64() { return Little(8); }
    int64_t I64() { return static_cast<int64_t>(U64()); }
    float F32();
    std::string String();

    bool Ok() const { return ok_; }
    // Marks the reader failed: for a caller that finds a value announcing more than the bytes can hold.
    void Fail() { ok_ = false; }
    bool AtEnd() const { return position_ == bytes_.size(); }
    size_t Position() const { return position_; }
    size_t Remaining() const { return bytes_.size() - position_; }

private:
    uint64_t Little(int byteCount);

    std::string_view bytes_;
    size_t position_ = 0;
    bool ok_ = true;
};

// FNV-1a, 64 bits: a quick fingerprint of bytes, to notice a changed or damaged file (not a defence
// against a deliberate forgery). `seed` continues an earlier digest.
uint64_t Fnv1a64(std::string_view bytes, uint64_t seed = 0xcbf29ce484222325ULL);

}  // namespace engine
