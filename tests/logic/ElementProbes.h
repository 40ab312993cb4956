// Probes for element and scheme tests: the runtime tests' recorder and source, more
// record makers, a comparison of values, and a fixture base that switches the
// runtime on.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Share.h"
#include "tests/runtime/Probes.h"

namespace probes {

// Recorder, Source, integerRecord and textRecord are the runtime tests' probes.
inline TData realRecord(double value) {
    TData data;
    makeReal(data, value);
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
