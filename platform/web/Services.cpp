/*
 * Passes timers, tooltips, screen queries and stored settings on to the page's ct_ functions. A
 * timer registers as an event target and gets its ticks back through the queue, where its
 * generation decides whether a tick still counts. A tooltip takes an id but does not register, as
 * it expects no events. Settings are read and written through the same key helpers, so both sides
 * spell a key alike, and texts are converted between the program's encoding and the page's on the
 * way.
 */
#include "platform/web/Services.h"

#include <algorithm>
#include <charconv>

#include "platform/web/Css.h"
#include "platform/web/Dom.h"

namespace platform::web {

// ---- Timers

WebTimer::WebTimer(Timer& owner) : owner_(owner), id_(newTargetId()) { registerTarget(id_, this); }

// A tick that is still queued after this finds no target under the id and is dropped, so it cannot
// reach the destroyed timer.
WebTimer::~WebTimer() {
    ct_timer_stop(id_);
    unregisterTarget(id_);
}

// The new generation makes ticks of the previous start stale. If a tick of generation 1 is waiting
// when the timer is started again, generation_ becomes 2 and pageEvent ignores that tick. A
// negative interval counts as 0.
void WebTimer::start(std::int32_t interval) {
    ++generation_;
    ct_timer_start(id_, std::max(interval, 0), generation_);
}

void WebTimer::stop() {
    // Stopping the page's timer does not take back a tick already in the queue; the raised
    // generation makes pageEvent ignore it.
    ++generation_;
    ct_timer_stop(id_);
}

void WebTimer::pageEvent(const PageEvent& event) {
    if (event.kind != PageEventKind::tick || event.a != generation_) return;
    // Reported before the handler runs, so that the next tick can be posted while the handler is
    // still busy, for example in a modal loop.
    ct_timer_ticked(id_);
    // The handler may destroy the timer: nothing is touched after it.
    if (owner_.enabled()) owner_.onTick();
}

// ---- Tooltips

namespace {
// Below the point, clear of the pointer, as the other backends place the tip.
constexpr std::int32_t tipOffset = 20;
}  // namespace

WebToolTipDriver::WebToolTipDriver() : id_(newTargetId()) {}

WebToolTipDriver::~WebToolTipDriver() { ct_tip_hide(id_, 1); }

void WebToolTipDriver::setLook(const ToolTipLook& look) {
    look_ = look;
    // A tip on display is shown again at its last place, so the new look appears at once;
    // otherwise the look waits for the next show.
    if (showing_) show(at_, false);
}

void WebToolTipDriver::show(Point point, bool) {
    at_ = point;
    showing_ = true;
    FontDesc font = look_.font;
    ct_tip_show(id_, pageText(look_.text).c_str(), pageText(look_.title).c_str(),
                cssFont(font).c_str(), pageRgb(look_.textColor), pageRgb(look_.backColor),
                look_.maxWidth, look_.margin, look_.balloon ? 1 : 0, point.x, point.y + tipOffset);
}

void WebToolTipDriver::moveTo(Point point) {
    at_ = point;
    if (showing_) ct_tip_move(id_, point.x, point.y + tipOffset);
}

void WebToolTipDriver::hide() {
    showing_ = false;
    ct_tip_hide(id_, 0);
}

// ---- The screen and the system colours

namespace {

Size screenSize() {
    std::int32_t size[2] = {0, 0};
    ct_screen_size(size);
    return Size{size[0], size[1]};
}

}  // namespace

std::int32_t WebSystemDriver::screenWidth() const { return screenSize().width; }

std::int32_t WebSystemDriver::screenHeight() const { return screenSize().height; }

// CSS pixels are 96 to the inch.
std::int32_t WebSystemDriver::screenDpi() const { return 96; }

std::uint32_t WebSystemDriver::systemColor(std::uint32_t index) const {
    // The page answers 0xRRGGBB; the layer's colours are 0x00BBGGRR.
    const std::uint32_t rgb = ct_system_color(static_cast<int>(index & 0xFF));
    // Swaps the red and blue bytes and keeps green in place: 0x112233 becomes 0x332211.
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

// ---- The position store

namespace {

// Backslashes are replaced before the trimming, so a trailing separator of either kind goes:
// "A\B\" and "A/B" both give "A/B" and name the same key.
std::string keyPath(std::string_view key) {
    std::string path = pageText(key);
    std::replace(path.begin(), path.end(), '\\', '/');
    while (!path.empty() && path.back() == '/') path.pop_back();
    return path;
}

std::string userValueKey(std::string_view key, std::string_view name) {
    return "cycle-timer/user/" + keyPath(key) + "/" + pageText(name);
}

std::string iniValueKey(std::string_view file, std::string_view section, std::string_view name) {
    return "cycle-timer/ini/" + pageText(file) + "/" + pageText(section) + "/" + pageText(name);
}

std::optional<std::string> stored(const std::string& key) {
    char* value = ct_storage_get(key.c_str());
    // Null means that nothing is stored under the key, which callers can tell from a text that is
    // stored but empty.
    if (value == nullptr) return std::nullopt;
    return takeString(value);
}

}  // namespace

// A key has no entry of its own; it exists while some value is stored beneath it, directly or in a
// subkey. The closing slash keeps "A/B" from being found through a value of "A/BC".
bool WebSettingsDriver::userKeyExists(std::string_view key) {
    return ct_storage_has_prefix(("cycle-timer/user/" + keyPath(key) + "/").c_str()) != 0;
}

std::optional<std::int32_t> WebSettingsDriver::readUserDword(std::string_view key,
                                                             std::string_view name) {
    const std::optional<std::string> text = stored(userValueKey(key, name));
    if (!text) return std::nullopt;
    // Read into a wider type so that a DWORD written as unsigned fits too: 4294967295 is accepted
    // and comes back as -1, the same as a stored "-1".
    long long value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    // The whole text must be a number: "12x" stops the parser early and counts as no value, as do
    // an empty text and a number too large for long long.
    if (error != std::errc() || end != text->data() + text->size()) return std::nullopt;
    // A DWORD: keep the low 32 bits.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<unsigned long long>(value)));
}

bool WebSettingsDriver::writeUserDword(std::string_view key, std::string_view name,
                                       std::int32_t value) {
    // Stored as signed decimal text, which readUserDword reads back unchanged; false means that
    // the page did not store it.
    return ct_storage_set(userValueKey(key, name).c_str(), std::to_string(value).c_str()) != 0;
}

std::optional<std::string> WebSettingsDriver::readIniString(std::string_view file,
                                                            std::string_view section,
                                                            std::string_view name) {
    const std::optional<std::string> text = stored(iniValueKey(file, section, name));
    if (!text) return std::nullopt;
    // Undoes the pageText conversion made by writeIniString, so the caller gets the text in the
    // program's own encoding.
    return programText(*text);
}

bool WebSettingsDriver::writeIniString(std::string_view file, std::string_view section,
                                       std::string_view name, std::string_view value) {
    return ct_storage_set(iniValueKey(file, section, name).c_str(), pageText(value).c_str()) != 0;
}

}  // namespace platform::web
