#include "zoMath.h"

void TZOMath::InitialResult(double value) { result_ = value; }

void TZOMath::workCalc(TData& input, std::uint16_t) {
    // The first operand is read first: with a single incoming value and no links or
    // defaults it becomes operand one and operand two finds the input empty.
    const double a = readReal(input, dataOperand1, Operand1);
    const double b = readReal(input, dataOperand2, Operand2);
    switch (Operation) {
        case opAdd:
            result_ = a + b;
            break;
        case opSubtract:
            result_ = a - b;
            break;
        case opMultiply:
            result_ = a * b;
            break;
        default:
            return;
    }
    // A nested call with a new record; the caller's record stays as the reads left it.
    if (ResultType == 1)
        fireReal(eventResult, result_);
    else
        fireInteger(eventResult, realToInteger(result_));
}

void TZOMath::varResult(TData& result, std::uint16_t) {
    if (ResultType == 1)
        makeReal(result, result_);
    else
        makeInteger(result, realToInteger(result_));
}

TLentNumber TZOMath::lentResult(void* target, std::uint16_t) {
    const auto& math = *static_cast<const TZOMath*>(target);
    return {&math.result_, &math.ResultType};
}
