// Probe elements for element and scheme tests: a recorder that keeps every record
// that reached its work point, a source whose var point answers a set record (and
// counts its pulls), and a fixture base that switches the runtime on.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Share.h"

namespace probes {

class Recorder : public TObject {
public:
    std::vector<TData> calls;
    void workRecord(TData& data, std::uint16_t) { calls.push_back(data); }
};

class Source : public TObject {
public:
    TData answer;
    int pulls = 0;
    void varAnswer(TData& data, std::uint16_t) {
        ++pulls;
        data = answer;
    }
};

inline TData integerRecord(std::int32_t value) {
    TData data;
    makeInteger(data, value);
    return data;
}

inline TData realRecord(double value) {
    TData data;
    makeReal(data, value);
    return data;
}

inline TData textRecord(const std::string& value) {
    TData data;
    makeText(data, value);
    return data;
}

inline TData emptyRecord() { return TData{}; }

// What an unlinked point behind a boundary answers; a Source set to it acts the same.
inline TData noLinkRecord() {
    TData data;
    data.kind = kindNoLink;
    return data;
}

// Same kind and the same payload of that kind (the other payload fields do not count).
inline ::testing::AssertionResult sameValue(const TData& actual, const TData& expected) {
    if (actual.kind != expected.kind)
        return ::testing::AssertionFailure()
               << "kind " << int(actual.kind) << ", expected " << int(expected.kind);
    switch (actual.kind & ~redirectFlag) {
        case kindInteger:
            if (actual.intValue != expected.intValue)
                return ::testing::AssertionFailure()
                       << "integer " << actual.intValue << ", expected " << expected.intValue;
            break;
        case kindText:
            if (actual.textValue != expected.textValue)
                return ::testing::AssertionFailure()
                       << "text \"" << actual.textValue << "\", expected \"" << expected.textValue
                       << "\"";
            break;
        case kindReal:
            if (actual.realValue != expected.realValue)
                return ::testing::AssertionFailure()
                       << "real " << actual.realValue << ", expected " << expected.realValue;
            break;
        default:
            break;
    }
    return ::testing::AssertionSuccess();
}

// Elements only run once the dispatchers are installed (a one-way switch).
class Started : public ::testing::Test {
protected:
    static void SetUpTestSuite() { installDispatchers(); }
};

}  // namespace probes
