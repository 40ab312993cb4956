// Forms on the page. The frame's widths are the driver's own (the page draws them
// as set here), so the client area follows from the outer rectangle without asking
// the page's layout. A drag of the frame's corner or of the caption comes from the
// queue, is negotiated with the hook like a program's change and clamped to the
// answer of the size query.
#include "platform/web/FormDriver.h"

#include <algorithm>

#include "platform/Application.h"
#include "platform/System.h"
#include "platform/web/Accessibility.h"
#include "platform/web/Css.h"

namespace platform::web {

namespace {

constexpr std::int32_t captionHeight = 24;
constexpr std::int32_t toolCaptionHeight = 18;

}  // namespace

WebFormDriver::WebFormDriver(Control& control) : ElementDriver(control, ElementKind::form) {}

// The caption height is added to the top border only. A sizing frame with a normal caption gives 4
// + 24 = 28 at the top and 4 on the other sides; a fixed tool window with a caption gives 3 + 18 =
// 21 and 3.
Margins WebFormDriver::frame() const {
    std::int32_t border = 0;
    if (resizable())
        border = 4;
    else if (hasCaption() || (owner.exStyle() & wsEx::dlgModalFrame) != 0)
        border = 3;
    else if ((owner.style() & ws::border) != 0)
        border = 1;
    std::int32_t caption = 0;
    if (hasCaption())
        caption = (shownExStyle(form()) & wsEx::toolWindow) != 0 ? toolCaptionHeight : captionHeight;
    return Margins{border, border + caption, border, border};
}

// A window with a caption or a sizing frame keeps the size the size query allows,
// whoever asks for another (the program too), as the system keeps it.
void WebFormDriver::setOuterGeometry(const Rect& rect) {
    Rect kept = rect;
    // The limits hold only in state 0, so a maximised form may exceed its maximum size. The upper
    // bound is raised to the minimum when the two conflict: with a minimum of 200 and a maximum of
    // 100 both bounds become 200, and the minimum wins.
    if (state_ == 0 && (resizable() || hasCaption())) {
        kept.width = std::clamp(rect.width, std::max(minSize_.x, 0), std::max(maxSize_.x, minSize_.x));
        kept.height =
            std::clamp(rect.height, std::max(minSize_.y, 0), std::max(maxSize_.y, minSize_.y));
    }
    ElementDriver::setOuterGeometry(kept);
}

// Both requests end in the same place: the form's own colour, set on the client area (part 1) and
// not on the frame.
void WebFormDriver::applyBackground() { applyTransparent(); }

void WebFormDriver::applyTransparent() { css("background-color", cssColor(owner.color()), 1); }

void WebFormDriver::applyStyles() {
    const Size before = clientSize();
    const Margins m = frame();
    css("border-width", std::to_string(m.left) + "px");
    // The top margin holds border and caption together, so taking the left border off leaves the
    // caption alone: 28 - 4 = 24.
    css("--ct-caption-height", std::to_string(m.top - m.left) + "px");
    ct_set_class(handle, "ct-no-caption", hasCaption() ? 0 : 1);
    ct_set_class(handle, "ct-resizable", resizable() ? 1 : 0);
    ct_set_class(handle, "ct-no-close", (owner.style() & ws::sysMenu) != 0 ? 0 : 1);
    ct_set_class(handle, "ct-tool", (shownExStyle(form()) & wsEx::toolWindow) != 0 ? 1 : 0);
    if (clientSize() != before) ControlEvents::resized(owner);
}

void WebFormDriver::showCaptionOnPage() {
    // The application's window gives the page its title.
    Application* application = Application::instance();
    // Until a main form is known, a form without a parent gives the title instead; afterwards only
    // the main form does.
    const bool main = application != nullptr &&
                      (application->mainForm() == &form() ||
                       (application->mainForm() == nullptr && owner.parent() == nullptr));
    if (main) ct_set_document_title(pageText(caption_).c_str());
}

void WebFormDriver::setCaption(std::string_view caption) {
    caption_ = caption;
    ct_set_text(handle, pageText(caption).c_str());
    showCaptionOnPage();
}

void WebFormDriver::setIcon(IconHandle icon) {
    const std::string url = iconUrl(icon);
    ct_set_icon(handle, url.c_str());
}

void WebFormDriver::setVisible(bool visible) {
    // Both updateSizeLimits and the base class's setVisible may end with the control destroyed,
    // and this driver with it. The weak reference is therefore checked after each of them, before
    // any member is used again.
    const WeakControl alive = owner.weak();
    if (visible && hidden_) {
        form().updateSizeLimits();
        if (!alive) return;
    }
    ElementDriver::setVisible(visible);
    if (!alive || !visible) return;
    // Reached on every request to show, also when the form is visible already, so showing it again
    // brings it to the front.
    showCaptionOnPage();
    nameForScreenReaders(owner);
    ct_raise(handle);
}

void WebFormDriver::focus(FocusReason) {
    // A hidden form ignores the request; it is not remembered for when the form is shown.
    if (!hidden_) ct_focus(handle);
}

bool WebFormDriver::hasFocus() const { return ct_has_focus(handle) != 0; }

void WebFormDriver::setWindowState(std::uint8_t state) {
    if (state == state_) return;
    const std::uint8_t old = state_;
    // Set before the geometry changes, because setOuterGeometry reads it. Going to state 2 the
    // size limits are already off and the form can fill the screen; going from 2 back to 0 they
    // are on again and apply to the restored rectangle.
    state_ = state;
    ct_set_class(handle, "ct-minimised", state == 1 ? 1 : 0);
    if (state == 2) {
        if (old == 0) normal_ = rect_;
        setOuterGeometry(Rect{0, 0, screenWidth(), screenHeight()});
    } else if (old == 2) {
        setOuterGeometry(normal_);
    }
}

void WebFormDriver::setOpacity(std::uint8_t alpha) {
    // Scales 0 to 255 down to the 0 to 1 that CSS expects: 128 becomes 0.501961.
    css("opacity", alpha == 255 ? std::string() : std::to_string(alpha / 255.0));
}

// Only stores the limits. The present size stays as it is until the next setOuterGeometry or drag
// of the frame.
void WebFormDriver::applyLimits(const MinMaxInfo& info) {
    minSize_ = info.minTrackSize;
    maxSize_ = info.maxTrackSize;
}

void WebFormDriver::setModality(Modality modality) {
    // The page knows only modal or not, so every modality other than none is treated alike.
    ct_set_modal(handle, modality != Modality::none ? 1 : 0);
}

// The page moves a window by its caption only.
void WebFormDriver::startSystemMove() {}

void WebFormDriver::raiseModalDialog() { ct_dialog_raise(); }

void WebFormDriver::userResize(std::int32_t width, std::int32_t height) {
    if (!resizable() || state_ != 0) return;
    const std::int32_t maxWidth = std::max(maxSize_.x, minSize_.x);
    const std::int32_t maxHeight = std::max(maxSize_.y, minSize_.y);
    // Clamped before the hook is asked, so a drag beyond a limit the form has already reached
    // changes nothing and ends here. With a maximum width of 800 and a form 800 wide, a drag to
    // 900 becomes 800 again, and if the height is unchanged too the hook is not called.
    const Rect asked{rect_.x, rect_.y, std::clamp(width, std::max(minSize_.x, 0), maxWidth),
                     std::clamp(height, std::max(minSize_.y, 0), maxHeight)};
    if (asked == rect_) return;
    // The answer may differ from what was asked, and an empty one leaves the window as it is. An
    // agreed rectangle goes through setOuterGeometry, which applies the limits once more.
    const std::optional<Rect> agreed = ControlEvents::negotiate(owner, rect_, asked, swpNoMove);
    if (agreed && *agreed != rect_) setOuterGeometry(*agreed);
}

void WebFormDriver::userMove(std::int32_t x, std::int32_t y) {
    // Only the state matters here, not the sizing frame: a form of fixed size can be moved, a
    // minimised or maximised one cannot.
    if (state_ != 0) return;
    const Rect asked{x, y, rect_.width, rect_.height};
    if (asked == rect_) return;
    const std::optional<Rect> agreed = ControlEvents::negotiate(owner, rect_, asked, swpNoSize);
    if (agreed && *agreed != rect_) setOuterGeometry(*agreed);
}

void WebFormDriver::pageEvent(const PageEvent& event) {
    // Events queued earlier can still arrive while the control is being destroyed; they are
    // dropped so that no handler runs on a half-destroyed form.
    if (ownerDestroying()) return;
    switch (event.kind) {
        case PageEventKind::close:
            ControlEvents::closeRequested(form());
            break;
        case PageEventKind::userResize:
            userResize(event.a, event.b);
            break;
        case PageEventKind::userMove:
            userMove(event.a, event.b);
            break;
        case PageEventKind::activate:
            ControlEvents::activated(form(), event.a != 0);
            break;
        // What is not particular to a window, such as mouse input and focus changes, is left to
        // the base class.
        default:
            ElementDriver::pageEvent(event);
            break;
    }
}

}  // namespace platform::web
