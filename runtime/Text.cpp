#include "Text.h"

#include <ostream>

std::ostream& operator<<(std::ostream& out, const TText& text) { return out << text.view(); }
