/*
 * A call from recalcHub enters codesBlock, whose event goes on to displayTextBlock. A call into
 * codeTextBlock goes on to fileLinesBlock, whose two events clear and fill lineList. Nothing here
 * leads from displayTextBlock to codeTextBlock, so the caller has to link that step.
 */
#include "scheme/ComputationLinks.h"

#include "runtime/SchemeLink.h"

// The indexed points must exist before the call: codesBlock needs two data inputs, fileLinesBlock
// two event outputs.
void linkComputation(const ComputationParts& p) {
    link<&TZOMultiElement::varOutput>(p.displayTextBlock.dataInput[0], &p.codesBlock, 0);
    link<&TZOMultiElement::workInput>(p.codesBlock.eventOutput[0], &p.displayTextBlock, 0);
    link<&TZOCableData::varCable>(p.codesBlock.dataInput[0], &p.durationCable, 0);
    link<&TZOMath::varResult>(p.codesBlock.dataInput[1], &p.negateMath, 0);
    link<&TZOMultiElement::workInput>(p.recalcHub.eventOut[0], &p.codesBlock, 0);
    link<&TZOMultiElement::varOutput>(p.lineList.dataString, &p.fileLinesBlock, 0);
    link<&TZOMemory::varValue>(p.lineList.dataFileName, &p.fileNameMemory, 0);
    link<&TZOStrList::workClear>(p.fileLinesBlock.eventOutput[0], &p.lineList, 1);
    link<&TZOStrList::workInsert>(p.fileLinesBlock.eventOutput[1], &p.lineList, 6);
    link<&TZOMultiElement::varOutput>(p.fileLinesBlock.dataInput[0], &p.codeTextBlock, 0);
    link<&TZOMultiElement::workInput>(p.codeTextBlock.eventOutput[0], &p.fileLinesBlock, 0);
    link<&TZOMultiElement::varOutput>(p.codeTextBlock.dataInput[0], &p.codesBlock, 0);
    link<&TZOStrList::workSave>(p.fileNameMemory.eventValue, &p.lineList, 5);
}
