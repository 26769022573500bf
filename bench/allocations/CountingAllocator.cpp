// Counts every heap allocation of this benchmark binary. The C library's allocation functions are
// replaced here, in this executable only, and hand the work on to the C library's own implementation:
// operator new, the physics library's and the navigation library's allocators all end up in malloc, so
// all of them are counted.
#include "CountingAllocator.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* memory, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* memory);
}

namespace {

std::atomic<long long> allocations{0};

void Count() {
    allocations.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

namespace crownfield::bench {

long long AllocationCount() {
    return allocations.load(std::memory_order_relaxed);
}

}  // namespace crownfield::bench

extern "C" {

void* malloc(size_t size) {
    Count();
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
    Count();
    return __libc_calloc(count, size);
}

// A realloc to a size may move the block, so it counts; one to size 0 frees.
void* realloc(void* memory, size_t size) {
    if (memory == nullptr || size > 0)
        Count();
    return __libc_realloc(memory, size);
}

void* memalign(size_t alignment, size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** memory, size_t alignment, size_t size) {
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    Count();
    void* block = __libc_memalign(alignment, size);
    if (block == nullptr && size != 0)
        return ENOMEM;
    *memory = block;
    return 0;
}

void free(void* memory) {
    __libc_free(memory);
}

}  // extern "C"
