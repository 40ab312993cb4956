// Correction code: the correction plus 32768, rounded to an integer, as at least 4
// upper-case hex digits ("8000" for 0, "7FFF" for -1, "10000" for 32768, 8 digits
// for anything negative). Boundary: work 0 computes; data 0 the correction; event 0
// fires with the new text; var 0 answers the last one.
#pragma once

#include <memory>

#include "elements/logic/zoConvertor.h"
#include "elements/logic/zoMath.h"
#include "elements/logic/zoMemory.h"
#include "runtime/zoEditMulti.h"
#include "runtime/zoMultiBase.h"

class TZOMultiElement;

class TClassMultiElement_253CC50 : public TClassMultiBase {
public:
    TClassMultiElement_253CC50(TZOMultiElement* container, TParentHandle parentWindow,
                               TObject* ownerScheme);

    TObject* OwnerScheme = nullptr;
    std::unique_ptr<TZOEditMulti> editMulti;
    std::unique_ptr<TZOConvertor> hexCorrection;
    std::unique_ptr<TZOMemory> correctionCode;
    std::unique_ptr<TZOMath> correctionOffset;
};
