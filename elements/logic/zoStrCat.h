// Joins two texts and keeps the result. The left text is read before the right
// one, so with nothing linked and both defaults empty a single incoming value
// becomes the left text and the right text is empty.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/Share.h"

class TZOStrCat : public TObject {
public:
    TText Result;        // the last concatenation
    std::string Str1;    // default of the left text
    std::string Str2;    // default of the right text
    TPointRec dataStr2;
    TPointRec dataStr1;
    TPointRec eventResult;

    // Ends with a redirect of Result to eventResult.
    void workConcat(TData& input, std::uint16_t index);
    // Answers Result as a text.
    void varResult(TData& result, std::uint16_t index);
    // The text varResult makes its record of: Result, lent to readers.
    static const TText* lentResult(void* target, std::uint16_t index);

private:
    // workConcat by the whole reads, out of line.
    [[gnu::noinline]] void concatReading(TData& input);
};

template <>
inline constexpr TLentTextOf lentTextOf<&TZOStrCat::varResult> = &TZOStrCat::lentResult;
