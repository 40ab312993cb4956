// Cycle length: days, hours, minutes and seconds, each pulled at the moment its
// step runs, become the total in seconds and then the cycle code text, at least 8
// upper-case hex digits of the 32-bit total. Each product is rounded to an integer
// (ties to even) and the sums stay real until the final rounding, so 2.5 seconds
// give 2 and 3.5 give 4. Boundary: work 0 computes; data 0..3 days, hours,
// minutes, seconds; event 0 fires with the new text; var 0 answers the last one.
#pragma once

#include <memory>

#include "elements/logic/zoConvertor.h"
#include "elements/logic/zoMath.h"
#include "elements/logic/zoMemory.h"
#include "runtime/zoEditMulti.h"
#include "runtime/zoMultiBase.h"

class TZOMultiElement;

class TClassMultiElement_253CAF0 : public TClassMultiBase {
public:
    TClassMultiElement_253CAF0(TZOMultiElement* container, TParentHandle parentWindow,
                               TObject* ownerScheme);

    TObject* OwnerScheme = nullptr;
    std::unique_ptr<TZOEditMulti> editMulti;
    std::unique_ptr<TZOConvertor> hexCycle;
    std::unique_ptr<TZOMath> minutesToSeconds;
    std::unique_ptr<TZOMath> hoursToSeconds;
    std::unique_ptr<TZOMath> daysToSeconds;
    std::unique_ptr<TZOMath> addMinutes;
    std::unique_ptr<TZOMath> addHours;
    std::unique_ptr<TZOMath> addDays;
    std::unique_ptr<TZOMemory> cycleCode;
};
