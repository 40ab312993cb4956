// The three firmware lines computed directly, by hand, without the scheme: the
// yardstick that the recomputation benchmarks measure the scheme against.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// The header, the data record and the end-of-file record for whole-number inputs.
std::array<std::string, 3> directLines(std::int64_t days, std::int64_t hours, std::int64_t minutes,
                                       std::int64_t seconds, std::int64_t correction);
