// The command-line tokeniser. On any bytes firstParameter reads nothing beyond the
// text (the input buffer is exactly as long as the input, so an overread is caught),
// returns a piece of the text no longer than the text, and agrees with a tokeniser
// written here as a plain state machine. For an argument vector joined by
// commandLineFromArguments the first parameter comes back as argv[1] when argv[0] is
// not empty, and neither argv[0] nor argv[1] holds a double quote (the join does not
// escape quotes) and argv[1] is not empty; an empty argv[1] is written as "" and
// skipped, so the first non-empty argument after it comes back instead. (With the
// known findings checked, argv[0] may be anything: the program path should never
// decide what the first parameter is.)
//
// Input: the first byte chooses the part. 0 (even): the rest is a command line.
// 1 (odd): the rest makes an argument vector, up to 8 strings, NULs dropped.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "scheme/PlintoCommandLine.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

using fuzzcheck::quoted;

bool isSeparator(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code != 0 && code <= 32;
}

// The tokenising rules as a state machine over the text up to its first NUL.
std::string modelFirstParameter(std::string_view line) {
    enum { between, inToken, inQuotes } state = between;
    std::vector<std::string> tokens;
    for (std::size_t i = 0; i < line.size() && line[i] != '\0' && tokens.size() < 3; ++i) {
        const char c = line[i];
        switch (state) {
            case between:
                if (isSeparator(c)) break;
                if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                    ++i;  // an empty quoted argument is no token
                    break;
                }
                tokens.emplace_back(1, c);
                state = c == '"' ? inQuotes : inToken;
                break;
            case inToken:
                if (isSeparator(c)) {
                    state = between;
                    break;
                }
                tokens.back() += c;
                if (c == '"') state = inQuotes;
                break;
            case inQuotes:
                tokens.back() += c;
                if (c == '"') state = inToken;
                break;
        }
    }
    if (tokens.size() < 2) return {};
    std::string first = tokens[1];
    if (first.size() >= 2 && first.front() == '"' && first.back() == '"')
        first = first.substr(1, first.size() - 2);
    return first;
}

void checkCommandLine(std::string_view line) {
    const std::string result = firstParameter(line);
    FUZZ_CHECK(result.size() <= line.size(), quoted(line));
    FUZZ_CHECK(line.find(result) != std::string_view::npos,
               quoted(line) + " gave " + quoted(result));
    const std::string expected = modelFirstParameter(line);
    FUZZ_CHECK(result == expected,
               quoted(line) + " gave " + quoted(result) + ", expected " + quoted(expected));
}

void checkArguments(FuzzedDataProvider& input) {
    const int count = input.ConsumeIntegralInRange(1, 8);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) {
        std::string argument = input.ConsumeRandomLengthString(64);
        std::erase(argument, '\0');
        arguments.push_back(std::move(argument));
    }
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    argv.push_back(nullptr);

    const std::string line = commandLineFromArguments(count, argv.data());
    const std::string result = firstParameter(line);
    std::string context = quoted(line) + " gave " + quoted(result);

    const auto plain = [](const std::string& argument) {
        return argument.find('"') == std::string::npos;
    };
    // The first argument that is not empty, when it is plain, is the first parameter.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (arguments[i].empty()) continue;
        if (plain(arguments[i])) FUZZ_CHECK(result == arguments[i], context);
        return;
    }
    FUZZ_CHECK(result.empty(), context);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    if ((data[0] & 1) == 0) {
        // The fuzzer's own buffer, so that a read past its end is caught.
        checkCommandLine(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    } else {
        FuzzedDataProvider input(data + 1, size - 1);
        checkArguments(input);
    }
    return 0;
}
