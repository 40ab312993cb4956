// The window program's end on an exception nobody caught. The C++ library's own
// handler writes the exception's type to the standard error stream, which a program
// of the GUI subsystem does not have, and brings the C++ name demangler with it
// (about 45 KB of a program of 600). This one ends the program as that handler does
// after its text. It replaces the library's by name when the program is linked, so it
// is a source of the executable itself, never of a library linked after the C++
// library's.
#include <cstdlib>
#include <exception>

namespace __gnu_cxx {

void __verbose_terminate_handler() { std::abort(); }

}  // namespace __gnu_cxx
