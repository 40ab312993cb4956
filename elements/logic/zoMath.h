// The arithmetic element: two operands, one fixed operation (add, subtract or
// multiply) chosen when the scheme is built, and a result handed on as an integer
// or as a real. The result is stored before the event fires, so an element
// downstream that pulls varResult while handling the event sees the new value.
#pragma once

#include <cstdint>

#include "runtime/Share.h"

class TZOMath : public TObject {
public:
    static constexpr std::uint8_t opAdd = 0;
    static constexpr std::uint8_t opSubtract = 1;
    static constexpr std::uint8_t opMultiply = 2;

    std::uint8_t Operation = opAdd;
    double Operand1 = 0.0;  // default of the first operand
    double Operand2 = 0.0;  // default of the second operand
    // 1: the result is handed on as a real; any other value: as an integer.
    std::uint8_t ResultType = 0;
    TPointRec eventResult;
    TPointRec dataOperand1;
    TPointRec dataOperand2;

    // Sets the current result; called once at construction.
    void InitialResult(double value);

    // Reads the first operand, then the second (each: linked point, else a non-zero
    // default, else the incoming value, which is consumed), stores the result and
    // fires it as a new record. An Operation other than the three known ones
    // computes and fires nothing.
    void workCalc(TData& input, std::uint16_t index);
    // Answers the current result: rounded to an integer (ties to even, low 32 bits)
    // or as the real itself, by ResultType.
    void varResult(TData& result, std::uint16_t index);
    // The number varResult makes its record of, with ResultType as the switch between
    // real and integer: lent to readers.
    static TLentNumber lentResult(void* target, std::uint16_t index);

private:
    double result_ = 0.0;
};

template <>
inline constexpr TLentNumberOf lentNumberOf<&TZOMath::varResult> = &TZOMath::lentResult;
