// How the main program finds its first parameter. The rules work on one command-line
// text, as the original platform hands it over; on Linux the text is rebuilt from the
// argument vector first, so both give the same first parameter.
#pragma once

#include <string>
#include <string_view>

// Token 1 of the command line (token 0 is the program path), or "" when there is
// none. Tokens are separated by runs of characters 1..32; while separators are
// skipped, a pair of double quotes standing together ("") is skipped as well, so an
// empty quoted argument is no token. A double quote inside a token opens a stretch
// that runs to the next double quote, inclusive, in which separators do not end the
// token. A first parameter of two characters or more that begins and ends with a
// double quote loses both quotes. A NUL character ends the text.
std::string firstParameter(std::string_view commandLine);

// Joins the arguments with blanks into one command line: an empty argument becomes
// "" and an argument holding a separator is wrapped in double quotes. The program
// path is always one token: its double quotes are dropped, an empty one is named.
std::string commandLineFromArguments(int argc, const char* const* argv);
