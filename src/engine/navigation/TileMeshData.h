#pragma once

#include <memory>

namespace engine::navigation {

// Detour tile data, freed with Detour's allocator unless handed over to the navigation mesh.
class TileMeshData {
public:
    TileMeshData() = default;
    TileMeshData(unsigned char* data, int size) : data_(data), size_(size) {}

    bool IsEmpty() const { return data_ == nullptr; }
    int Size() const { return size_; }
    // Hands the data to the caller, who frees it (the navigation mesh does once it owns the tile).
    unsigned char* Release() { return data_.release(); }

private:
    struct DetourFree {
        void operator()(unsigned char* data) const;
    };
    std::unique_ptr<unsigned char, DetourFree> data_;
    int size_ = 0;
};

}  // namespace engine::navigation
