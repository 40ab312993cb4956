// The one assertion of the fuzz targets: a property that does not hold prints what
// was expected, with the values involved, and aborts, so that libFuzzer keeps the
// input as a finding. The message is only built when the property fails.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzzcheck {

[[noreturn]] inline void fail(const char* property, const char* file, int line,
                              const std::string& context) {
    std::fprintf(stderr, "%s:%d: property does not hold: %s\n  %s\n", file, line, property,
                 context.c_str());
    std::abort();
}

// Bytes as a C-like literal, so that a finding can be read (and pasted into a test).
inline std::string quoted(std::string_view bytes) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string text = "\"";
    for (const char c : bytes) {
        const auto code = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            text += '\\';
            text += c;
        } else if (code >= 32 && code < 127) {
            text += c;
        } else {
            text += "\\x";
            text += hex[code >> 4];
            text += hex[code & 15];
        }
    }
    return text + "\"";
}

}  // namespace fuzzcheck

#define FUZZ_CHECK(condition, context)                                              \
    do {                                                                            \
        if (!(condition)) fuzzcheck::fail(#condition, __FILE__, __LINE__, context); \
    } while (0)
