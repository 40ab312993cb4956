// The configurator as the user sees it: one small window with four fields for the
// length of the timer cycle, a correction field with its value in seconds per day,
// the read-only EEPROM code field and the button that saves the firmware file
// lines. The constructor creates every element with its settings (window elements
// run init right after), links them, builds the four computing sub-schemes and
// prepares the window; the elements are destroyed in reverse creation order, the
// main form last.
#pragma once

#include <memory>

#include "elements/logic/zoCableData.h"
#include "elements/logic/zoHub.h"
#include "elements/logic/zoMath.h"
#include "elements/logic/zoMemory.h"
#include "elements/logic/zoStrList.h"
#include "elements/window/zoButton.h"
#include "elements/window/zoEdit.h"
#include "elements/window/zoLabel.h"
#include "elements/window/zoMainForm.h"
#include "elements/window/zoMessageBox.h"
#include "elements/window/zoMinMaxSize.h"
#include "elements/window/zoSDialog.h"
#include "elements/window/zoTimer.h"
#include "elements/window/zoVisualShape.h"
#include "runtime/Share.h"
#include "runtime/zoMultiElement.h"

class TClassMainForm_24D3F90 : public TObject {
public:
    TClassMainForm_24D3F90();

    // Declared in creation order, so that they are destroyed in reverse: mainForm last.
    std::unique_ptr<TZOMainForm> mainForm;
    std::unique_ptr<TZOVisualShape> durationFrame;
    std::unique_ptr<TZOMinMaxSize> sizeLimits;
    std::unique_ptr<TZOEdit> daysEdit;
    std::unique_ptr<TZOEdit> hoursEdit;
    std::unique_ptr<TZOEdit> minutesEdit;
    std::unique_ptr<TZOEdit> secondsEdit;
    std::unique_ptr<TZOLabel> codeLabel;
    std::unique_ptr<TZOEdit> codeEdit;
    std::unique_ptr<TZOMultiElement> displayTextBlock;
    std::unique_ptr<TZOMultiElement> codesBlock;
    std::unique_ptr<TZOLabel> titleLabel;
    std::unique_ptr<TZOCableData> durationCable;
    std::unique_ptr<TZOHub> recalcHub;
    std::unique_ptr<TZOTimer> startTimer;
    std::unique_ptr<TZOLabel> daysLabel;
    std::unique_ptr<TZOLabel> hoursLabel;
    std::unique_ptr<TZOLabel> minutesLabel;
    std::unique_ptr<TZOLabel> secondsLabel;
    std::unique_ptr<TZOEdit> correctionEdit;
    std::unique_ptr<TZOLabel> correctionLabel;
    std::unique_ptr<TZOLabel> unitLabel;
    std::unique_ptr<TZOMath> correctionSecondsMath;
    std::unique_ptr<TZOLabel> correctionSecondsLabel;
    std::unique_ptr<TZOHub> correctionHub;
    std::unique_ptr<TZOMath> negateMath;
    std::unique_ptr<TZOButton> saveButton;
    std::unique_ptr<TZOStrList> lineList;
    std::unique_ptr<TZOMultiElement> fileLinesBlock;
    std::unique_ptr<TZOMultiElement> codeTextBlock;
    std::unique_ptr<TZOSDialog> saveDialog;
    std::unique_ptr<TZOMemory> fileNameMemory;
    // Tells the user when the chosen file could not be written.
    std::unique_ptr<TZOMessageBox> saveFailedMessage;
};

// The top-level scheme of the running program; set by the scheme's constructor
// before it creates any element.
extern TClassMainForm_24D3F90* mainScheme;
