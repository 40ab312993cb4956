// The browser backend's event queue and message loop.
//
// The program runs on the page's one thread. A loop (the main loop or a modal one)
// runs what is queued and, when nothing is, pauses the program until the page posts
// again (ct_wait_event, an ASYNCIFY import: the program's stack is put aside and the
// browser goes on). Only one pause can be open at a time, so whatever may open a modal
// dialog is queued and runs from the innermost running loop: clicks, Enter for the
// default button, mouse input, focus changes, timer ticks, posted messages, close
// requests and the answers of dialogs. Key filtering and an edit's change notification
// must answer the page at once (a key filter can refuse the key), so they call in
// directly, also while a loop is paused; a modal loop started from such a direct call
// stops the program with a message saying so.
//
// Entry points for the page (dom.js) and for a test driver in the page:
//   Module._web_post(kind, id, a, b, c, d)   queues an event (kinds below); id is a
//       control's handle (data-handle) or the id of a timer or dialog
//   Module._web_key(handle, press, key, shift, character)   a key through the filters;
//       answers 1 when the page must not act on the key (preventDefault)
//   Module._web_input(handle)   the edit's text changed (one change notification)
#pragma once

#include <cstdint>
#include <functional>

namespace platform::web {

enum class PageEventKind : int {
    click = 1,         // a button or label was clicked
    mouse = 2,         // a: kind (0 down, 1 up, 2 move, 3 double click: its second
                       // press, 4 wheel) | button << 8,
                       // b, c: client point, d: key word (wheel delta in the high half)
    enter = 3,         // the pointer came over the control
    leave = 4,         // the pointer left it
    focusIn = 5,
    focusOut = 6,
    close = 7,         // the form's close button
    userResize = 8,    // a, b: the outer size the user drags the frame to
    userMove = 9,      // a, b: the place the user drags the caption to
    activate = 10,     // a: 1 activated, 0 deactivated
    dialogAnswer = 11, // a: 1 OK or Save, 0 cancelled
    tick = 12,         // a: the timer's generation
    letThrough = 13,   // a: key, b: shift: the key went through and the field took nothing
};

struct PageEvent {
    PageEventKind kind;
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::int32_t c = 0;
    std::int32_t d = 0;
};

// What events reach: a control's driver (id: its handle), a timer, a dialog.
class EventTarget {
public:
    virtual ~EventTarget() = default;
    virtual void pageEvent(const PageEvent& event) = 0;
    // A key press or release; answers 1 when the page must not act on the key.
    virtual int keyEvent(bool press, std::int32_t key, std::uint32_t shift,
                         char32_t character);
    virtual void inputEvent() {}
};

void registerTarget(int id, EventTarget* target);
void unregisterTarget(int id);
EventTarget* targetOf(int id);
// An id for a target that is no control (small numbers; handles are larger).
int newTargetId();

// Runs `task` from the innermost running loop, after what is queued before it.
void queueTask(std::function<void()> task);

// True while the page's direct call (a key, a text change) runs.
bool inDirectCall();

// Runs the queue until quit; the main loop and every modal loop.
class WebEventLoop {
public:
    void run();
    void quit();

private:
    bool quit_ = false;
};

}  // namespace platform::web
