// The string list's lines after a random sequence of operations agree with a plain
// model: Strings cuts a text at each CR or CR LF (a lone LF stays in its line, a
// break at the end adds no empty line) and replaces the lines; workClear empties the
// list and reports a change; workInsert takes its index from the incoming value
// (an integer as it is, a real rounded half to even, a text by its leading number
// with -1 for an empty text and for one that reads as 0 without starting with "0",
// -1 for every other kind), appends for -1, does nothing and reports nothing below
// -1 or beyond the end, and otherwise inserts the line (from dataString when it is
// linked, else the incoming value as text) and reports a change.
//
// Input: a sequence of operations, each chosen by a byte from the end of the input,
// with texts taken from its start.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "elements/logic/zoStrList.h"
#include "runtime/SchemeLink.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzModels.h"

namespace {

using fuzzcheck::quoted;

class Counter : public TObject {
public:
    int changes = 0;
    void workCount(TData&, std::uint16_t) { ++changes; }
};

class LineSource : public TObject {
public:
    std::string line;
    void varLine(TData& data, std::uint16_t) { makeText(data, line); }
};

std::vector<std::string> modelStrings(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t cr = text.find('\r', start);
        if (cr == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, cr - start));
        start = cr + 1;
        if (start < text.size() && text[start] == '\n') ++start;
    }
    return lines;
}

std::int64_t modelIndex(const TData& record) {
    switch (record.kind) {
        case kindInteger:
            return record.intValue;
        case kindReal:
            return fuzzmodel::realToInteger(record.realValue);
        case kindText: {
            const std::string_view text = record.textValue;
            if (text.empty()) return -1;
            const std::int32_t value = fuzzmodel::textToInteger(text);
            return value == 0 && text[0] != '0' ? -1 : value;
        }
        default:
            return -1;
    }
}

template <class Line>
std::string describe(const std::vector<Line>& lines) {
    std::string text = std::to_string(lines.size()) + " lines:";
    for (const Line& line : lines) text += " " + quoted(std::string_view(line));
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool started = (installDispatchers(), true);
    (void)started;
    FuzzedDataProvider input(data, size);

    TZOStrList list;
    Counter counter;
    LineSource source;
    link<&Counter::workCount>(list.eventChange, &counter);
    TPointRec clear, insert;
    link<&TZOStrList::workClear>(clear, &list, 1);
    link<&TZOStrList::workInsert>(insert, &list, 6);
    std::vector<std::string> model;
    std::string log;

    for (int step = 0; step < 64 && input.remaining_bytes() > 0; ++step) {
        const int changesBefore = counter.changes;
        bool reported = false;
        switch (input.ConsumeIntegralInRange(0, 7)) {
            case 0: {
                const std::string text = input.ConsumeRandomLengthString(256);
                log += " Strings(" + quoted(text) + ")";
                list.Strings(text);
                model = modelStrings(text);
                break;
            }
            case 1:
                log += " clear";
                fireEmpty(clear);
                model.clear();
                reported = true;
                break;
            default: {
                // An index near the interesting range most of the time.
                TData record;
                const auto count = static_cast<std::int32_t>(model.size());
                switch (input.ConsumeIntegralInRange(0, 5)) {
                    case 0:
                        makeInteger(record, input.ConsumeIntegralInRange(-3, count + 2));
                        break;
                    case 1:
                        makeInteger(record, input.ConsumeIntegral<std::int32_t>());
                        break;
                    case 2:
                        makeReal(record,
                                 input.ConsumeFloatingPointInRange<double>(-4.0, count + 3.0));
                        break;
                    case 3:
                        makeReal(record,
                                 fuzzmodel::bitsToDouble(input.ConsumeIntegral<std::uint64_t>()));
                        break;
                    case 4:
                        makeText(record, input.ConsumeRandomLengthString(16));
                        break;
                    default:
                        record.kind = input.ConsumeIntegral<std::uint8_t>();
                        break;
                }
                const bool linked = input.ConsumeBool();
                if (linked) {
                    source.line = input.ConsumeRandomLengthString(32);
                    link<&LineSource::varLine>(list.dataString, &source);
                } else {
                    list.dataString = TPointRec{};
                }
                std::int64_t at = modelIndex(record);
                log += " insert(kind " + std::to_string(record.kind) + ", index " +
                       std::to_string(at) + (linked ? ", linked " + quoted(source.line) : "") + ")";
                const std::string line = linked ? source.line : toText(record).str();
                const auto lines = static_cast<std::int64_t>(model.size());
                if (at >= -1 && at <= lines) {
                    if (at == -1) at = lines;
                    model.insert(model.begin() + static_cast<std::ptrdiff_t>(at), line);
                    reported = true;
                }
                fireEvent(insert, record);
                break;
            }
        }
        FUZZ_CHECK(std::equal(list.lines().begin(), list.lines().end(), model.begin(), model.end()),
                   "after" + log + ": " + describe(list.lines()) + ", expected " + describe(model));
        FUZZ_CHECK(counter.changes - changesBefore == (reported ? 1 : 0), "after" + log);
    }
    return 0;
}
