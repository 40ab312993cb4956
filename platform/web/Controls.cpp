// The child controls on DOM elements. The edit's program sets put the text in place
// with the caret at the start and report nothing (the common body notifies once);
// each change by the user reports once (the page's input event). Its user limit is
// the input's maxlength, which cuts what the user types or pastes and never the
// program's texts. A paint box draws on the page's next turn of the loop, the whole
// client area at once, as a system's paint message does.
#include "platform/web/Controls.h"

#include "platform/Button.h"
#include "platform/Edit.h"
#include "platform/Label.h"
#include "platform/PaintBox.h"
#include "platform/web/Accessibility.h"
#include "platform/web/CanvasDriver.h"
#include "platform/web/Css.h"
#include "runtime/Font.h"

namespace platform::web {

// ---- Edits

WebEditDriver::WebEditDriver(Control& control, bool readOnly, std::uint8_t alignment)
    : ElementDriver(control, ElementKind::edit, readOnly, alignment) {}

void WebEditDriver::applyStyles() {
    // An edit shows one frame: the sunken edge when it has any edge or border.
    const bool edged =
        (owner.exStyle() & (wsEx::clientEdge | wsEx::staticEdge | wsEx::dlgModalFrame)) != 0 ||
        (owner.style() & ws::border) != 0;
    css("border", edged ? "2px inset #a0a0a0" : "none");
}

// Tab and Shift+Tab select the whole text of the field they reach, as in a dialog.
void WebEditDriver::focus(FocusReason reason) {
    ElementDriver::focus(reason);
    if (reason != FocusReason::other) ct_edit_set_selection(handle, 0, textLength());
}

std::string WebEditDriver::text() const { return programText(takeString(ct_get_text(handle))); }

void WebEditDriver::setText(std::string_view text) {
    ct_set_text(handle, pageText(text).c_str());
}

std::int32_t WebEditDriver::textLength() const { return ct_edit_length(handle); }

TextSelection WebEditDriver::selection() const {
    std::int32_t answer[2] = {0, 0};
    ct_edit_selection(handle, answer);
    return TextSelection{answer[0], answer[1]};
}

void WebEditDriver::setCaret(std::int32_t position) {
    ct_edit_set_selection(handle, position, position);
}

void WebEditDriver::setSelection(std::int32_t start, std::int32_t length) {
    ct_edit_set_selection(handle, start, start + length);
}

void WebEditDriver::setMaxLength(std::int32_t length) { ct_edit_set_max_length(handle, length); }

void WebEditDriver::setPassword(bool password) { ct_edit_set_password(handle, password ? 1 : 0); }

void WebEditDriver::inputEvent() {
    if (ownerDestroying()) return;
    ControlEvents::textChanged(static_cast<Edit&>(owner));
}

// The field does nothing with Enter and Escape: they are let through.
bool WebEditDriver::takesKey(std::int32_t key) const {
    return key != vk::enter && key != vk::escape;
}

void WebEditDriver::typeInstead(const std::string& characters) {
    std::string printable;
    for (const char c : characters)
        if (static_cast<unsigned char>(c) >= 0x20) printable += c;
    if (!printable.empty()) ct_edit_type(handle, pageText(printable).c_str());
}

// ---- Labels

WebLabelDriver::WebLabelDriver(Control& control) : ElementDriver(control, ElementKind::label) {}

void WebLabelDriver::applyStyles() { css("border", edgeOnlyBorder(owner)); }

Margins WebLabelDriver::clientMargins() const {
    const std::int32_t edge = edgeOnlyWidth(owner);
    return Margins{edge, edge, edge, edge};
}

void WebLabelDriver::setText(std::string_view text) {
    text_ = text;
    ct_set_text(handle, pageText(text).c_str());
}

void WebLabelDriver::setAlignment(std::uint8_t alignment) {
    static const char* const aligns[] = {"left", "right", "center"};
    css("text-align", aligns[alignment < 3 ? alignment : 0]);
    css("white-space", "pre-wrap");
}

Point WebLabelDriver::textExtent(std::string_view text) const {
    std::int32_t answer[2] = {0, 0};
    ct_text_extent(cssFont(owner.font()).c_str(), pageText(text).c_str(), answer);
    return Point{answer[0], answer[1]};
}

bool WebLabelDriver::italic() const { return (owner.font().style & fontItalic) != 0; }

void WebLabelDriver::textSettled() { labelTextChanged(static_cast<const Label&>(owner)); }

void WebLabelDriver::clicked() {
    auto& label = static_cast<Label&>(owner);
    label.onClick(&label);
}

// ---- Buttons

WebButtonDriver::WebButtonDriver(Control& control) : ElementDriver(control, ElementKind::button) {}

// The button's own bevel is its border; the flat look drops it.
void WebButtonDriver::applyStyles() {
    ct_set_class(handle, "ct-flat", (owner.style() & ws::flat) != 0 ? 1 : 0);
}

void WebButtonDriver::setCaption(std::string_view caption) {
    caption_ = caption;
    ct_set_text(handle, pageText(caption).c_str());
}

void WebButtonDriver::showDefault(bool isDefault) {
    ct_set_class(handle, "ct-default", isDefault ? 1 : 0);
}

void WebButtonDriver::setMultiLine(bool multiLine) {
    css("white-space", multiLine ? "normal" : "pre");
}

void WebButtonDriver::clicked() {
    auto& button = static_cast<Button&>(owner);
    button.onClick(&button);
}

// The page clicks a focused button for Enter and the space bar itself.
bool WebButtonDriver::takesKey(std::int32_t key) const {
    return key == vk::enter || key == vk::space;
}

// ---- Paint boxes

WebPaintBoxDriver::WebPaintBoxDriver(Control& control)
    : ElementDriver(control, ElementKind::paintBox) {}

void WebPaintBoxDriver::setOuterGeometry(const Rect& rect) {
    const WeakControl alive = owner.weak();
    ElementDriver::setOuterGeometry(rect);
    if (alive) invalidate();
}

void WebPaintBoxDriver::applyBackground() {
    applyTransparent();
    invalidate();
}

// The canvas lets what lies below it show where the paint leaves it clear.
void WebPaintBoxDriver::applyTransparent() { css("background-color", "transparent"); }

void WebPaintBoxDriver::applyStyles() {
    css("border", edgeOnlyBorder(owner));
    invalidate();
}

Margins WebPaintBoxDriver::clientMargins() const {
    const std::int32_t edge = edgeOnlyWidth(owner);
    return Margins{edge, edge, edge, edge};
}

void WebPaintBoxDriver::setVisible(bool visible) {
    const WeakControl alive = owner.weak();
    ElementDriver::setVisible(visible);
    if (alive && visible) invalidate();
}

void WebPaintBoxDriver::invalidate() {
    if (paintWaiting_) return;
    paintWaiting_ = true;
    const int id = handle;
    queueTask([id] {
        if (auto* driver = dynamic_cast<WebPaintBoxDriver*>(targetOf(id))) driver->paint();
    });
}

void WebPaintBoxDriver::paint() {
    paintWaiting_ = false;
    if (ownerDestroying()) return;
    auto& box = static_cast<PaintBox&>(owner);
    const Size size = clientSize();
    if (ct_canvas_begin(handle, size.width, size.height) == 0) return;
    WebCanvasDriver surface;
    ControlEvents::paint(box, surface);
    ct_canvas_end();
}

}  // namespace platform::web
