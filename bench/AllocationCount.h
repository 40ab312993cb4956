// Counts heap allocations: this benchmark program replaces the global operator new
// (in AllocationCount.cpp, a unit of its own so that the compiler never pairs the
// replacement's malloc with a delete it sees inlined elsewhere).
#pragma once

#include <cstdint>

// Every call of the global operator new so far, in this process.
std::int64_t allocationCount();
