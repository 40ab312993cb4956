#include "zoStrCat.h"

void TZOStrCat::workConcat(TData& input, std::uint16_t) {
    const TText left = readText(input, dataStr1, Str1);
    const TText right = readText(input, dataStr2, Str2);
    // assign/append keep Result's buffer: a recomputation reuses it.
    Result.assign(left);
    Result.append(right);
    redirectText(input, eventResult, Result);
}

void TZOStrCat::varResult(TData& result, std::uint16_t) { makeText(result, Result); }
