/*
 * Turns calls from the page into calls on registered targets. web_post packs its event into a task
 * that looks the target up by id only when a WebEventLoop runs it, so an event whose id was
 * unregistered in the meantime is dropped. web_key and web_input skip the queue and call the
 * target at once under a DirectCall, and while one is open run() stops the program. The queue is
 * shared by every loop, so a nested loop carries on with what the outer one left waiting.
 */
#include "platform/web/Events.h"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <unordered_map>
#include <utility>

#include "platform/web/Dom.h"

namespace platform::web {

namespace {

// Built on first use, so a task queued while other static objects are still being set up finds it
// ready.
std::deque<std::function<void()>>& queue() {
    static std::deque<std::function<void()>> tasks;
    return tasks;
}

std::unordered_map<int, EventTarget*>& targets() {
    static std::unordered_map<int, EventTarget*> registry;
    return registry;
}

// A count rather than a flag: if one direct call sets off another, the end of the inner one must
// not hide the outer.
int directDepth = 0;

class DirectCall {
public:
    DirectCall() { ++directDepth; }
    ~DirectCall() { --directDepth; }
    DirectCall(const DirectCall&) = delete;
    DirectCall& operator=(const DirectCall&) = delete;
};

[[noreturn]] void stopProgram(const char* why) {
    std::fprintf(stderr, "cycle-timer: %s\n", why);
    std::fflush(stderr);
    std::abort();
}

}  // namespace

int EventTarget::keyEvent(bool, std::int32_t, std::uint32_t, char32_t) { return 0; }

// The registry does not own the target, so a target must unregister before it dies; a second
// registration of the same id replaces the first.
void registerTarget(int id, EventTarget* target) { targets()[id] = target; }

void unregisterTarget(int id) { targets().erase(id); }

EventTarget* targetOf(int id) {
    const auto found = targets().find(id);
    return found != targets().end() ? found->second : nullptr;
}

int newTargetId() {
    static int last = 0;
    return ++last;
}

void queueTask(std::function<void()> task) {
    queue().push_back(std::move(task));
    ct_wake();
}

bool inDirectCall() { return directDepth > 0; }

void WebEventLoop::run() {
    if (inDirectCall())
        stopProgram(
            "a modal dialog or loop was opened from a key filter or an edit's change "
            "notification; those run while the page waits for the key's answer and "
            "cannot wait themselves");
    while (!quit_) {
        if (queue().empty()) {
            ct_wait_event();
            continue;
        }
        // Taken off the queue before it runs, because the task may start a nested loop, which
        // would otherwise find the same task at the front and run it again.
        std::function<void()> task = std::move(queue().front());
        queue().pop_front();
        task();
    }
}

// run() looks at quit_ only between tasks, so the current task finishes and whatever is still
// queued stays for the next loop.
void WebEventLoop::quit() {
    quit_ = true;
    ct_wake();
}

}  // namespace platform::web

using platform::web::PageEvent;
using platform::web::PageEventKind;

extern "C" {

EMSCRIPTEN_KEEPALIVE void web_post(int kind, int id, int a, int b, int c, int d) {
    const PageEvent event{static_cast<PageEventKind>(kind), a, b, c, d};
    platform::web::queueTask([id, event] {
        if (platform::web::EventTarget* target = platform::web::targetOf(id))
            target->pageEvent(event);
    });
}

EMSCRIPTEN_KEEPALIVE int web_key(int handle, int press, int key, int shift, int character) {
    const platform::web::DirectCall call;
    platform::web::EventTarget* target = platform::web::targetOf(handle);
    if (target == nullptr) return 0;
    return target->keyEvent(press != 0, key, static_cast<std::uint32_t>(shift),
                            static_cast<char32_t>(character));
}

EMSCRIPTEN_KEEPALIVE void web_input(int handle) {
    const platform::web::DirectCall call;
    if (platform::web::EventTarget* target = platform::web::targetOf(handle))
        target->inputEvent();
}

}  // extern "C"
