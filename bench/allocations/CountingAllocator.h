#pragma once

namespace crownfield::bench {

// Heap allocations made so far by every thread of the process (malloc and everything built on it).
long long AllocationCount();

}  // namespace crownfield::bench
