/*
 * Sends out three lines for an incoming work: a header, a data record made from the code digits,
 * and an end line. Event 0 fires before them; event 1 then fires for each line with its number, 0
 * to 2, and the line itself is pulled from var 0. The lines share the lineNumber memory and
 * checksumBlock, so each one stores its number first and then passes through the block, whose
 * event sends the number out.
 */
#include "zoMultiElement_253CF10.h"

#include "runtime/CodePage1251.h"
#include "runtime/SchemeLink.h"
#include "runtime/SubSchemeBuild.h"
#include "zoMultiElement_253D1D0.h"
#include "zoMultiElement_3E45020.h"

TClassMultiElement_253CF10::TClassMultiElement_253CF10(TZOMultiElement* container,
                                                       TParentHandle parentWindow,
                                                       TObject* ownerScheme)
    : OwnerScheme(ownerScheme) {
    editMulti = newBoundary(1, 1);

    startHub = std::make_unique<TZOHub>();
    startHub->InputCount = 1;
    startHub->setOutputCount(2);

    recordHub = std::make_unique<TZOHub>();
    recordHub->InputCount = 1;
    recordHub->setOutputCount(3);

    recordBody = std::make_unique<TZOMemory>();

    lineNumber1 = std::make_unique<TZODoData>();
    lineNumber1->Data = integerRecord(1);

    lineNumber = std::make_unique<TZOMemory>();
    pullLineNumber = std::make_unique<TZODoData>();

    lineNumberHub = std::make_unique<TZOHub>();
    lineNumberHub->InputCount = 3;
    lineNumberHub->setOutputCount(1);

    checksumBlock = newContainer(parentWindow, this, 1, 1);

    lineNumber0 = std::make_unique<TZODoData>();
    lineNumber0->Data = integerRecord(0);

    linesHub = std::make_unique<TZOHub>();
    linesHub->InputCount = 1;
    linesHub->setOutputCount(3);

    pullHeader = std::make_unique<TZODoData>();

    // The source holds the header in UTF-8; the system holds code page 1251.
    headerText = std::make_unique<TZOMemory>();
    // Set as the default and only read afterwards: no link here writes headerText or eofText, so
    // both lines are the same on every run.
    headerText->setDefault(
        textRecord(cp1251FromUtf8("Замените эти строки в файле прошивки Quorvel")));

    recordBlock = newContainer(parentWindow, this, 1, 1);

    pullEof = std::make_unique<TZODoData>();

    eofText = std::make_unique<TZOMemory>();
    // A record with no data, address 0000 and type 01; FF is its checksum, since 01 + FF leaves a
    // low byte of 0.
    eofText->setDefault(textRecord(":00000001FF"));

    eofHub = std::make_unique<TZOHub>();
    eofHub->InputCount = 1;
    eofHub->setOutputCount(2);

    lineNumber2 = std::make_unique<TZODoData>();
    lineNumber2->Data = integerRecord(2);

    plainLineHub = std::make_unique<TZOHub>();
    plainLineHub->InputCount = 2;
    plainLineHub->setOutputCount(1);

    codeDigits = std::make_unique<TZOCopy>();
    codeDigits->Position = 1;
    codeDigits->Count = 16;
    codeDigits->Direction = 0;

    codeDigitsText = std::make_unique<TZOMemory>();

    attachBoundary(*this, *editMulti, container);

    link<&TZOHub::workIn>(editMulti->eventInput[0], startHub, 0);
    link<&TZOMultiElement::varOutput>(editMulti->dataOutput[0], checksumBlock, 0);
    // Fires before the first line, so a receiver can get ready for a new set.
    link<&TZOEditMulti::workOutput>(startHub->eventOut[0], editMulti, 0);
    link<&TZOHub::workIn>(startHub->eventOut[1], linesHub, 0);
    // The number is stored before the header is pulled. After an earlier run lineNumber still
    // holds 2, and the header would go out under that number if these two outputs were swapped.
    link<&TZODoData::workDo>(linesHub->eventOut[0], lineNumber0);
    link<&TZODoData::workDo>(linesHub->eventOut[1], pullHeader);
    link<&TZOCopy::workCopy>(linesHub->eventOut[2], codeDigits);
    link<&TZOHub::workIn>(lineNumber0->eventResult, lineNumberHub, 0);
    link<&TZOHub::workIn>(lineNumber1->eventResult, lineNumberHub, 1);
    link<&TZOHub::workIn>(lineNumber2->eventResult, lineNumberHub, 2);
    link<&TZOMemory::workWrite>(lineNumberHub->eventOut[0], lineNumber);
    link<&TZOMemory::varValue>(pullHeader->dataValue, headerText);
    link<&TZOHub::workIn>(pullHeader->eventResult, plainLineHub, 1);
    link<&TZOEditMulti::varInput>(codeDigits->dataText, editMulti, 0);
    link<&TZOMemory::workWrite>(codeDigits->eventResult, codeDigitsText);
    link<&TZOMultiElement::workInput>(codeDigitsText->eventValue, recordBlock, 0);
    link<&TZOMemory::varValue>(recordBlock->dataInput[0], codeDigitsText);
    link<&TZOHub::workIn>(recordBlock->eventOutput[0], recordHub, 0);
    // Number 1 comes first, then the record goes through checksumBlock, and the end line follows
    // last, so the order of the outputs is the order of the lines.
    link<&TZODoData::workDo>(recordHub->eventOut[0], lineNumber1);
    link<&TZOMemory::workWrite>(recordHub->eventOut[1], recordBody);
    link<&TZODoData::workDo>(recordHub->eventOut[2], pullEof);
    link<&TZOMultiElement::workInput>(recordBody->eventValue, checksumBlock, 0);
    link<&TZOMemory::varValue>(checksumBlock->dataInput[0], recordBody);
    link<&TZOMemory::varValue>(pullEof->dataValue, eofText);
    link<&TZOHub::workIn>(pullEof->eventResult, eofHub, 0);
    link<&TZODoData::workDo>(eofHub->eventOut[0], lineNumber2);
    link<&TZOHub::workIn>(eofHub->eventOut[1], plainLineHub, 0);
    // The header and the end line come ready-made and enter by work 1, while the record body
    // enters by work 0 and is pulled from recordBody.
    link<&TZOMultiElement::workInput>(plainLineHub->eventOut[0], checksumBlock, 1);
    link<&TZODoData::workDo>(checksumBlock->eventOutput[0], pullLineNumber);
    link<&TZOMemory::varValue>(pullLineNumber->dataValue, lineNumber);
    link<&TZOEditMulti::workOutput>(pullLineNumber->eventResult, editMulti, 1);

    checksumBlock->setFactory(&buildSubScheme<TClassMultiElement_253D1D0>);
    recordBlock->setFactory(&buildSubScheme<TClassMultiElement_3E45020>);
}
