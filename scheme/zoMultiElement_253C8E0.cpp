/*
 * Joins two code texts in two steps. The incoming work runs joinSeparator, which pulls wire 0 and
 * adds the fixed middle part; its event runs joinCorrection, which pulls that result and wire 1;
 * the finished text then leaves through event 0.
 */
#include "zoMultiElement_253C8E0.h"

#include "runtime/SchemeLink.h"
#include "runtime/SubSchemeBuild.h"

TClassMultiElement_253C8E0::TClassMultiElement_253C8E0(TZOMultiElement* container, TParentHandle,
                                                       TObject* ownerScheme)
    : OwnerScheme(ownerScheme) {
    editMulti = newBoundary(1, 1);

    codeWires = std::make_unique<TZOCableVar>();
    codeWires->setWireCount(2);
    codeWires->WireBase = 0;

    joinSeparator = std::make_unique<TZOStrCat>();
    joinSeparator->Str1 = "";
    joinSeparator->Str2 = "  00  ";

    joinCorrection = std::make_unique<TZOStrCat>();
    joinCorrection->Str1 = "";
    joinCorrection->Str2 = "";

    attachBoundary(*this, *editMulti, container);

    link<&TZOStrCat::workConcat>(editMulti->eventInput[0], joinSeparator);
    link<&TZOStrCat::varResult>(editMulti->dataOutput[0], joinCorrection);
    link<&TZOEditMulti::varInput>(codeWires->dataCable, editMulti, 0);
    link<&TZOCableVar::varWire>(joinSeparator->dataStr1, codeWires, 0);
    link<&TZOStrCat::workConcat>(joinSeparator->eventResult, joinCorrection);
    // Pulls the text joinSeparator has just built, so the two steps cannot be swapped: "0000003C"
    // and "8000" give "0000003C  00  8000".
    link<&TZOStrCat::varResult>(joinCorrection->dataStr1, joinSeparator);
    link<&TZOCableVar::varWire>(joinCorrection->dataStr2, codeWires, 1);
    link<&TZOEditMulti::workOutput>(joinCorrection->eventResult, editMulti, 0);
}
