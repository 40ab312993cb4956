// The GUI test driver's primitives in the browser: the test runs in the page with the
// program, and the runner around the page (runner/run.js) does what only the browser
// itself can: real, trusted key and mouse input through Chromium's DevTools protocol,
// screenshots, the accessibility tree. The program asks the runner with
// window.cttDrive, awaited through ASYNCIFY (EM_ASYNC_JS): the program pauses while
// the browser handles the input, and the page's key and text handlers call into the
// program directly meanwhile, as they do while the loop waits (platform/web/Events.h).
// Clicks and the other queued events run when the test pumps the loop. The dialogs are
// the page's own <dialog>s (platform/web/dom.js), read and answered through the DOM.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "platform/web/Css.h"
#include "platform/web/Dialogs.h"
#include "platform/web/Dom.h"
#include "platform/web/Events.h"
#include "tests/support/GuiBackend.h"

extern "C" void web_post(int kind, int id, int a, int b, int c, int d);

// ---------------------------------------------------------------------------
// The runner's requests: each answers 1 when done, 0 (with the reason on the
// console) when the runner refused it.

EM_ASYNC_JS(int, ctt_key, (int vk, int shift, int down), {
    var answer = JSON.parse(await window.cttDrive(
        JSON.stringify({op: 'key', vk: vk, shift: shift, down: !!down})));
    if (answer.error) { console.error('cycle-timer test: ' + answer.error); return 0; }
    return 1;
});

// type: 0 press, 1 release, 2 move, 3 wheel. buttons: -1 for those the runner holds.
EM_ASYNC_JS(int, ctt_mouse, (int type, int x, int y, int button, int clickCount, int modifiers,
                             int buttons, int deltaY), {
    var types = ['mousePressed', 'mouseReleased', 'mouseMoved', 'mouseWheel'];
    var names = ['none', 'left', 'right', 'middle'];
    var request = {op: 'mouse', type: types[type], x: x, y: y, button: names[button] || 'none',
                   clickCount: clickCount, modifiers: modifiers, deltaY: deltaY};
    if (buttons >= 0) request.buttons = buttons;
    var answer = JSON.parse(await window.cttDrive(JSON.stringify(request)));
    if (answer.error) { console.error('cycle-timer test: ' + answer.error); return 0; }
    if (type >= 2) {
        // Moves and the wheel reach the page's handlers with its next frame.
        await new Promise(function(resolve) {
            requestAnimationFrame(function() { setTimeout(resolve, 0); });
        });
    }
    return 1;
});

// The pixels of a rectangle of the page, RGBA, malloc'ed; width and height at `size`.
EM_ASYNC_JS(std::uint8_t*, ctt_screenshot, (int x, int y, int width, int height,
                                            std::int32_t* size), {
    var answer = JSON.parse(await window.cttDrive(JSON.stringify(
        {op: 'screenshot', x: x, y: y, width: width, height: height})));
    if (answer.error) { console.error('cycle-timer test: ' + answer.error); return 0; }
    var bytes = Uint8Array.from(atob(answer.rgba), function(c) { return c.charCodeAt(0); });
    var pointer = _malloc(Math.max(bytes.length, 1));
    HEAPU8.set(bytes, pointer);
    HEAP32[size >> 2] = answer.width;
    HEAP32[(size >> 2) + 1] = answer.height;
    return pointer;
});

// The accessibility tree's node of the element: "name\x1fdescription\x1frole\x1freadonly",
// malloc'ed; empty when it has none.
EM_ASYNC_JS(char*, ctt_accessibility, (int handle), {
    var answer = JSON.parse(await window.cttDrive(JSON.stringify(
        {op: 'accessibility', selector: '#ct-' + handle})));
    var text = "";
    if (answer.error) console.error('cycle-timer test: ' + answer.error);
    else if (answer.found)
        text = [answer.name, answer.description, answer.role, answer.readOnly ? '1' : '0'].join(String.fromCharCode(31));
    var size = lengthBytesUTF8(text) + 1;
    var pointer = _malloc(size);
    stringToUTF8(text, pointer, size);
    return pointer;
});

// Writes the text on the system's clipboard (navigator.clipboard; the runner grants
// the page the permission).
EM_ASYNC_JS(int, ctt_set_clipboard, (const char* text), {
    try {
        await navigator.clipboard.writeText(UTF8ToString(text));
        return 1;
    } catch (e) {
        console.error('cycle-timer test: the clipboard refused the text: ' + e);
        return 0;
    }
});

// Lets the page run what it has waiting (input, timers), then comes back.
EM_ASYNC_JS(void, ctt_yield, (int milliseconds), {
    await new Promise(function(resolve) {
        if (milliseconds > 0) { setTimeout(resolve, milliseconds); return; }
        var channel = new MessageChannel();
        channel.port1.onmessage = function() { resolve(); };
        channel.port2.postMessage(0);
    });
});

// ---------------------------------------------------------------------------
// The page's elements (dom.js: "ct-<handle>", a form's client area "ct-<handle>-client").

// The element's rectangle in the page: its client area (inside the border; a form's
// client element) or its whole box. Answers 0 when it has none.
EM_JS(int, ctt_rect, (int handle, int client, std::int32_t* out), {
    var e = document.getElementById('ct-' + handle);
    if (!e) return 0;
    var inner = document.getElementById('ct-' + handle + '-client');
    var t = inner || e;
    var r = t.getBoundingClientRect();
    var left = r.left, top = r.top, width = r.width, height = r.height;
    if (client || inner) {
        left += t.clientLeft;
        top += t.clientTop;
        width = t.clientWidth;
        height = t.clientHeight;
    }
    HEAP32[out >> 2] = Math.round(left);
    HEAP32[(out >> 2) + 1] = Math.round(top);
    HEAP32[(out >> 2) + 2] = Math.round(width);
    HEAP32[(out >> 2) + 3] = Math.round(height);
    return 1;
});

// A window that is not shown has nothing on the page to take a picture of: for the
// picture alone (`on`), the element and the elements around it are displayed without
// telling the program, as another system prints a window that is not on the screen;
// then (`on` 0) they are hidden again.
EM_JS(void, ctt_reveal, (int handle, int on), {
    if (!on) {
        (window.cttRevealed || []).forEach(function(r) { r[0].style.display = r[1]; });
        window.cttRevealed = [];
        return;
    }
    var shown = [];
    for (var e = document.getElementById('ct-' + handle); e && e.id !== 'ct-desktop'; e = e.parentElement) {
        if (getComputedStyle(e).display === 'none') {
            shown.push([e, e.style.display]);
            e.style.display = 'block';
        }
    }
    window.cttRevealed = shown;
});

// Gives the element the keyboard focus when the keys would miss it: a form keeps a
// focus inside it.
EM_JS(void, ctt_focus_for_keys, (int handle), {
    var e = document.getElementById('ct-' + handle);
    if (!e) return;
    var form = e.dataset.kind === 'form';
    if (form ? !e.contains(document.activeElement) : document.activeElement !== e)
        e.focus({preventScroll: true});
});

EM_JS(int, ctt_form_state, (int handle, int which), {
    var e = document.getElementById('ct-' + handle);
    if (!e) return 0;
    if (which === 0) return e.classList.contains('ct-active') ? 1 : 0;
    return e.style.display !== 'none' && e.getClientRects().length > 0 ? 1 : 0;
});

EM_JS(void, ctt_viewport, (std::int32_t* out), {
    HEAP32[out >> 2] = window.innerWidth;
    HEAP32[(out >> 2) + 1] = window.innerHeight;
});

// The dialog in front: the newest open <dialog> ("save:<id>", "message:<id>"), else
// the form shown modally last ("other:<handle>"); empty for none. malloc'ed.
EM_JS(char*, ctt_front_modal, (), {
    var text = "";
    var dialogs = document.querySelectorAll('dialog.ct-dialog[open]');
    if (dialogs.length > 0) {
        var d = dialogs[dialogs.length - 1];
        text = d.dataset.kind + ':' + d.id.slice('ct-dialog-'.length);
    } else {
        var forms = Array.prototype.filter.call(document.querySelectorAll('.ct-modal-form'),
            function(f) { return f.style.display !== 'none'; });
        if (forms.length > 0) text = 'other:' + forms[forms.length - 1].dataset.handle;
    }
    var size = lengthBytesUTF8(text) + 1;
    var pointer = _malloc(size);
    stringToUTF8(text, pointer, size);
    return pointer;
});

// What a dialog shows: 0 title, 1 text (a message box's), 2 name field, 3 types
// offered, 4 type chosen, 5 open and shown, 6 buttons as their data-answer words,
// 7 the owning form's handle (0 none), 8 the save dialog's serial number.
EM_JS(char*, ctt_dialog_read, (int id, int what), {
    var d = document.getElementById('ct-dialog-' + id);
    var part = function(name) { return document.getElementById('ct-dialog-' + id + '-' + name); };
    var text = "";
    if (d) {
        if (what === 0) text = part('title') ? part('title').textContent : "";
        else if (what === 1) text = part('text') ? part('text').textContent : "";
        else if (what === 2) text = part('name') ? part('name').value : "";
        else if (what === 3) text = String(part('type') ? part('type').options.length : 0);
        else if (what === 4) text = String(part('type') ? part('type').selectedIndex : -1);
        else if (what === 5) text = d.open && d.getClientRects().length > 0 ? '1' : '0';
        else if (what === 6)
            text = Array.prototype.map.call(d.querySelectorAll('[data-answer]'),
                function(b) { return b.dataset.answer; }).join(' ');
        else if (what === 7) text = d.dataset.owner || '0';
        else if (what === 8) text = d.dataset.serial || '0';
    }
    var size = lengthBytesUTF8(text) + 1;
    var pointer = _malloc(size);
    stringToUTF8(text, pointer, size);
    return pointer;
});

// Acts on a dialog as its user: 0 replaces the name field's text, 1 chooses the type
// at `index`, 2 presses the button whose data-answer is `text`.
EM_JS(void, ctt_dialog_act, (int id, int what, const char* text, int index), {
    var d = document.getElementById('ct-dialog-' + id);
    if (!d) return;
    if (what === 0) {
        var field = document.getElementById('ct-dialog-' + id + '-name');
        field.value = UTF8ToString(text);
        field.dispatchEvent(new Event('input', {bubbles: true}));
    } else if (what === 1) {
        var select = document.getElementById('ct-dialog-' + id + '-type');
        select.selectedIndex = index;
        select.dispatchEvent(new Event('change', {bubbles: true}));
    } else if (what === 2) {
        var button = d.querySelector('[data-answer="' + UTF8ToString(text) + '"]');
        if (button) button.click();
    }
});

namespace gui {

namespace {

using platform::web::pageText;
using platform::web::programText;

std::string taken(char* text) { return platform::web::takeString(text); }

int handleOf(const platform::Control& control) { return static_cast<int>(control.handle()); }

struct PageRect {
    std::int32_t x = 0, y = 0, width = 0, height = 0;
};

PageRect rectOf(const platform::Control& control, bool client) {
    std::int32_t out[4] = {0, 0, 0, 0};
    const bool found = ctt_rect(handleOf(control), client ? 1 : 0, out) != 0;
    EXPECT_TRUE(found) << "the control has no element on the page";
    return PageRect{out[0], out[1], out[2], out[3]};
}

// The DevTools protocol's modifiers (1 Alt, 2 Control, 8 Shift) of the layer's bits.
int modifiersOf(std::uint32_t shift) {
    return ((shift & platform::keyAlt) != 0 ? 1 : 0) |
           ((shift & platform::keyControl) != 0 ? 2 : 0) |
           ((shift & platform::keyShift) != 0 ? 8 : 0);
}

// The layer's buttons as the mouse's: 1 left, 2 right, 3 middle.
int mouseButton(std::uint8_t button) {
    switch (button) {
        case platform::buttonRight:
            return 2;
        case platform::buttonMiddle:
            return 3;
        default:
            return 1;
    }
}

// The buttons held in a key word, as the protocol's bits (1 left, 2 right, 4 middle).
int heldButtons(std::uint32_t keys) {
    return ((keys & platform::keyLeftButton) != 0 ? 1 : 0) |
           ((keys & platform::keyRightButton) != 0 ? 2 : 0) |
           ((keys & platform::keyMiddleButton) != 0 ? 4 : 0);
}

// The key that types an ASCII character on a US keyboard, with Shift when it needs it.
struct KeyFor {
    std::int32_t key = 0;
    bool shift = false;
};

KeyFor keyFor(char character) {
    const auto c = static_cast<unsigned char>(character);
    if (c >= 'a' && c <= 'z') return {c - 'a' + 'A', false};
    if (c >= 'A' && c <= 'Z') return {c, true};
    if (c >= '0' && c <= '9') return {c, false};
    static constexpr const char* shiftedDigits = ")!@#$%^&*(";
    for (int i = 0; i < 10; ++i)
        if (shiftedDigits[i] == character) return {'0' + i, true};
    struct Punctuation {
        std::int32_t key;
        char plain, shifted;
    };
    static constexpr Punctuation punctuation[] = {
        {0xBA, ';', ':'}, {0xBB, '=', '+'}, {0xBC, ',', '<'},  {0xBD, '-', '_'},
        {0xBE, '.', '>'}, {0xBF, '/', '?'}, {0xC0, '`', '~'},  {0xDB, '[', '{'},
        {0xDC, '\\', '|'}, {0xDD, ']', '}'}, {0xDE, '\'', '"'},
    };
    for (const Punctuation& p : punctuation) {
        if (p.plain == character) return {p.key, false};
        if (p.shifted == character) return {p.key, true};
    }
    switch (character) {
        case ' ':
            return {0x20, false};
        case '\r':
        case '\n':
            return {platform::vk::enter, false};
        case '\t':
            return {platform::vk::tab, false};
        case '\b':
            return {platform::vk::back, false};
        default:
            return {};
    }
}

// The dialogs of the page, by their id.
std::string dialogText(int id, int what) { return taken(ctt_dialog_read(id, what)); }

class WebSaveDialogView : public SaveDialogView {
public:
    explicit WebSaveDialogView(int id) : id_(id) {}
    std::string title() const override { return dialogText(id_, 0); }
    // Its paths lie in the one in-memory folder whose files go to the user.
    std::string folder() const override { return platform::web::downloadFolder; }
    std::string fileName() const override { return dialogText(id_, 2); }
    int filterCount() const override { return std::atoi(dialogText(id_, 3).c_str()); }
    int selectedFilter() const override { return std::atoi(dialogText(id_, 4).c_str()); }
    void selectFilter(int index) override { ctt_dialog_act(id_, 1, "", index); }
    // The driver makes a <dialog> for each showing, marked with its own number.
    const void* identity() const override {
        return reinterpret_cast<const void*>(
            static_cast<std::uintptr_t>(std::atoi(dialogText(id_, 8).c_str())));
    }
    bool visible() const override { return dialogText(id_, 5) == "1"; }
    bool ownedBy(const platform::Control& form) const override {
        return std::atoi(dialogText(id_, 7).c_str()) == handleOf(form);
    }
    void typeFileName(std::string_view name) override {
        ctt_dialog_act(id_, 0, std::string(name).c_str(), 0);
    }
    void confirm() override { ctt_dialog_act(id_, 2, "save", 0); }
    void cancel() override { ctt_dialog_act(id_, 2, "cancel", 0); }
    void pressEscape() override;

private:
    int id_;
};

class WebMessageBoxView : public MessageBoxView {
public:
    explicit WebMessageBoxView(int id) : id_(id) {}
    std::string title() const override { return dialogText(id_, 0); }
    std::string text() const override { return dialogText(id_, 1); }
    int buttonCount() const override {
        const std::string answers = dialogText(id_, 6);
        if (answers.empty()) return 0;
        int count = 1;
        for (const char c : answers) count += c == ' ' ? 1 : 0;
        return count;
    }
    bool hasButton(Button button) const override {
        const std::string answers = " " + dialogText(id_, 6) + " ";
        return answers.find(" " + std::string(wordOf(button)) + " ") != std::string::npos;
    }
    bool visible() const override { return dialogText(id_, 5) == "1"; }
    bool ownedBy(const platform::Control* form) const override {
        return std::atoi(dialogText(id_, 7).c_str()) == (form != nullptr ? handleOf(*form) : 0);
    }
    void press(Button button) override { ctt_dialog_act(id_, 2, wordOf(button), 0); }

private:
    static const char* wordOf(Button button) {
        switch (button) {
            case Button::yes:
                return "yes";
            case Button::no:
                return "no";
            case Button::cancel:
                return "cancel";
            default:
                return "ok";
        }
    }
    int id_;
};

class WebModalDialog : public ModalDialog {
public:
    WebModalDialog(Kind kind, int id) : kind_(kind), id_(id) {}
    Kind kind() const override { return kind_; }
    bool open() const override {
        if (kind_ == Kind::other) return true;
        return dialogText(id_, 5) == "1";
    }
    std::unique_ptr<SaveDialogView> saveDialog() override {
        return std::make_unique<WebSaveDialogView>(id_);
    }
    std::unique_ptr<MessageBoxView> messageBox() override {
        return std::make_unique<WebMessageBoxView>(id_);
    }
    void dismiss() override {
        if (kind_ == Kind::saveDialog) ctt_dialog_act(id_, 2, "cancel", 0);
        if (kind_ == Kind::messageBox) ctt_dialog_act(id_, 2, "ok", 0);
    }

private:
    Kind kind_;
    int id_;
};

// A timer of the page (dom.js's), whose ticks are queued as the program's timers'
// are, so that a modal dialog's loop runs them too.
class WebTicker : public Ticker, public platform::web::EventTarget {
public:
    WebTicker(int intervalMs, std::function<void()> action)
        : id_(platform::web::newTargetId()), action_(std::move(action)) {
        platform::web::registerTarget(id_, this);
        ct_timer_start(id_, intervalMs, 1);
    }
    ~WebTicker() override {
        ct_timer_stop(id_);
        platform::web::unregisterTarget(id_);
    }
    WebTicker(const WebTicker&) = delete;
    WebTicker& operator=(const WebTicker&) = delete;

    void pageEvent(const platform::web::PageEvent& event) override {
        if (event.kind != platform::web::PageEventKind::tick) return;
        ct_timer_ticked(id_);
        action_();
    }

private:
    const int id_;
    std::function<void()> action_;
};

class WebGuiBackend : public GuiBackend {
public:
    // The press goes to the control, which takes the focus for it when it has not;
    // the release goes where the focus is then (the press may have moved it).
    void keyDown(platform::Control& control, std::int32_t virtualKey,
                 std::uint32_t shift) override {
        ctt_focus_for_keys(handleOf(control));
        key(virtualKey, shift, true);
    }

    void keyUp(platform::Control&, std::int32_t virtualKey, std::uint32_t shift) override {
        key(virtualKey, shift, false);
    }

    void typeCharacter(platform::Control& control, char character) override {
        const KeyFor found = keyFor(character);
        ASSERT_NE(found.key, 0) << "no key types '" << character << "'";
        gui::pressKey(control, found.key, found.shift ? platform::keyShift : 0);
    }

    // The clipboard's text goes in by the user's paste key.
    void pasteText(platform::Control& control, std::string_view text) override {
        setClipboardText(text);
        gui::pressKey(control, 'V', platform::keyControl);
    }

    void setClipboardText(std::string_view text) override {
        const bool written = ctt_set_clipboard(pageText(text).c_str()) != 0;
        EXPECT_TRUE(written) << "the clipboard took no text";
    }

    void mouseDown(platform::Control& control, platform::Point at, std::uint8_t button,
                   std::uint32_t shift) override {
        clickCount_ = 1;
        mouse(control, at, 0, mouseButton(button), clickCount_, shift, -1);
    }

    void mouseUp(platform::Control& control, platform::Point at, std::uint8_t button,
                 std::uint32_t shift) override {
        mouse(control, at, 1, mouseButton(button), clickCount_, shift, -1);
    }

    void doubleClickPress(platform::Control& control, platform::Point at,
                          std::uint8_t button) override {
        clickCount_ = 2;
        mouse(control, at, 0, mouseButton(button), clickCount_, 0, -1);
    }

    void moveMouse(platform::Control& control, platform::Point at, std::uint32_t keys) override {
        mouse(control, at, 2, 0, 0, keys, heldButtons(keys));
    }

    void turnWheel(platform::Control& control, platform::Point at, std::int32_t delta,
                   std::uint32_t shift) override {
        // The page scrolls 100 pixels a notch, down for a turn towards the user.
        mouse(control, at, 3, 0, 0, shift, -1, -delta * 100 / 120);
    }

    // The bottom right corner of the page, where no window of a test lies.
    void movePointerAway() override {
        std::int32_t size[2] = {0, 0};
        ctt_viewport(size);
        ctt_mouse(2, size[0] - 1, size[1] - 1, 0, 0, 0, 0, 0);
        pumpEvents();
    }

    void requestActivation(platform::Form& form) override {
        ct_focus(handleOf(form));
        pumpEvents();
    }

    bool isActive(platform::Form& form) override { return ctt_form_state(handleOf(form), 0) != 0; }

    bool isShown(platform::Form& form) override { return ctt_form_state(handleOf(form), 1) != 0; }

    void finishShowing(platform::Form&) override { pumpEvents(); }

    // What the page's drag of the frame's corner reports (dom.js), with the outer
    // size the drag ends at.
    void resizeByUser(platform::Form& form, platform::Size outer) override {
        web_post(static_cast<int>(platform::web::PageEventKind::userResize), handleOf(form),
                 outer.width, outer.height, 0, 0);
        pumpEvents();
    }

    // What the caption's close button reports.
    bool closeByUser(platform::Form& form) override {
        web_post(static_cast<int>(platform::web::PageEventKind::close), handleOf(form), 0, 0, 0,
                 0);
        pumpEvents();
        return !isVisible(form);
    }

    // A page has no other program to ask its windows to close; the nearest is the
    // request its close button makes.
    void sendCloseRequest(platform::Form& form) override {
        web_post(static_cast<int>(platform::web::PageEventKind::close), handleOf(form), 0, 0, 0,
                 0);
    }

    bool isVisible(platform::Form& form) override { return ctt_form_state(handleOf(form), 1) != 0; }

    // The page handles what it has (input, timers), then the queue runs what is in
    // it now, from a loop of its own that a marker task ends: a task that opens a
    // modal dialog runs the rest in the dialog's loop, the marker included.
    void pumpEvents() override {
        ctt_yield(0);
        platform::web::WebEventLoop loop;
        platform::web::queueTask([&loop] { loop.quit(); });
        loop.run();
    }

    void pumpWhileWaiting() override { pumpEvents(); }

    void idle(int milliseconds) override { ctt_yield(std::max(milliseconds, 1)); }

    void runLater(std::function<void()> action) override {
        platform::web::queueTask(std::move(action));
    }

    std::unique_ptr<Ticker> startTicker(int intervalMs, std::function<void()> action) override {
        return std::make_unique<WebTicker>(intervalMs, std::move(action));
    }

    std::string shownText(const platform::Control& control) override {
        return programText(taken(ct_get_text(handleOf(control))));
    }

    std::uint32_t pixel(const platform::Control& control, platform::Point at) override {
        const Picture shown = picture(control);
        if (at.x < 0 || at.y < 0 || at.x >= shown.width || at.y >= shown.height) return 0;
        return shown.at(at.x, at.y);
    }

    // A form's client area, a control's whole box, as the page shows it now.
    Picture picture(const platform::Control& control) override {
        Picture result;
        ctt_reveal(handleOf(control), 1);
        const PageRect rect = rectOf(control, false);
        std::int32_t size[2] = {0, 0};
        std::uint8_t* rgba = rect.width > 0 && rect.height > 0
                                 ? ctt_screenshot(rect.x, rect.y, rect.width, rect.height, size)
                                 : nullptr;
        ctt_reveal(handleOf(control), 0);
        if (rect.width <= 0 || rect.height <= 0) return result;
        if (rgba == nullptr) {
            ADD_FAILURE() << "no screenshot";
            return result;
        }
        result.width = size[0];
        result.height = size[1];
        const std::size_t count =
            static_cast<std::size_t>(result.width) * static_cast<std::size_t>(result.height);
        result.pixels.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint8_t* p = rgba + i * 4;
            result.pixels.push_back(static_cast<std::uint32_t>(p[0]) |
                                    (static_cast<std::uint32_t>(p[1]) << 8) |
                                    (static_cast<std::uint32_t>(p[2]) << 16));
        }
        std::free(rgba);
        return result;
    }

    // The program's own icon (the site keeps it beside the page).
    platform::IconHandle testIcon() override { return platform::loadIconResource("ICON0"); }

    // Chromium's accessibility tree, which screen readers are given.
    ScreenReaderView screenReaderView(const platform::Control& control) override {
        ScreenReaderView view;
        const std::string answer = taken(ctt_accessibility(handleOf(control)));
        if (answer.empty()) return view;
        std::string fields[4];
        std::size_t field = 0;
        for (const char c : answer) {
            if (c == '\x1f') {
                if (++field == 4) break;
            } else {
                fields[field] += c;
            }
        }
        view.name = fields[0];
        view.description = fields[1];
        view.group = fields[2] == "group";
        view.readOnly = fields[3] == "1";
        return view;
    }

    std::unique_ptr<ModalDialog> frontModal() override {
        const std::string front = taken(ctt_front_modal());
        const std::size_t colon = front.find(':');
        if (colon == std::string::npos) return nullptr;
        const std::string kind = front.substr(0, colon);
        const int id = std::atoi(front.c_str() + colon + 1);
        const ModalDialog::Kind found = kind == "save"      ? ModalDialog::Kind::saveDialog
                                        : kind == "message" ? ModalDialog::Kind::messageBox
                                                            : ModalDialog::Kind::other;
        return std::make_unique<WebModalDialog>(found, id);
    }

    const BackendTraits& traits() override {
        // The page's own dialogs: the save dialog names a file in the in-memory
        // folder whose files go to the user (no file is there to be replaced, so it
        // asks no overwrite question).
        static const BackendTraits web{.overwriteQuestionNamesTheFile = false,
                                       .saveDialogRefusesMissingFolder = false,
                                       .saveDialogFixedFolder = platform::web::downloadFolder};
        return web;
    }

private:
    void key(std::int32_t virtualKey, std::uint32_t shift, bool down) {
        const bool sent = ctt_key(virtualKey, static_cast<int>(shift), down ? 1 : 0) != 0;
        EXPECT_TRUE(sent) << "the browser took no key " << virtualKey;
        pumpEvents();
    }

    void mouse(platform::Control& control, platform::Point at, int type, int button,
               int clickCount, std::uint32_t shift, int buttons, int deltaY = 0) {
        const PageRect origin = rectOf(control, true);
        const bool sent = ctt_mouse(type, origin.x + at.x, origin.y + at.y, button, clickCount,
                                    modifiersOf(shift), buttons, deltaY) != 0;
        EXPECT_TRUE(sent) << "the browser took no mouse input";
        pumpEvents();
    }

    int clickCount_ = 1;
};

// The key goes to the dialog's field, which has the focus while it is open.
void WebSaveDialogView::pressEscape() {
    ctt_key(platform::vk::escape, 0, 1);
    ctt_key(platform::vk::escape, 0, 0);
}

}  // namespace

GuiBackend& guiBackend() {
    static WebGuiBackend backend;
    return backend;
}

}  // namespace gui
