// Small elements for runtime tests: a recorder that keeps what reached its work
// point, a source whose var point answers a set record, and a relay that adds to an
// integer and hands it on with a redirect, as the storage elements do.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Share.h"
#include "tests/runtime/Records.h"

namespace probes {

// Counts live objects of every probe, so that tests can prove each was destroyed once.
// Each probe gets the next serial number; destruction order is recorded by serial.
struct Census {
    static inline int constructed = 0;
    static inline int destroyed = 0;
    static inline std::vector<int> destructionOrder;
    static void reset() {
        constructed = destroyed = 0;
        destructionOrder.clear();
    }
};

class Counted : public TObject {
public:
    const int serial = ++Census::constructed;
    ~Counted() override {
        ++Census::destroyed;
        Census::destructionOrder.push_back(serial);
    }
};

class Recorder : public Counted {
public:
    std::vector<TData> calls;
    std::vector<std::uint16_t> indexes;
    void workRecord(TData& data, std::uint16_t index) {
        calls.push_back(data);
        indexes.push_back(index);
    }
};

class Source : public Counted {
public:
    TData answer;
    int pulls = 0;
    void varAnswer(TData& data, std::uint16_t) {
        ++pulls;
        data = answer;
    }
};

// Adds Step to the integer it reads (from dataIn, else its input) and redirects the
// sum to eventResult; with the flat loop of the dispatcher a chain of relays adds up
// without nesting.
class Relay : public Counted {
public:
    std::int32_t Step = 1;
    TPointRec eventResult;
    TPointRec dataIn;
    std::vector<std::int32_t>* trace = nullptr;
    void workAdd(TData& data, std::uint16_t) {
        const std::int32_t value = readInteger(data, dataIn, 0) + Step;
        if (trace != nullptr) trace->push_back(value);
        redirectInteger(data, eventResult, value);
    }
};

// Answers a pull with the integer it reads through dataIn plus Step.
class Adder : public Counted {
public:
    std::int32_t Step = 0;
    TPointRec dataIn;
    void varSum(TData& data, std::uint16_t) {
        TData none;
        makeInteger(data, readInteger(none, dataIn, 0) + Step);
    }
};

// Answer as Source does, and also without a record: Lender lends its record, Teller
// tells a number or a text as a value where its record is one a maker makes in a
// fresh record and lends it otherwise. Their handlers still count the pulls that
// reach them, so a test sees which reads took the quick answer.
class Lender : public Counted {
public:
    TData answer;
    int pulls = 0;
    void varAnswer(TData& data, std::uint16_t) {
        ++pulls;
        data = answer;
    }
    static const TData* lent(void* target, std::uint16_t) {
        return &static_cast<Lender*>(target)->answer;
    }
};

class Teller : public Counted {
public:
    TData answer;
    int pulls = 0;
    int answers = 0;
    void varAnswer(TData& data, std::uint16_t) {
        ++pulls;
        data = answer;
    }
    static bool tell(void* target, std::uint16_t, TAnswerView& view) {
        auto& teller = *static_cast<Teller*>(target);
        ++teller.answers;
        const TData& a = teller.answer;
        const bool fresh = a.nextPoint == nullptr && a.nextValue == nullptr;
        if (fresh && a.kind == kindInteger && a.realValue == 0.0 && a.textValue.empty())
            answerInteger(view, a.intValue);
        else if (fresh && a.kind == kindReal && a.intValue == 0 && a.textValue.empty())
            answerReal(view, a.realValue);
        else if (fresh && a.kind == kindText && a.intValue == 0 && a.realValue == 0.0)
            answerText(view, a.textValue);
        else
            lendRecord(view, a);
        return true;
    }
};

// Answers a real or its rounding to an integer, by its switch, and lends that number.
class NumberLender : public Counted {
public:
    double value = 0.0;
    std::uint8_t asReal = 0;
    int pulls = 0;
    void varAnswer(TData& data, std::uint16_t) {
        ++pulls;
        if (asReal == 1)
            makeReal(data, value);
        else
            makeInteger(data, realToInteger(value));
    }
    static TLentNumber lent(void* target, std::uint16_t) {
        const auto& lender = *static_cast<NumberLender*>(target);
        return {&lender.value, &lender.asReal};
    }
};

// Answers a text record of its text, and lends that text.
class TextLender : public Counted {
public:
    TText text;
    int pulls = 0;
    void varAnswer(TData& data, std::uint16_t) {
        ++pulls;
        makeText(data, text);
    }
    static const TText* lent(void* target, std::uint16_t) {
        return &static_cast<TextLender*>(target)->text;
    }
};

}  // namespace probes

template <>
inline constexpr TLentRecord lentRecordOf<&probes::Lender::varAnswer> = &probes::Lender::lent;
template <>
inline constexpr TLentTextOf lentTextOf<&probes::TextLender::varAnswer> = &probes::TextLender::lent;
template <>
inline constexpr TLentNumberOf lentNumberOf<&probes::NumberLender::varAnswer> =
    &probes::NumberLender::lent;
template <>
inline constexpr TQuickAnswer quickAnswerOf<&probes::Teller::varAnswer> = &probes::Teller::tell;
