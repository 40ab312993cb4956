/*
 * Turns a record into an integer, real or text by switching on its kind and reading only the
 * matching payload. The kind is compared whole, so an integer kind carrying redirectFlag, 1 + 128
 * = 129, lands in the default branch.
 */
#include "Value.h"

#include "NumberText.h"

std::int32_t toInteger(const TData& data) {
    switch (data.kind) {
        case kindInteger:
            return data.intValue;
        case kindText:
            return textToInteger(data.textValue);
        case kindReal:
            return realToInteger(data.realValue);
        default:
            return 0;
    }
}

double toReal(const TData& data) {
    switch (data.kind) {
        case kindInteger:
            return static_cast<double>(data.intValue);
        case kindText:
            return textToReal(data.textValue);
        case kindReal:
            return data.realValue;
        default:
            return 0.0;
    }
}

TText toText(const TData& data) {
    switch (data.kind) {
        case kindInteger:
            return integerToText(data.intValue);
        case kindText:
            return data.textValue;
        case kindReal:
            return realToText(data.realValue);
        default:
            return {};
    }
}

std::int32_t toIntegerStrict(const TData& data) {
    switch (data.kind) {
        case kindInteger:
            return data.intValue;
        case kindText: {
            if (data.textValue.empty()) return -1;
            const std::int32_t value = textToInteger(data.textValue);
            // A result of 0 is ambiguous, so the first character decides: "0" gives 0, while a
            // text such as "abc" that converts to 0 gives -1. An integer record holding -1 returns
            // the same number as the marker.
            if (value == 0 && data.textValue.front() != '0') return -1;
            return value;
        }
        case kindReal:
            return realToInteger(data.realValue);
        default:
            return -1;
    }
}
