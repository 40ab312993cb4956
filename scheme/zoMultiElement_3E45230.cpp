/*
 * Builds one text by three concatenations in a row, started by work 0. They run as append00,
 * appendWire1, appendFF, which differs from their creation order, and each pulls the result of the
 * one before. Cycle 00015180 and correction 8000 give 00015180008000FF.
 */
#include "zoMultiElement_3E45230.h"

#include "runtime/SchemeLink.h"
#include "runtime/SubSchemeBuild.h"

TClassMultiElement_3E45230::TClassMultiElement_3E45230(TZOMultiElement* container, TParentHandle,
                                                       TObject* ownerScheme)
    : OwnerScheme(ownerScheme) {
    editMulti = newBoundary(1, 1);

    appendFF = std::make_unique<TZOStrCat>();
    appendFF->Str1 = "";
    appendFF->Str2 = "FF";

    append00 = std::make_unique<TZOStrCat>();
    append00->Str1 = "";
    append00->Str2 = "00";

    codeWires = std::make_unique<TZOCableVar>();
    codeWires->setWireCount(2);
    codeWires->WireBase = 0;

    appendWire1 = std::make_unique<TZOStrCat>();
    appendWire1->Str1 = "";
    appendWire1->Str2 = "";

    attachBoundary(*this, *editMulti, container);

    link<&TZOStrCat::workConcat>(editMulti->eventInput[0], append00);
    // Var 0 reads the result kept in appendFF; a pull does not run the chain, so changed codes
    // show up only after work 0.
    link<&TZOStrCat::varResult>(editMulti->dataOutput[0], appendFF);
    link<&TZOEditMulti::varInput>(codeWires->dataCable, editMulti, 0);
    link<&TZOCableVar::varWire>(append00->dataStr1, codeWires, 0);
    link<&TZOStrCat::workConcat>(append00->eventResult, appendWire1);
    link<&TZOStrCat::varResult>(appendWire1->dataStr1, append00);
    link<&TZOCableVar::varWire>(appendWire1->dataStr2, codeWires, 1);
    link<&TZOStrCat::workConcat>(appendWire1->eventResult, appendFF);
    link<&TZOStrCat::varResult>(appendFF->dataStr1, appendWire1);
    link<&TZOEditMulti::workOutput>(appendFF->eventResult, editMulti, 0);
}
