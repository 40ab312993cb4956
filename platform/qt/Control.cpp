// Controls on Qt widgets. The event filter of each control's widget turns Qt's
// events into the control's notifications and messages: keys become a key-down
// with a Windows virtual-key code and characters in code page 1251, each offered to
// the filters by reference before the widget sees them; mouse events become mouse
// records; moves, resizes, focus changes and posted messages reach the message
// hook. Sizes set through the control are negotiated with the hook first.
#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QWheelEvent>
#include <algorithm>
#include <map>
#include <unordered_map>

#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/System.h"
#include "platform/qt/Native.h"

namespace platform {

namespace {

std::unordered_map<TWindowHandle, Control*>& handleRegistry() {
    static std::unordered_map<TWindowHandle, Control*> registry;
    return registry;
}

TWindowHandle nextHandle() {
    static TWindowHandle last = 0x10000;
    last += 4;
    return last;
}

Control* capturedControl = nullptr;

// The copy of a key event that a filter is handing to its widget just now: filters
// of parent controls that see it while Qt propagates it let it pass, because the
// key was offered to the filters already.
const QEvent* forwardingEvent = nullptr;

// The copy of a key press that the filters left as it was (same key, same text).
// Qt asks the widget for a shortcut override before it delivers a key press that
// the program sends, but the original press had that question answered already,
// for the same key, before it reached the filter: the copy's question is answered
// here at once instead of running the widget's shortcut checks a second time.
struct UnchangedCopy {
    const QWidget* widget = nullptr;  // null: no question to answer
    int key = 0;
    Qt::KeyboardModifiers modifiers;
} unchangedCopy;

class PostedMessage : public QEvent {
public:
    PostedMessage(std::uint32_t messageKind, std::uintptr_t first, std::intptr_t second)
        : QEvent(postedMessageEvent()), kind(messageKind), wParam(first), lParam(second) {}
    std::uint32_t kind;
    std::uintptr_t wParam;
    std::intptr_t lParam;
};

std::uint32_t shiftStateOf(Qt::KeyboardModifiers modifiers) {
    std::uint32_t state = 0;
    if (modifiers & Qt::ShiftModifier) state |= keyShift;
    if (modifiers & Qt::ControlModifier) state |= keyControl;
    if (modifiers & Qt::AltModifier) state |= keyAlt;
    return state;
}

std::uint32_t buttonBitsOf(Qt::MouseButtons buttons) {
    std::uint32_t bits = 0;
    if (buttons & Qt::LeftButton) bits |= keyLeftButton;
    if (buttons & Qt::RightButton) bits |= keyRightButton;
    if (buttons & Qt::MiddleButton) bits |= keyMiddleButton;
    return bits;
}

std::uint8_t buttonNumberOf(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return buttonLeft;
        case Qt::RightButton:
            return buttonRight;
        case Qt::MiddleButton:
            return buttonMiddle;
        default:
            return 0;
    }
}

struct KeyPair {
    int qtKey;
    std::int32_t virtualKey;
};

// Keys whose Qt code is not already the virtual-key code; the first entry of a
// virtual-key code is the key a changed code is turned back into.
constexpr KeyPair keyTable[] = {
    {Qt::Key_Backspace, 0x08},
    {Qt::Key_Tab, 0x09},
    {Qt::Key_Backtab, 0x09},
    {Qt::Key_Clear, 0x0C},
    {Qt::Key_Return, 0x0D},
    {Qt::Key_Enter, 0x0D},
    {Qt::Key_Shift, 0x10},
    {Qt::Key_Control, 0x11},
    {Qt::Key_Alt, 0x12},
    {Qt::Key_Pause, 0x13},
    {Qt::Key_CapsLock, 0x14},
    {Qt::Key_Escape, 0x1B},
    {Qt::Key_Space, 0x20},
    {Qt::Key_PageUp, 0x21},
    {Qt::Key_PageDown, 0x22},
    {Qt::Key_End, 0x23},
    {Qt::Key_Home, 0x24},
    {Qt::Key_Left, 0x25},
    {Qt::Key_Up, 0x26},
    {Qt::Key_Right, 0x27},
    {Qt::Key_Down, 0x28},
    {Qt::Key_Print, 0x2C},
    {Qt::Key_Insert, 0x2D},
    {Qt::Key_Delete, 0x2E},
    {Qt::Key_Help, 0x2F},
    {Qt::Key_Meta, 0x5B},
    {Qt::Key_Menu, 0x5D},
    {Qt::Key_NumLock, 0x90},
    {Qt::Key_ScrollLock, 0x91},
    // Shifted digits and punctuation of the US layout: the key they are on.
    {Qt::Key_Exclam, '1'},
    {Qt::Key_At, '2'},
    {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},
    {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},
    {Qt::Key_ParenLeft, '9'},
    {Qt::Key_ParenRight, '0'},
    {Qt::Key_Semicolon, 0xBA},
    {Qt::Key_Colon, 0xBA},
    {Qt::Key_Equal, 0xBB},
    {Qt::Key_Comma, 0xBC},
    {Qt::Key_Less, 0xBC},
    {Qt::Key_Minus, 0xBD},
    {Qt::Key_Underscore, 0xBD},
    {Qt::Key_Period, 0xBE},
    {Qt::Key_Greater, 0xBE},
    {Qt::Key_Slash, 0xBF},
    {Qt::Key_Question, 0xBF},
    {Qt::Key_QuoteLeft, 0xC0},
    {Qt::Key_AsciiTilde, 0xC0},
    {Qt::Key_BracketLeft, 0xDB},
    {Qt::Key_BraceLeft, 0xDB},
    {Qt::Key_Backslash, 0xDC},
    {Qt::Key_Bar, 0xDC},
    {Qt::Key_BracketRight, 0xDD},
    {Qt::Key_BraceRight, 0xDD},
    {Qt::Key_Apostrophe, 0xDE},
    {Qt::Key_QuoteDbl, 0xDE},
};

// On the numeric keypad these keys have codes of their own.
constexpr KeyPair keypadTable[] = {
    {Qt::Key_Asterisk, 0x6A}, {Qt::Key_Plus, 0x6B},  {Qt::Key_Minus, 0x6D},
    {Qt::Key_Period, 0x6E},   {Qt::Key_Comma, 0x6E}, {Qt::Key_Slash, 0x6F},
};

// Letters of a non-Latin layout arrive as their own character; the X key codes
// (evdev) tell which Latin letter key was pressed.
constexpr char xKeyLetters[] = "QWERTYUIOP____ASDFGHJKL_____ZXCVBNM";
constexpr unsigned firstXLetterKey = 24;

std::int32_t virtualKeyOf(const QKeyEvent* event) {
    const int key = event->key();
    const bool keypad = (event->modifiers() & Qt::KeypadModifier) != 0;
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return keypad ? 0x60 + (key - Qt::Key_0) : key;
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 0x70 + (key - Qt::Key_F1);
    if (keypad) {
        for (const KeyPair& pair : keypadTable)
            if (pair.qtKey == key) return pair.virtualKey;
    }
    if (key == Qt::Key_Asterisk) return '8';
    if (key == Qt::Key_Plus) return 0xBB;
    for (const KeyPair& pair : keyTable)
        if (pair.qtKey == key) return pair.virtualKey;
    const quint32 code = event->nativeScanCode();
    if (code >= firstXLetterKey && code < firstXLetterKey + sizeof(xKeyLetters) - 1) {
        const char letter = xKeyLetters[code - firstXLetterKey];
        if (letter != '_') return letter;
    }
    if (code >= 10 && code <= 18) return static_cast<std::int32_t>('1' + (code - 10));
    if (code == 19) return '0';
    return 0;
}

// The Qt key for a virtual-key code a filter put in place of the pressed one; 0
// when the layer knows no such key.
int qtKeyOf(std::int32_t virtualKey) {
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z'))
        return virtualKey;
    if (virtualKey >= 0x60 && virtualKey <= 0x69) return Qt::Key_0 + (virtualKey - 0x60);
    if (virtualKey >= 0x70 && virtualKey <= 0x87) return Qt::Key_F1 + (virtualKey - 0x70);
    for (const KeyPair& pair : keyTable)
        if (pair.virtualKey == virtualKey) return pair.qtKey;
    return 0;
}

Qt::CursorShape cursorShapeOf(std::int32_t cursor) {
    switch (cursor) {
        case 32513:
            return Qt::IBeamCursor;
        case 32514:
            return Qt::WaitCursor;
        case 32515:
            return Qt::CrossCursor;
        case 32516:
            return Qt::UpArrowCursor;
        case 32640:
            return Qt::SizeAllCursor;
        case 32642:
            return Qt::SizeFDiagCursor;
        case 32643:
            return Qt::SizeBDiagCursor;
        case 32644:
            return Qt::SizeHorCursor;
        case 32645:
            return Qt::SizeVerCursor;
        case 32646:
            return Qt::SizeAllCursor;
        case 32648:
            return Qt::ForbiddenCursor;
        case 32649:
            return Qt::PointingHandCursor;
        case 32650:
            return Qt::BusyCursor;
        case 32651:
            return Qt::WhatsThisCursor;
        default:
            return Qt::ArrowCursor;
    }
}

std::int16_t coordinate(qreal value) {
    // Windows packs positions into 16 bits; keep the low 16 bits of the integer.
    const auto whole = static_cast<std::int64_t>(std::clamp<qreal>(value, -1e9, 1e9));
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(whole & 0xFFFF));
}

Control::Native* makePlainNative(Control& self) {
    QWidget* parentWidget = self.parent() != nullptr ? self.parent()->native().widget() : nullptr;
    auto* frame = new QFrame(parentWidget);
    frame->setFocusPolicy(Qt::NoFocus);
    return new Control::Native(self, frame);
}

}  // namespace

// ---------------------------------------------------------------------------
// Helpers of the toolkit edge

QEvent::Type postedMessageEvent() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

QColor toQColor(std::uint32_t color) {
    const std::uint32_t rgb = resolveColor(color);
    return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                  static_cast<int>((rgb >> 16) & 0xFF));
}

QFont toQFont(const FontDesc& desc, const QFont& base) {
    QFont font = base;
    if (!desc.name.empty()) font.setFamilies({fromCp1251(desc.name)});
    // Windows: negative is the character (em) height, positive the cell height;
    // Qt sizes fonts by the em height only, so both set the pixel size.
    if (desc.height != 0) font.setPixelSize(desc.height < 0 ? -desc.height : desc.height);
    font.setWeight((desc.style & fontBold) != 0 ? QFont::Bold : QFont::Normal);
    font.setItalic((desc.style & fontItalic) != 0);
    font.setUnderline((desc.style & fontUnderline) != 0);
    font.setStrikeOut((desc.style & fontStrikeOut) != 0);
    // The system's controls put their characters one after another, without kerning
    // or ligatures; unshaped text also spares the shaper on every caption and text
    // set (the code field is set on each recomputation).
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    return font;
}

Control* controlFromHandle(TWindowHandle handle) {
    const auto found = handleRegistry().find(handle);
    return found != handleRegistry().end() ? found->second : nullptr;
}

std::uint32_t registerMessage(std::string_view name) {
    static std::map<std::string, std::uint32_t, std::less<>> registered;
    const auto found = registered.find(name);
    if (found != registered.end()) return found->second;
    const auto number = static_cast<std::uint32_t>(msg::firstRegistered + registered.size());
    registered.emplace(std::string(name), number);
    return number;
}

bool postMessage(TWindowHandle window, std::uint32_t kind, std::uintptr_t wParam,
                 std::intptr_t lParam) {
    Control* control = controlFromHandle(window);
    if (control == nullptr) return false;
    // Queued on the control's native object: it goes when the control goes.
    QCoreApplication::postEvent(&control->native(), new PostedMessage(kind, wParam, lParam));
    return true;
}

// ---------------------------------------------------------------------------
// Native

Control::Native::Native(Control& ownerControl, QWidget* widget)
    : owner(ownerControl), widget_(widget) {
    widget->installEventFilter(this);
    // Windows sends pointer moves without a button held as well.
    widget->setMouseTracking(true);
    // Windows does not hand a child's mouse input on to its parent.
    if (!widget->isWindow()) widget->setAttribute(Qt::WA_NoMousePropagation);
}

Control::Native::~Native() {
    if (widget_ != nullptr) {
        widget_->removeEventFilter(this);
        // Qt would hand the focus of a widget that goes to the next one, whose
        // owner hears of it; on Windows a destroyed window just loses the focus.
        if (widget_->hasFocus()) widget_->clearFocus();
        delete widget_.data();
    }
}

void Control::Native::applyBackground() {
    if (widget_ == nullptr) return;
    QPalette palette = widget_->palette();
    palette.setColor(QPalette::Window, toQColor(owner.color()));
    widget_->setPalette(palette);
    applyTransparent();
}

void Control::Native::applyTransparent() {
    if (widget_ == nullptr) return;
    widget_->setAutoFillBackground(!owner.transparent());
}

void Control::Native::applyFont() {
    if (widget_ == nullptr) return;
    widget_->setFont(toQFont(owner.font(), widget_->font()));
    QPalette palette = widget_->palette();
    const QColor text = toQColor(owner.font().color);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::ButtonText, text);
    widget_->setPalette(palette);
}

void Control::Native::applyStyles() {
    auto* frame = qobject_cast<QFrame*>(widget_.data());
    if (frame == nullptr) return;
    const std::uint32_t ex = owner.exStyle();
    // The outermost look wins where Qt can draw only one frame.
    if ((ex & wsEx::dlgModalFrame) != 0) {
        frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
        frame->setLineWidth((ex & wsEx::clientEdge) != 0 ? 4 : 2);
    } else if ((ex & wsEx::clientEdge) != 0) {
        frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        frame->setLineWidth(2);
    } else if ((ex & wsEx::staticEdge) != 0) {
        frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        frame->setLineWidth(1);
    } else if ((owner.style() & ws::border) != 0) {
        frame->setFrameStyle(QFrame::Box | QFrame::Plain);
        frame->setLineWidth(1);
    } else {
        frame->setFrameStyle(QFrame::NoFrame);
    }
}

namespace {
// Where the client area of a control starts inside its widget: a QFrame's border
// is outside the client area, as on Windows.
QPoint clientOrigin(const Control* control) {
    if (control == nullptr) return QPoint();
    const auto* frame = qobject_cast<const QFrame*>(control->native().widget());
    return frame != nullptr ? frame->contentsRect().topLeft() : QPoint();
}
}  // namespace

QRect Control::Native::outerGeometry() const {
    if (widget_ == nullptr) return QRect();
    return widget_->geometry().translated(-clientOrigin(owner.parent()));
}

void Control::Native::setOuterGeometry(const QRect& rect) {
    if (widget_ == nullptr) return;
    widget_->setGeometry(rect.translated(clientOrigin(owner.parent())));
}

QSize Control::Native::clientSize() const {
    if (widget_ == nullptr) return QSize();
    const auto* frame = qobject_cast<const QFrame*>(widget_.data());
    return frame != nullptr ? frame->contentsRect().size() : widget_->size();
}

void Control::Native::defaultMessage(Message&, std::intptr_t&) {}

std::intptr_t Control::Native::deliver(Message& message) {
    std::intptr_t result = 0;
    const WeakControl alive = owner.weak();
    if (callHook(owner.messageHook(), message, result) != 0) return result;
    if (alive) defaultMessage(message, result);
    return result;
}

bool Control::Native::widgetEvent(QEvent*) { return false; }

void Control::Native::customEvent(QEvent* event) {
    if (event->type() != postedMessageEvent()) return;
    const auto* posted = static_cast<PostedMessage*>(event);
    Message message;
    message.kind = posted->kind;
    message.wParam = posted->wParam;
    message.lParam = posted->lParam;
    deliver(message);
}

bool Control::Native::eventFilter(QObject* watched, QEvent* event) {
    if (watched != widget_ || owner.destroying_) return false;
    if (event->type() == QEvent::ShortcutOverride && unchangedCopy.widget == watched) {
        const auto* asked = static_cast<const QKeyEvent*>(event);
        if (asked->key() == unchangedCopy.key && asked->modifiers() == unchangedCopy.modifiers) {
            unchangedCopy.widget = nullptr;  // only the copy's own question
            event->accept();
            return true;
        }
    }
    const WeakControl alive = owner.weak();
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return keyEvent(static_cast<QKeyEvent*>(event));
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
            return mouseEvent(event);
        case QEvent::Enter:
            owner.onMouseEnter(&owner);
            break;
        case QEvent::Leave:
            owner.onMouseLeave(&owner);
            break;
        case QEvent::FocusIn: {
            if (Application* application = Application::instance())
                application->formFocused(owner.form());
            Message message;
            message.kind = msg::setFocus;
            deliver(message);
            break;
        }
        case QEvent::FocusOut: {
            Message message;
            message.kind = msg::killFocus;
            deliver(message);
            break;
        }
        case QEvent::Move:
        case QEvent::Resize:
            geometryChanged(event);
            break;
        case QEvent::Show:
            owner.onShow(&owner);
            break;
        case QEvent::Hide:
            if (capturedControl == &owner) Control::releaseCapture();
            owner.onHide(&owner);
            break;
        case QEvent::ApplicationPaletteChange:
            // System colours follow the palette.
            applyBackground();
            applyFont();
            break;
        default:
            break;
    }
    if (!alive) return true;
    return widgetEvent(event);
}

void Control::Native::geometryChanged(QEvent* event) {
    const WeakControl alive = owner.weak();
    Message message;
    if (event->type() == QEvent::Move) {
        const QRect rect = outerGeometry();
        message.kind = msg::move;
        message.lParam = makeLParam(rect.x(), rect.y());
        deliver(message);
        return;
    }
    const QSize client = clientSize();
    message.kind = msg::size;
    message.lParam = makeLParam(client.width(), client.height());
    deliver(message);
    if (!alive) return;
    owner.onResize(&owner);
    if (!alive) return;
    owner.realign();
}

bool Control::Native::keyEvent(QKeyEvent* event) {
    if (event == forwardingEvent) return false;
    const WeakControl alive = owner.weak();
    const bool press = event->type() == QEvent::KeyPress;
    const std::int32_t original = virtualKeyOf(event);
    const std::uint32_t shift = shiftStateOf(event->modifiers());

    std::int32_t key = original;
    if (press)
        owner.onKeyDown(&owner, key, shift);
    else
        owner.onKeyUp(&owner, key, shift);
    if (!alive) return true;

    // The characters of a key press, each through the character filter: the
    // filter runs even when the key-down was swallowed, as Windows translates the
    // key into characters before the key-down is handled.
    QString text = event->text();
    if (press && !text.isEmpty() && text != QStringLiteral("\x7f")) {
        std::string bytes = toCp1251(text);
        std::string kept;
        for (char character : bytes) {
            owner.onChar(&owner, character, shift);
            if (!alive) return true;
            if (character != 0) kept.push_back(character);
        }
        text = fromCp1251(kept);
    } else if (!press && key == 0) {
        text.clear();
    }

    const auto swallow = [event] {
        event->accept();
        return true;
    };
    // A swallowed key-down also keeps its characters from the control; swallowed
    // characters alone leave the key to the control without its text.
    if (key == 0) return swallow();

    if (key == vk::tab && (shift & (keyControl | keyAlt)) == 0) {
        // Tab moves the focus only when the form navigates; otherwise it stops here.
        if (press) {
            Form* form = owner.form();
            if (form != nullptr && form->tabulate())
                form->focusNextTabStop(&owner, (shift & keyShift) == 0);
        }
        return swallow();
    }

    const int qtKey = key == original ? event->key() : qtKeyOf(key);
    if (qtKey == 0) return swallow();
    QKeyEvent copy(event->type(), qtKey, event->modifiers(), event->nativeScanCode(),
                   event->nativeVirtualKey(), event->nativeModifiers(), text, event->isAutoRepeat(),
                   static_cast<quint16>(event->count()));
    const QEvent* previous = forwardingEvent;
    forwardingEvent = &copy;
    // Qt asks before it delivers the copy; whatever comes later is not the copy's.
    if (press && key == original && text == event->text())
        unchangedCopy = {widget_, qtKey, event->modifiers()};
    QCoreApplication::sendEvent(widget_, &copy);
    unchangedCopy.widget = nullptr;
    forwardingEvent = previous;
    // The copy went up the parents already; the original goes no further.
    event->accept();
    return true;
}

bool Control::Native::mouseEvent(QEvent* event) {
    const WeakControl alive = owner.weak();
    MouseEvent record;
    MouseHandler* handler = nullptr;
    if (event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const int delta = std::clamp(wheel->angleDelta().y(), -32768, 32767);
        if (delta == 0) return false;  // a horizontal wheel has no notification
        record.keys = buttonBitsOf(wheel->buttons()) | shiftStateOf(wheel->modifiers()) |
                      (static_cast<std::uint32_t>(static_cast<std::uint16_t>(delta)) << 16);
        record.x = coordinate(wheel->position().x());
        record.y = coordinate(wheel->position().y());
        handler = &owner.onMouseWheel;
    } else {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        record.keys = buttonBitsOf(mouse->buttons()) | shiftStateOf(mouse->modifiers());
        record.x = coordinate(mouse->position().x());
        record.y = coordinate(mouse->position().y());
        if (event->type() != QEvent::MouseMove) {
            record.button = buttonNumberOf(mouse->button());
            if (record.button == 0) return false;
        }
        switch (event->type()) {
            case QEvent::MouseButtonPress:
                handler = &owner.onMouseDown;
                break;
            case QEvent::MouseButtonRelease:
                handler = &owner.onMouseUp;
                break;
            case QEvent::MouseButtonDblClick:
                handler = &owner.onMouseDblClick;
                break;
            default:
                handler = &owner.onMouseMove;
                break;
        }
    }
    if (!*handler) return false;
    (*handler)(&owner, record);
    if (!alive) return true;
    if (record.stopHandling != 0) {
        event->accept();
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Control

Control::Control(Control* parent) : Control(parent, &makePlainNative) {}

Control::Control(Control* parent, NativeFactory factory)
    : parent_(parent), alive_(std::make_shared<Control* const>(this)), handle_(nextHandle()) {
    handleRegistry()[handle_] = this;
    native_.reset(factory(*this));
    window_ = native_->widget()->isWindow();
    if (parent_ != nullptr) parent_->addChild(this);
    if (!window_) {
        if (Control* owner = tabOwner()) owner->tabList_.push_back(this);
    }
    native_->applyBackground();
    native_->applyFont();
    native_->applyStyles();
    // Child controls are made visible, as windows created with WS_VISIBLE: they
    // show with their parent. Forms start hidden.
    if (!window_) native_->widget()->show();
}

Control::~Control() {
    destroying_ = true;
    alive_.reset();
    const NotifyHandler destroyed = onDestroy;
    onDestroy = {};
    destroyed(this);
    // Children go first, the last created first.
    while (!children_.empty()) delete children_.back();
    if (!window_) {
        if (Control* owner = tabOwner()) {
            auto& list = owner->tabList_;
            list.erase(std::remove(list.begin(), list.end(), this), list.end());
        }
    }
    if (parent_ != nullptr) parent_->removeChild(this);
    if (capturedControl == this) releaseCapture();
    handleRegistry().erase(handle_);
    native_.reset();
}

void Control::addChild(Control* child) { children_.push_back(child); }

void Control::removeChild(Control* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
    if (child->align_ != 0) realign();
}

Control* Control::tabOwner() {
    for (Control* control = parent_; control != nullptr; control = control->parent_)
        if (control->window_) return control;
    return nullptr;
}

Form* Control::form() {
    // Only window controls are forms; a form being destroyed is no form any more.
    Control* owner = window_ ? this : tabOwner();
    return owner != nullptr && !owner->destroying_ ? static_cast<Form*>(owner) : nullptr;
}

void Control::createNative() {
    QWidget* widget = native_->widget();
    if (widget != nullptr && widget->isWindow()) widget->winId();
}

std::int32_t Control::left() const { return native_->outerGeometry().x(); }
std::int32_t Control::top() const { return native_->outerGeometry().y(); }
std::int32_t Control::width() const { return native_->outerGeometry().width(); }
std::int32_t Control::height() const { return native_->outerGeometry().height(); }
std::int32_t Control::clientWidth() const { return native_->clientSize().width(); }
std::int32_t Control::clientHeight() const { return native_->clientSize().height(); }

void Control::setBounds(std::int32_t left, std::int32_t top, std::int32_t width,
                        std::int32_t height) {
    const QRect current = native_->outerGeometry();
    WindowPos pos;
    pos.x = left;
    pos.y = top;
    pos.cx = width;
    pos.cy = height;
    if (width == current.width() && height == current.height()) pos.flags |= swpNoSize;
    if (left == current.x() && top == current.y()) pos.flags |= swpNoMove;
    Message message;
    message.kind = msg::windowPosChanging;
    message.payload = &pos;
    const WeakControl alive = weak();
    native_->deliver(message);
    if (!alive) return;
    QRect target = current;
    if ((pos.flags & swpNoMove) == 0) target.moveTo(pos.x, pos.y);
    if ((pos.flags & swpNoSize) == 0)
        target.setSize(QSize(std::max(pos.cx, 0), std::max(pos.cy, 0)));
    if (target == current) return;
    native_->setOuterGeometry(target);
    if (!alive) return;
    if (target.size() != current.size()) {
        realign();
        if (align_ != 0 && parent_ != nullptr) parent_->realign();
    }
}

void Control::setPosition(std::int32_t left, std::int32_t top) {
    setBounds(left, top, width(), height());
}

void Control::setSize(std::int32_t width, std::int32_t height) {
    setBounds(left(), top(), width, height);
}

Point Control::clientToScreen(Point point) const {
    const QWidget* widget = native_->widget();
    if (widget == nullptr) return point;
    const auto* frame = qobject_cast<const QFrame*>(widget);
    const QPoint origin = frame != nullptr ? frame->contentsRect().topLeft() : QPoint();
    const QPoint screen = widget->mapToGlobal(origin + QPoint(point.x, point.y));
    return Point{screen.x(), screen.y()};
}

void Control::setColor(std::uint32_t color) {
    color_ = color;
    native_->applyBackground();
}

void Control::setTransparent(bool transparent) {
    transparent_ = transparent;
    native_->applyTransparent();
}

void Control::setStyle(std::uint32_t style) {
    style_ = style;
    native_->applyStyles();
}

void Control::setExStyle(std::uint32_t exStyle) {
    exStyle_ = exStyle;
    native_->applyStyles();
}

bool Control::enabled() const {
    const QWidget* widget = native_->widget();
    return widget != nullptr && !widget->testAttribute(Qt::WA_ForceDisabled);
}

void Control::setEnabled(bool enabled) {
    if (QWidget* widget = native_->widget()) widget->setEnabled(enabled);
}

bool Control::visible() const {
    const QWidget* widget = native_->widget();
    return widget != nullptr && !widget->isHidden();
}

void Control::setVisible(bool visible) {
    QWidget* widget = native_->widget();
    if (widget == nullptr || widget->isHidden() == !visible) return;
    const WeakControl alive = weak();
    if (!visible && !window_) {
        // Qt would move the focus of a hidden control on to the next one; on
        // Windows the focus does not wander to another control on its own.
        QWidget* focused = QApplication::focusWidget();
        if (focused != nullptr && (focused == widget || widget->isAncestorOf(focused)))
            focused->clearFocus();
        if (!alive) return;
    }
    widget->setVisible(visible);
    if (alive && align_ != 0 && parent_ != nullptr) parent_->realign();
}

void Control::setCursor(std::int32_t cursor) {
    cursor_ = cursor;
    QWidget* widget = native_->widget();
    if (widget == nullptr) return;
    if (cursor == 0)
        widget->unsetCursor();
    else
        widget->setCursor(QCursor(cursorShapeOf(cursor)));
}

void Control::setFont(const FontDesc& font) {
    font_ = font;
    native_->applyFont();
}

void Control::setFontColor(std::uint32_t color) {
    font_.color = color;
    native_->applyFont();
}

void Control::setFontStyle(std::uint8_t style) {
    font_.style = style;
    native_->applyFont();
}

void Control::setFontName(std::string_view name) {
    font_.name = name;
    native_->applyFont();
}

void Control::setFontHeight(std::int32_t height) {
    font_.height = height;
    native_->applyFont();
}

void Control::setFontCharset(std::uint8_t charset) { font_.charset = charset; }

void Control::copyFont(const Control& from) {
    font_ = from.font_;
    native_->applyFont();
}

bool Control::focusable() const {
    const QWidget* widget = native_->widget();
    return widget != nullptr && (widget->focusPolicy() & Qt::TabFocus) != 0;
}

void Control::setFocusable(bool focusable) {
    if (QWidget* widget = native_->widget())
        widget->setFocusPolicy(focusable ? Qt::StrongFocus : Qt::NoFocus);
}

bool Control::hasFocus() const {
    const QWidget* widget = native_->widget();
    return widget != nullptr && widget->hasFocus();
}

void Control::setFocus() {
    if (QWidget* widget = native_->widget()) widget->setFocus(Qt::OtherFocusReason);
}

std::int32_t Control::tabOrder() const {
    Control* owner = const_cast<Control*>(this)->tabOwner();
    if (owner == nullptr || window_) return -1;
    const auto& list = owner->tabList_;
    const auto found = std::find(list.begin(), list.end(), this);
    return found != list.end() ? static_cast<std::int32_t>(found - list.begin()) : -1;
}

void Control::setTabOrder(std::int32_t position) {
    Control* owner = tabOwner();
    if (owner == nullptr || window_) return;
    auto& list = owner->tabList_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    const auto at = static_cast<std::size_t>(
        std::clamp<std::int32_t>(position, 0, static_cast<std::int32_t>(list.size())));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), this);
}

void Control::setAlign(std::uint8_t align) {
    align_ = align;
    if (parent_ != nullptr) parent_->realign();
}

void Control::setMargin(std::int32_t margin) {
    margin_ = margin;
    realign();
}

void Control::realign() {
    if (aligning_ || destroying_) return;
    aligning_ = true;
    const WeakControl alive = weak();
    const QSize client = native_->clientSize();
    std::int32_t areaLeft = 0;
    std::int32_t areaTop = 0;
    std::int32_t areaRight = client.width();
    std::int32_t areaBottom = client.height();
    const std::int32_t m = margin_;
    // Children may go away while they are laid out; work on a copy and skip them.
    std::vector<WeakControl> docked;
    for (Control* child : children_)
        if (!child->window_) docked.push_back(child->weak());
    for (int pass = 0; pass < 3 && alive; ++pass) {
        for (const WeakControl& weakChild : docked) {
            Control* child = weakChild.get();
            if (child == nullptr || !child->visible()) continue;
            const std::uint8_t a = child->align_;
            const bool inPass = (pass == 0 && (a == 2 || a == 4)) ||
                                (pass == 1 && (a == 1 || a == 3)) || (pass == 2 && a == 5);
            if (!inPass) continue;
            const std::int32_t spanWidth = std::max(areaRight - areaLeft - 2 * m, 0);
            const std::int32_t spanHeight = std::max(areaBottom - areaTop - 2 * m, 0);
            switch (a) {
                case 2:
                    child->setBounds(areaLeft + m, areaTop + m, spanWidth, child->height());
                    areaTop += m + child->height();
                    break;
                case 4:
                    child->setBounds(areaLeft + m, areaBottom - m - child->height(), spanWidth,
                                     child->height());
                    areaBottom -= m + child->height();
                    break;
                case 1:
                    child->setBounds(areaLeft + m, areaTop + m, child->width(), spanHeight);
                    areaLeft += m + child->width();
                    break;
                case 3:
                    child->setBounds(areaRight - m - child->width(), areaTop + m, child->width(),
                                     spanHeight);
                    areaRight -= m + child->width();
                    break;
                default:
                    child->setBounds(areaLeft + m, areaTop + m, spanWidth, spanHeight);
                    break;
            }
            if (!alive) return;
        }
    }
    aligning_ = false;
}

std::intptr_t Control::sendMessage(Message& message) { return native_->deliver(message); }

std::intptr_t Control::sendMessage(std::uint32_t kind, std::uintptr_t wParam,
                                   std::intptr_t lParam) {
    Message message;
    message.kind = kind;
    message.wParam = wParam;
    message.lParam = lParam;
    return sendMessage(message);
}

void Control::setCapture() {
    releaseCapture();
    capturedControl = this;
    QWidget* widget = native_->widget();
    if (widget != nullptr && widget->isVisible()) widget->grabMouse();
}

void Control::releaseCapture() {
    Control* captured = capturedControl;
    capturedControl = nullptr;
    if (captured == nullptr) return;
    QWidget* widget = captured->native_->widget();
    if (widget != nullptr && QWidget::mouseGrabber() == widget) widget->releaseMouse();
}

bool Control::hasCapture() const { return capturedControl == this; }

}  // namespace platform
