// The form element: application object, frame kinds, placement routines, the
// close and end-of-session questions, and the follower forms that move with the
// form they follow.
#include "elements/window/zoMainForm.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/Application.h"
#include "platform/Settings.h"
#include "platform/System.h"

namespace {

// The native handles of the secondary forms, in creation order.
std::vector<TWindowHandle>& followers() {
    // Created at first use, so a form built during static initialisation of another file still
    // finds a ready list.
    static std::vector<TWindowHandle> list;
    return list;
}

// The number is requested once and shared by the sender, notifyFollowers, and the receiver,
// handleMessage.
std::uint32_t innerMessage() {
    static const std::uint32_t number = platform::registerMessage("inner message");
    return number;
}

// Bits to set after the matching mask has cleared the old ones; a 0 therefore removes every masked
// bit.
struct FrameRow {
    std::uint32_t style;
    std::uint32_t exStyle;
};

// The frame kinds 0 to 9: style bits (caption, system menu, sizing frame,
// minimise and maximise boxes) and extended bits (dialog frame, tool window,
// window edge) that replace the form's.
constexpr FrameRow frameRows[10] = {
    {0, 0},
    {0x00C20000, 0},
    {0x00C70000, 0},
    {0x00C00000, 0x100},
    {0x00C00000, 0x80},
    {0x00C40000, 0x80},
    {0, 0x1},
    {0x00040000, 0x80},
    {0, 0x201},
    {0x00040000, 0x200},
};
// A window with 0x00CF0000 that gets kind 2 ends with 0x00C70000: the mask clears all five
// features, and the row sets all but the system menu (0x00080000) again.
constexpr std::uint32_t frameStyleMask = 0x00CF0000;
constexpr std::uint32_t frameExStyleMask = 0x181;

// The start handler list holds a serial number instead of the form: a form
// destroyed before the scheme starts leaves a number that finds no form.
std::unordered_map<std::uintptr_t, TZOMainForm*>& startableForms() {
    static std::unordered_map<std::uintptr_t, TZOMainForm*> forms;
    return forms;
}

}  // namespace

// The form that finds no application object creates it and becomes the main form, so construction
// order decides the role. The control starts hidden; startForm shows it once the scheme runs.
TZOMainForm::TZOMainForm(platform::Control* parentControl) : TZOWin(parentControl) {
    platform::Application* application = platform::Application::instance();
    if (application == nullptr) {
        application = platform::Application::create();
        isMainForm = true;
        application->onEndSessionQuery = platform::bind<&TZOMainForm::endSessionQuery>(this);
    }
    auto* formControl = new platform::Form(parentControl, "Form");
    adoptControl(formControl);
    if (isMainForm) application->setMainForm(formControl);
    formControl->setVisible(false);
    formControl->onShow = platform::bind<&TZOMainForm::shownNotification>(this);
    formControl->setMargin(0);
    static std::uintptr_t lastSerial = 0;
    // Counts from 1 and is not reused, so the number of a destroyed form cannot find a later one.
    startSerial = ++lastSerial;
    startableForms()[startSerial] = this;
    // The number travels in the pointer argument and is cast back in startForm; it must not be
    // dereferenced.
    registerStartHandler(&TZOMainForm::startForm, reinterpret_cast<void*>(startSerial));
}

// Erasing the serial does nothing if startForm has already taken it out. The handle was kept in
// followerHandle because the control may be gone by now.
TZOMainForm::~TZOMainForm() {
    startableForms().erase(startSerial);
    auto& list = followers();
    list.erase(std::remove(list.begin(), list.end(), followerHandle), list.end());
    if (isMainForm) {
        // The application object goes with the main form, and with it every form
        // the platform still has; each element is told, so none frees its control
        // twice.
        if (platform::Application* application = platform::Application::instance()) {
            // The callback is bound to this object, so it is cleared before the application object
            // is torn down.
            application->onEndSessionQuery = {};
            platform::Application::destroy();
        }
    }
}

void TZOMainForm::shownNotification(platform::Control*) { shown(); }

// ---------------------------------------------------------------------------
// Settings applied at once

void TZOMainForm::setCaption(std::string_view caption) {
    form()->setCaption(caption);
    if (isMainForm) {
        if (platform::Application* application = platform::Application::instance())
            application->setCaption(caption);
    }
}

// Replaces the masked frame bits and leaves the form's other style bits as they are.
void TZOMainForm::setBorderStyle(std::int32_t borderStyle) {
    if (borderStyle < 0 || borderStyle > 9) return;
    control->createNative();
    const FrameRow& row = frameRows[borderStyle];
    control->setStyle((control->style() & ~frameStyleMask) | row.style);
    // The client edge of rows 8 and 9 is added, never taken away.
    control->setExStyle((control->exStyle() & ~frameExStyleMask) | row.exStyle);
}

// On the main form the application receives the value as passed, even 0, before the fallbacks
// below look for a substitute for the form itself.
void TZOMainForm::setIcon(platform::IconHandle icon) {
    platform::Application* application = platform::Application::instance();
    if (isMainForm && application != nullptr) application->setIcon(icon);
    if (icon == 0) {
        // Each source is asked only while the icon is still 0, and the parent counts only if it is
        // itself a form.
        if (ParentControl != nullptr && ParentControl->isForm())
            icon = static_cast<platform::Form*>(ParentControl)->icon();
        if (icon == 0 && application != nullptr) icon = application->icon();
        if (icon == 0) icon = platform::loadIconResource("MAINICON");
    }
    form()->setIcon(icon);
}

// False returns at once, so a later call with false does not undo an earlier true.
void TZOMainForm::setToolWindow(bool toolWindow) {
    if (!toolWindow || !isMainForm) return;
    if (platform::Application* application = platform::Application::instance())
        application->setExStyle(platform::wsEx::toolWindow | platform::wsEx::dlgModalFrame);
}

// The manager is kept as a plain pointer and not freed here, so its owner must manage its
// lifetime. Null just clears the pointer.
void TZOMainForm::attachFormManager(TFormManagerRec* manager) {
    formManager = manager;
    if (manager != nullptr && control != nullptr) {
        manager->first(control);
        manager->second(control);
    }
}

// ---------------------------------------------------------------------------
// Start

void TZOMainForm::startScheme() {
    if (platform::Application* application = platform::Application::instance())
        application->setVisible(Visible);
    // Must come before the start handlers: startForm fires eventStart, and the dataflow has to be
    // on by then.
    installDispatchers();
    runStartHandlers();
}

void TZOMainForm::startForm(void* serial) {
    const auto found = startableForms().find(reinterpret_cast<std::uintptr_t>(serial));
    if (found == startableForms().end()) return;
    TZOMainForm* self = found->second;
    // Taken out before the event fires, so a second call with the same number finds nothing and
    // returns.
    startableForms().erase(found);
    fireEmpty(self->eventStart);
    // Visible is read after eventStart, so a handler of that event can still decide whether the
    // form appears.
    if (self->Visible && !self->controlGone) self->control->setVisible(true);
}

void TZOMainForm::tabulate() { form()->setTabulate(true); }

// ---------------------------------------------------------------------------
// Initialisation and notifications

void TZOMainForm::init() {
    const bool visible = Visible;
    Visible = false;  // the base leaves the form hidden
    // Only secondary forms join the list; the main form is never sent the follow message.
    if (!isMainForm) {
        followerHandle = control->handle();
        followers().push_back(followerHandle);
    }
    TZOWin::init();
    // Runs the routine the scheme assigned, such as centreOnScreen. If PositionKey is set, the
    // lines below then replace that routine, so the stored position is applied at the first show
    // and overrides the centring only where values exist.
    callPlacement(false);
    if (!PositionKey.empty()) {
        // "cfg.ini\Main" selects the ini file, "Vendor\App" the registry. The search is
        // case-sensitive, so "CFG.INI\Main" goes to the registry.
        Placement.code = PositionKey.find(".ini\\") != std::string::npos
                             ? &TZOMainForm::placeFromIniFile
                             : &TZOMainForm::placeFromRegistry;
        Placement.object = this;
    }
    Visible = visible;
    form()->setAlphaBlend(AlphaBlend);
    if (ClientSize) {
        // A Width or Height of 0 or less keeps the current client measure in that direction.
        form()->setClientSize(Width > 0 ? Width : form()->clientWidth(),
                              Height > 0 ? Height : form()->clientHeight());
    }
}

void TZOMainForm::shown() {
    // Runs at the first show only. wasShown also permits saving: a form that was never shown
    // leaves its stored position untouched.
    if (!wasShown) {
        if (WindowState == 1 || WindowState == 2) form()->setWindowState(WindowState);
        callPlacement(false);
        wasShown = true;
    }
    TZOWin::shown();
}

void TZOMainForm::mouseDown(platform::MouseEvent& mouse) {
    if (DragByClient && !controlGone) {
        // Releasing the capture lets the platform's own window move take over the mouse, so a
        // press in the client area drags the form as its caption would.
        platform::Control::releaseCapture();
        control->sendMessage(platform::msg::sysCommand, platform::scDragMove, 0);
    }
    TZOWin::mouseDown(mouse);
}

// Only a handled close request stops here; the other messages go on to the base after the form has
// reacted to them.
bool TZOMainForm::handleMessage(platform::Message& message, std::intptr_t& result) {
    if (message.kind == innerMessage()) {
        if (!isMainForm && FollowTarget != nullptr && !controlGone) {
            // The accessor is called for each message, and a null answer moves nothing. With the
            // followed control at 200, 100 and offsets 10 and -5, the form goes to 210, 95 and
            // keeps its size.
            if (platform::Control* followed = (*FollowTarget)()) {
                control->setBounds(followed->left() + FollowOffsetX,
                                   followed->top() + FollowOffsetY, control->width(),
                                   control->height());
            }
        }
    } else if (message.kind == platform::msg::activate) {
        // Read as a signed 32-bit number: 1 or 2 fires eventActivate, 0 fires eventDeactivate, and
        // a negative value fires neither.
        const auto word = static_cast<std::int32_t>(static_cast<std::uint32_t>(message.wParam));
        if (word > 0)
            fireEmpty(eventActivate);
        else if (word == 0)
            fireEmpty(eventDeactivate);
    } else if (message.kind == platform::msg::close) {
        // An lParam of 0 allows the veto question; handleClose sends 1 to child forms to skip it.
        // When the answer is false, the request goes on to the base and the platform.
        if (handleClose(message.lParam == 0)) {
            result = 0;
            return true;
        }
    } else if (message.kind == platform::msg::size) {
        if (isMainForm && !controlGone) {
            if (platform::Application* application = platform::Application::instance())
                application->setWidth(control->width());
        }
        notifyFollowers();
    } else if (message.kind == platform::msg::move) {
        // Keeps the application's position equal to the main form's; the size branch does the same
        // for its width.
        if (isMainForm && !controlGone) {
            if (platform::Application* application = platform::Application::instance())
                application->setPosition(control->left(), control->top());
        }
        notifyFollowers();
    }
    return TZOWin::handleMessage(message, result);
}

void TZOMainForm::notifyFollowers() {
    // The message goes to every secondary form, this one included if it is secondary. Each
    // receiver decides by its own FollowTarget whether to move.
    if (NotifyFollowers.empty()) return;
    // Posted, not sent: each follower moves itself later.
    for (const TWindowHandle follower : std::vector<TWindowHandle>(followers()))
        platform::postMessage(follower, innerMessage(), 0, 0);
}

// A veto returns before anything has changed: no child is closed, no event fires and no position
// is saved. Otherwise the children close first, then this form, and the position is saved last.
bool TZOMainForm::handleClose(bool ask) {
    if (ask && pullInteger(dataCloseVeto) != 0) return true;
    // Child forms are asked to close without a question, in child order.
    std::vector<platform::WeakControl> childForms;
    // Weak references are collected before any message is sent, because closing one child may
    // destroy others or change the child list.
    for (std::size_t i = 0; i < control->childCount(); ++i)
        if (control->child(i)->isForm()) childForms.push_back(control->child(i)->weak());
    for (const platform::WeakControl& child : childForms)
        if (platform::Control* childForm = child.get())
            childForm->sendMessage(platform::msg::close, 0, 1);
    bool handled;
    if (isMainForm) {
        fireEmpty(eventClose);
        handled = false;  // the platform closes the form and ends the program
    } else {
        platform::Form* owner = nullptr;
        // Climbs to the nearest enclosing form. If this form is that form's modal child, its modal
        // run is ended with -1; otherwise it is just hidden and can be shown again.
        for (platform::Control* c = control->parent(); c != nullptr && owner == nullptr;
             c = c->parent())
            if (c->isForm()) owner = static_cast<platform::Form*>(c);
        if (owner != nullptr && owner->modalChild() == form())
            form()->endModal(-1);
        else
            control->setVisible(false);
        handled = true;
    }
    // Reached by main and secondary forms alike.
    callPlacement(true);
    return handled;
}

// The event fires first, so its handlers can still set the value pulled next. 0 answers true and
// lets the session end; any other value answers false.
bool TZOMainForm::endSessionQuery() {
    fireEmpty(eventEndSessionQuery);
    return pullInteger(dataEndSessionVeto) == 0;
}

// ---------------------------------------------------------------------------
// Placement

void TZOMainForm::callPlacement(bool save) {
    callMethodIfAssigned<TZOMainForm*, bool>(this, save, Placement);
}

// Has nothing to save. On a 1920 by 1080 screen an 800 by 600 form goes to 560, 240.
std::int32_t TZOMainForm::centreOnScreen(void*, TZOMainForm* form, bool save) {
    if (save || form->controlGone) return 0;
    platform::Control* c = form->control;
    c->setPosition((platform::screenWidth() - c->width()) / 2,
                   (platform::screenHeight() - c->height()) / 2);
    return 0;
}

namespace {

// The four coordinates by name, read from and applied to a control one at a time.
std::int32_t coordinateOf(const platform::Control& c, std::string_view name) {
    // Any name other than the first three is taken as the height, here and in applyCoordinate, so
    // the callers' name lists must keep to these four.
    if (name == "Left") return c.left();
    if (name == "Top") return c.top();
    if (name == "Width") return c.width();
    return c.height();
}

// Changes one coordinate and passes its partner's current value along, so values can be applied in
// any order.
void applyCoordinate(platform::Control& c, std::string_view name, std::int32_t value) {
    if (name == "Left")
        c.setPosition(value, c.top());
    else if (name == "Top")
        c.setPosition(c.left(), value);
    else if (name == "Width")
        c.setSize(value, c.height());
    else
        c.setSize(c.width(), value);
}

}  // namespace

std::int32_t TZOMainForm::placeFromRegistry(void*, TZOMainForm* form, bool save) {
    if (form->controlGone) return 0;
    platform::Control& c = *form->control;
    const std::string key = "Software\\" + form->PositionKey;
    static constexpr std::string_view names[] = {"Left", "Top", "Height", "Width"};
    if (!save) {
        // Without a stored key the form stays where it is; a single missing value likewise leaves
        // its coordinate alone.
        if (!platform::userKeyExists(key)) return 0;
        for (const std::string_view name : names)
            if (const auto value = platform::readUserDword(key, name))
                applyCoordinate(c, name, *value);
    } else if (form->wasShown) {
        // The first failed write ends the saving; values written before it remain.
        for (const std::string_view name : names)
            if (!platform::writeUserDword(key, name, coordinateOf(c, name))) return 0;
    }
    return 0;
}

std::int32_t TZOMainForm::placeFromIniFile(void*, TZOMainForm* form, bool save) {
    if (form->controlGone) return 0;
    const std::string& key = form->PositionKey;
    const std::size_t marker = key.find(".ini\\");
    // Guards against the routine being assigned directly with a PositionKey that names no ini
    // file.
    if (marker == std::string::npos) return 0;
    // The file is named relative to the program's folder; "\" separates folders.
    std::string file = key.substr(0, marker + 4);
    std::replace(file.begin(), file.end(), '\\', '/');
    file = platform::programFolder() + file;
    // For "conf\cfg.ini\Main" the marker is at 8: the first 12 characters give the file,
    // "conf/cfg.ini" after the replacement, and the text from 13 on gives the section, "Main".
    const std::string section = key.substr(marker + 5);
    platform::Control& c = *form->control;
    static constexpr std::string_view names[] = {"Left", "Top", "Width", "Height"};
    if (!save) {
        // The current coordinate serves as the default, so a missing entry changes nothing.
        for (const std::string_view name : names)
            applyCoordinate(c, name,
                            platform::iniReadInteger(file, section, name, coordinateOf(c, name)));
    } else if (form->wasShown) {
        for (const std::string_view name : names)
            platform::iniWriteString(file, section, name, integerToText(coordinateOf(c, name)));
    }
    return 0;
}
