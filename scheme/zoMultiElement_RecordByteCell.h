// The record byte cell: reads one byte of an Intel HEX record as two hex digits and
// adds it to a running sum. It is written once here; each of the twenty places of
// the checksum chain has its own class below, so that every cell container really
// holds its own type. Boundary: work 0 processes the byte; data 0 the record text,
// data 1 the 1-based position of the byte's first character, data 2 the sum so
// far; event 0 fires with the new sum; var 0 forwards a pull of the record text to
// data 0, var 1 answers position + 2, var 2 the new sum.
#pragma once

#include <memory>

#include "elements/logic/zoConvertor.h"
#include "elements/logic/zoCopy.h"
#include "elements/logic/zoMath.h"
#include "elements/logic/zoMemory.h"
#include "runtime/zoEditMulti.h"
#include "runtime/zoMultiBase.h"

class TZOMultiElement;

class TRecordByteCell : public TClassMultiBase {
public:
    TRecordByteCell(TZOMultiElement* container, TParentHandle parentWindow, TObject* ownerScheme);

    TObject* OwnerScheme = nullptr;
    std::unique_ptr<TZOEditMulti> editMulti;
    std::unique_ptr<TZOCopy> pickByte;
    std::unique_ptr<TZOConvertor> byteHex;
    std::unique_ptr<TZOMemory> byteDigits;
    std::unique_ptr<TZOMath> advance;
    std::unique_ptr<TZOMemory> byteValue;
    std::unique_ptr<TZOMath> addByte;
};

// One class per place k in the chain; the comment gives the record characters read.
// clang-format off
class TClassMultiElement_253D280 final : public TRecordByteCell { public: using TRecordByteCell::TRecordByteCell; };  //  1:  2-3  byte count
class TClassMultiElement_253D330 final : public TRecordByteCell { public: using TRecordByteCell::TRecordByteCell; };  //  2:  4-5  address, high byte
class TClassMultiElement_253D3E0 final : public TRecordByteCell { public: using TRecordByteCell::TRecordByteCell; };  //  3:  6-7  address, low byte
class TClassMultiElement_253D490 final : public TRecordByteCell { public: using TRecordByteCell::TRecordByteCell; };  //  4:  8-9  record type
class TClassMultiElement_253D540 final : public TRecordByteCell { public: using TRecordByteCell::TRecordByteCell; };  //  5: 10-11 B1
class TClassMultiElement_253D5F0 final : public TRecordByteCell { public: using TRecordByteCell::TRecordByteCell; };  //  6: 12-13 00
class TClassMultiElement_253D6A0 final : public TRecordByteCell { public: using TRecordByteCell::TRecordByteCell; };  //  7: 14-15 B2
class TClassMultiElement_253D750 final : public TRecordByteCell { public: using TRecordByteCell::TRecordByteCell; };  //  8: 16-17 00
class TClassMultiElement_253D800 final : public TRecordByteCell { public: using TRecordByteCell::TRecordByteCell; };  //  9: 18-19 B3
class TClassMultiElement_253D8B0 final : public TRecordByteCell { public: using TRecordByteCell::TRecordByteCell; };  // 10: 20-21 00
class TClassMultiElement_3E447E0 final : public TRecordByteCell { public: using TRecordByteCell::TRecordByteCell; };  // 11: 22-23 B4
class TClassMultiElement_3E44890 final : public TRecordByteCell { public: using TRecordByteCell::TRecordByteCell; };  // 12: 24-25 00
class TClassMultiElement_3E44940 final : public TRecordByteCell { public: using TRecordByteCell::TRecordByteCell; };  // 13: 26-27 B5
class TClassMultiElement_3E449F0 final : public TRecordByteCell { public: using TRecordByteCell::TRecordByteCell; };  // 14: 28-29 00
class TClassMultiElement_3E44AA0 final : public TRecordByteCell { public: using TRecordByteCell::TRecordByteCell; };  // 15: 30-31 B6
class TClassMultiElement_3E44B50 final : public TRecordByteCell { public: using TRecordByteCell::TRecordByteCell; };  // 16: 32-33 00
class TClassMultiElement_3E44C00 final : public TRecordByteCell { public: using TRecordByteCell::TRecordByteCell; };  // 17: 34-35 B7
class TClassMultiElement_3E44CB0 final : public TRecordByteCell { public: using TRecordByteCell::TRecordByteCell; };  // 18: 36-37 00
class TClassMultiElement_3E44D60 final : public TRecordByteCell { public: using TRecordByteCell::TRecordByteCell; };  // 19: 38-39 B8
class TClassMultiElement_3E44E10 final : public TRecordByteCell { public: using TRecordByteCell::TRecordByteCell; };  // 20: 40-41 00
// clang-format on
