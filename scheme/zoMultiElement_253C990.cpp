/*
 * Runs two blocks one after the other and offers both results on one cable. An incoming work
 * starts durationBlock, whose event starts correctionBlock, whose event leaves through the
 * boundary. The incoming cable is split into the four data inputs of durationBlock, while
 * codeCable reads the two results from the blocks' var outputs.
 */
#include "zoMultiElement_253C990.h"

#include "runtime/SchemeLink.h"
#include "runtime/SubSchemeBuild.h"
#include "zoMultiElement_253CAF0.h"
#include "zoMultiElement_253CC50.h"

TClassMultiElement_253C990::TClassMultiElement_253C990(TZOMultiElement* container,
                                                       TParentHandle parentWindow,
                                                       TObject* ownerScheme)
    : OwnerScheme(ownerScheme) {
    editMulti = newBoundary(1, 1);

    durationWires = std::make_unique<TZOCableVar>();
    durationWires->setWireCount(4);
    durationWires->WireBase = 0;

    durationBlock = newContainer(parentWindow, this, 1, 4);

    codeCable = std::make_unique<TZOCableData>();
    codeCable->setWireCount(2);
    codeCable->WireBase = 0;

    correctionBlock = newContainer(parentWindow, this, 1, 1);

    attachBoundary(*this, *editMulti, container);

    link<&TZOMultiElement::workInput>(editMulti->eventInput[0], durationBlock, 0);
    link<&TZOCableData::varCable>(editMulti->dataOutput[0], codeCable);
    link<&TZOEditMulti::varInput>(durationWires->dataCable, editMulti, 0);
    // The correction is computed after the duration, so when event 0 fires both wires of codeCable
    // answer with codes of the same recompute. Firing from durationBlock directly would put a new
    // cycle code beside an old correction code.
    link<&TZOMultiElement::workInput>(durationBlock->eventOutput[0], correctionBlock, 0);
    link<&TZOCableVar::varWire>(durationBlock->dataInput[0], durationWires, 0);
    link<&TZOCableVar::varWire>(durationBlock->dataInput[1], durationWires, 1);
    link<&TZOCableVar::varWire>(durationBlock->dataInput[2], durationWires, 2);
    link<&TZOCableVar::varWire>(durationBlock->dataInput[3], durationWires, 3);
    link<&TZOMultiElement::varOutput>(codeCable->dataWire[0], durationBlock, 0);
    link<&TZOMultiElement::varOutput>(codeCable->dataWire[1], correctionBlock, 0);
    link<&TZOEditMulti::workOutput>(correctionBlock->eventOutput[0], editMulti, 0);
    link<&TZOEditMulti::varInput>(correctionBlock->dataInput[0], editMulti, 1);

    durationBlock->setFactory(&buildSubScheme<TClassMultiElement_253CAF0>);
    correctionBlock->setFactory(&buildSubScheme<TClassMultiElement_253CC50>);
}
