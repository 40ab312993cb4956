// The form element. The first form element of the process creates the
// application object and becomes the main form: its startScheme switches the
// dataflow on, and closing it ends the program. Further form elements are
// secondary forms that can follow another control. The element sets caption,
// icon, frame, translucency and window state, places the form (centred, or from
// the user's settings store or an ini file, saved there again on close), and
// reports start, activation, closing and the end-of-session query.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "elements/window/Win.h"
#include "platform/Form.h"

class TZOMainForm;

// A form manager (none exists in this system): two methods called with the form's
// control when it is attached.
struct TFormManagerRec {
    platform::Callback<void(platform::Control* form)> first;
    platform::Callback<void(platform::Control* form)> second;
};

// A placement routine: restores (save false) or saves (save true) the position.
using TPlacement = TMethod<TZOMainForm*, bool>;

class TZOMainForm : public TZOWin {
public:
    // parentControl null: a top-level form owned by the application object.
    explicit TZOMainForm(platform::Control* parentControl);
    ~TZOMainForm() override;

    // Applied at once.
    void setCaption(std::string_view caption);
    // 0 to 9 (the frame kinds below); any other value changes nothing.
    void setBorderStyle(std::int32_t borderStyle);
    // 0: the parent form's icon, else the application's, else the resource "MAINICON".
    void setIcon(platform::IconHandle icon);
    // True on the main form removes the program's taskbar entry.
    void setToolWindow(bool toolWindow);

    const TControlAccess* FollowTarget = nullptr;
    std::int32_t FollowOffsetX = 0;
    std::int32_t FollowOffsetY = 0;
    bool DragByClient = false;
    // 255 opaque; below, translucent with that constant opacity. A new element is
    // opaque.
    std::uint8_t AlphaBlend = 255;
    std::uint8_t WindowState = 0;  // at the first show: 1 minimised, 2 maximised
    std::string PositionKey;       // "cfg.ini\Section", or a key under Software\, or empty
    bool ClientSize = false;       // Width and Height are the client area's size
    TPlacement Placement;

    TPointRec dataCloseVeto;
    TPointRec dataEndSessionVeto;
    TPointRec eventEndSessionQuery;
    TPointRec eventActivate;
    TPointRec eventDeactivate;
    TPointRec eventStart;
    TPointRec eventClose;

    void attachFormManager(TFormManagerRec* manager);
    // Once, after the scheme is built: switches the dataflow on and runs the start
    // handlers (which show the form).
    void startScheme();
    // The start handler: fires eventStart, then shows the form if Visible.
    static void startForm(void* serial);
    // Turns on Tab and Shift+Tab between the form's tab stops.
    void tabulate();
    // Asked by the platform whether the user's session may end (main form only).
    bool endSessionQuery();
    // Answers true when it handled the close request (the form stays, or a
    // secondary form hid itself).
    bool handleClose(bool ask);

    static std::int32_t centreOnScreen(void* object, TZOMainForm* form, bool save);
    static std::int32_t placeFromRegistry(void* object, TZOMainForm* form, bool save);
    static std::int32_t placeFromIniFile(void* object, TZOMainForm* form, bool save);

    platform::Form* form() const { return static_cast<platform::Form*>(control); }
    bool mainForm() const { return isMainForm; }
    bool shownOnce() const { return wasShown; }

    void init() override;
    void shown() override;
    void mouseDown(platform::MouseEvent& mouse) override;
    bool handleMessage(platform::Message& message, std::intptr_t& result) override;

private:
    void callPlacement(bool save);
    void shownNotification(platform::Control*);
    void notifyFollowers();

    bool isMainForm = false;
    bool wasShown = false;
    TFormManagerRec* formManager = nullptr;
    std::uintptr_t startSerial = 0;
    TWindowHandle followerHandle = 0;
};
