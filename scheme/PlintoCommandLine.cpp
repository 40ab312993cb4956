/*
 * Finds the first parameter in a raw command line, and builds such a line from an argument array.
 * Both sides share isSeparator, so an argument that holds a separator is quoted by one and kept
 * whole by the other: the arguments p and a b become p "a b", from which firstParameter returns a
 * b.
 */
#include "scheme/PlintoCommandLine.h"

#include <cstddef>

namespace {

bool isSeparator(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code >= 1 && code <= 32;
}

}  // namespace

std::string firstParameter(std::string_view commandLine) {
    commandLine = commandLine.substr(0, commandLine.find('\0'));
    const std::size_t length = commandLine.size();
    std::size_t position = 0;
    for (int token = 0;; ++token) {
        while (position < length) {
            if (isSeparator(commandLine[position])) {
                ++position;
            } else if (commandLine[position] == '"' && position + 1 < length &&
                       commandLine[position + 1] == '"') {
                // An empty pair of quotes before a token is skipped like a separator, so p "" /ih
                // yields /ih.
                position += 2;
            } else {
                break;
            }
        }
        if (position >= length) return {};
        const std::size_t start = position;
        while (position < length && !isSeparator(commandLine[position])) {
            if (commandLine[position] == '"') {
                // Quotes may open in the middle of a token, and separators inside them do not end
                // it. Without a closing quote the token runs to the end of the line.
                const std::size_t closing = commandLine.find('"', position + 1);
                position = closing == std::string_view::npos ? length : closing + 1;
            } else {
                ++position;
            }
        }
        // Token 0 is the program, so the second token found is the answer.
        if (token == 1) {
            std::string_view parameter = commandLine.substr(start, position - start);
            // Only one enclosing pair is removed; quotes further inside stay. The size test keeps
            // a lone quote from counting as both ends.
            if (parameter.size() >= 2 && parameter.front() == '"' && parameter.back() == '"')
                parameter = parameter.substr(1, parameter.size() - 2);
            return std::string(parameter);
        }
    }
}

std::string commandLineFromArguments(int argc, const char* const* argv) {
    // Token 0 only stands for the program: its double quotes are dropped and an empty
    // path becomes a name, so that it is always exactly one token (a Linux path may be
    // empty or hold quotes, which would shift or swallow the parameters).
    std::string program;
    if (argc > 0)
        for (const char* c = argv[0]; *c != '\0'; ++c)
            if (*c != '"') program.push_back(*c);
    if (program.empty()) program = "program";
    std::string line;
    for (int i = 0; i < argc; ++i) {
        const std::string_view argument = i == 0 ? std::string_view(program) : argv[i];
        if (i > 0) line.push_back(' ');
        // An empty argument is written as two quotes, which firstParameter passes over.
        bool needsQuotes = argument.empty();
        for (const char c : argument) needsQuotes = needsQuotes || isSeparator(c);
        if (needsQuotes) line.push_back('"');
        line += argument;
        if (needsQuotes) line.push_back('"');
    }
    return line;
}
