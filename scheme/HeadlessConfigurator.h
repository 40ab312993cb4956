// The whole computation of the configurator without a window. A small scheme built
// from the same elements stands in for the window part of the top-level scheme:
// memory cells answer the four durations and the correction as the fields' varValue
// would, negateMath negates the correction, and the four computing containers and
// the string list are linked as the top-level scheme links them. The code field's
// set-and-report step (its text set from the display block, then its change report
// into the code-text block) is played by the memory cell codeField.
//
// Constructing it builds the scheme and switches the runtime on (the dispatchers
// are process-wide and stay on). Setting an input does not recompute; recompute()
// makes the call the start-up tick or a duration field would make. Used by the tests
// and by programs that compute the firmware lines without the GUI.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "elements/logic/zoCableData.h"
#include "elements/logic/zoHub.h"
#include "elements/logic/zoMath.h"
#include "elements/logic/zoMemory.h"
#include "elements/logic/zoStrList.h"
#include "runtime/Share.h"
#include "runtime/zoMultiElement.h"

class HeadlessConfigurator : public TObject {
public:
    HeadlessConfigurator();

    // Inputs are texts, converted by the system's text rules when they are read:
    // "1.5" hours are 5400 seconds, "" counts as 0. Every field starts at "0".
    void setDays(std::string_view text);
    void setHours(std::string_view text);
    void setMinutes(std::string_view text);
    void setSeconds(std::string_view text);
    // Stores the correction and reports its change, which negates it for the codes.
    void setCorrection(std::string_view text);

    // One recomputation: codes, display text, EEPROM code text and the three lines.
    void recompute();

    // "00000000  00  8000" and the like; "0" before the first recomputation.
    std::string displayText() const;
    // The 16 hex digits of the EEPROM bytes (more when a code has more digits).
    std::string eepromCodeText() const;
    // Header, data record and end-of-file record; empty before the first recomputation.
    const std::vector<TText>& lines() const;
    // Writes the lines through the string list (name in code page 1251), each
    // followed by CR LF; false when the file could not be opened, written or cut.
    bool save(std::string_view fileName);
    // The bytes a save writes, built by the string list as its save builds them, so
    // that a program can place them itself. Always holds them: no file is involved.
    std::optional<std::string> savedBytes();

    // The elements, in creation order.
    std::unique_ptr<TZOMemory> daysValue;
    std::unique_ptr<TZOMemory> hoursValue;
    std::unique_ptr<TZOMemory> minutesValue;
    std::unique_ptr<TZOMemory> secondsValue;
    std::unique_ptr<TZOMemory> codeField;
    std::unique_ptr<TZOMultiElement> displayTextBlock;
    std::unique_ptr<TZOMultiElement> codesBlock;
    std::unique_ptr<TZOCableData> durationCable;
    std::unique_ptr<TZOHub> recalcHub;
    std::unique_ptr<TZOMemory> correctionValue;
    std::unique_ptr<TZOMath> negateMath;
    std::unique_ptr<TZOStrList> lineList;
    std::unique_ptr<TZOMultiElement> fileLinesBlock;
    std::unique_ptr<TZOMultiElement> codeTextBlock;
    std::unique_ptr<TZOMemory> fileNameMemory;

private:
    // The outer calls that the timer, the correction field and the save dialog make.
    TPointRec recalcCall_;
    TPointRec correctionChange_;
    TPointRec fileChosen_;
    bool saveFailed_ = false;

    void workSaveFailed(TData& data, std::uint16_t index);
};
