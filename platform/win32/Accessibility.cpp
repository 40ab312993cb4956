/*
 * Answers a screen reader's question about a window by wrapping the system's standard accessible
 * object in one that substitutes its own name, description and role. accessibleObject picks the
 * texts by the kind of control, makes the wrapper and turns it into the LRESULT for the message; 0
 * at any step leaves the question to the window procedure. The wrapper holds the texts as they
 * were at that question, so a later change needs a new one. labelTextChanged prompts that by
 * raising change events for the label and for the fields and frames beside it.
 */
#include "platform/win32/Accessibility.h"

// The interfaces' identifiers are the headers' own constants (__uuidof), not the
// definitions of an import library: MinGW's lack IID_IAccessible, and the one with
// IID_IUnknown brings a few hundred other identifiers with it.
#include <oleacc.h>

#include <string>

#include "platform/AccessibleTexts.h"
#include "platform/Edit.h"
#include "platform/Label.h"
#include "platform/PaintBox.h"
#include "platform/win32/SystemLibrary.h"
#include "platform/win32/Text.h"
#include "platform/win32/WindowDriver.h"

namespace platform::win32 {

namespace {

// Bound at the first question of a screen reader (SystemLibrary.h).
struct AccessibilityFunctions {
    decltype(&CreateStdAccessibleObject) createStandardObject =
        systemFunction<decltype(&CreateStdAccessibleObject)>(L"oleacc.dll",
                                                             "CreateStdAccessibleObject");
    decltype(&LresultFromObject) resultFromObject =
        systemFunction<decltype(&LresultFromObject)>(L"oleacc.dll", "LresultFromObject");
    decltype(&SysAllocStringLen) allocateString =
        systemFunction<decltype(&SysAllocStringLen)>(L"oleaut32.dll", "SysAllocStringLen");

    // All three are required together, because accessibleObject makes no DescribedObject unless
    // this holds. That is why answerText can call allocateString without testing it.
    bool bound() const {
        return createStandardObject != nullptr && resultFromObject != nullptr &&
               allocateString != nullptr;
    }
};

const AccessibilityFunctions& functions() {
    // Initialised once, on the first call; a lookup that failed then is kept too and is not tried
    // again.
    static const AccessibilityFunctions bound;
    return bound;
}

// The type is tested first because lVal is one member of a union and means nothing under another
// vt.
bool isSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// On success the caller owns the BSTR and frees it; on every other path past the null check *out
// is null.
HRESULT answerText(const std::string& text, BSTR* out) {
    if (out == nullptr) return E_INVALIDARG;
    *out = nullptr;
    if (text.empty()) return S_FALSE;
    // The length goes along explicitly and SysAllocStringLen adds the terminator itself: a name of
    // 5 characters is passed as 5, not 6.
    const std::wstring wide = wideFromCp1251(text);
    *out = functions().allocateString(wide.data(), static_cast<UINT>(wide.size()));
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

// A COM object is deleted by its own Release, never through the interface, so the
// interface's destructor need not be virtual.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

// The system's standard object of the window, with the name, description and role
// the layout gives it; everything else is the standard object's own answer.
class DescribedObject final : public IAccessible {
public:
    // Takes over the caller's reference to standard: there is no AddRef here, and the destructor
    // gives that reference back.
    DescribedObject(IAccessible* standard, std::string name, std::string description, bool group)
        : standard_(standard),
          name_(std::move(name)),
          description_(std::move(description)),
          group_(group) {}
    // A copy would release standard_ a second time.
    DescribedObject(const DescribedObject&) = delete;
    DescribedObject& operator=(const DescribedObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
        if (out == nullptr) return E_POINTER;
        // IAccessible derives from IDispatch and that from IUnknown, so one pointer serves all
        // three. Other interfaces are refused rather than passed to standard_, whose pointer would
        // lead the caller to a different object without these texts.
        if (id == __uuidof(IUnknown) || id == __uuidof(IDispatch) || id == __uuidof(IAccessible)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override {
        return static_cast<ULONG>(InterlockedIncrement(&references_));
    }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is kept in a local because references_ is gone once the object has deleted
        // itself.
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* out) override {
        // Only the window itself is renamed. A child element, or an empty name_, gets the standard
        // object's answer.
        if (isSelf(child) && !name_.empty()) return answerText(name_, out);
        return standard_->get_accName(child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override {
        if (isSelf(child) && !description_.empty()) return answerText(description_, out);
        return standard_->get_accDescription(child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* out) override {
        // A null out is left to the standard object to answer, so the lines below can write
        // through it.
        if (isSelf(child) && group_ && out != nullptr) {
            *out = VARIANT{};  // empty, as VariantInit leaves it
            out->vt = VT_I4;
            out->lVal = ROLE_SYSTEM_GROUPING;
            return S_OK;
        }
        return standard_->get_accRole(child, out);
    }

    // The rest is the standard object's.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        return standard_->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return standard_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return standard_->GetIDsOfNames(id, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                     DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                     UINT* argumentError) override {
        return standard_->Invoke(member, id, locale, flags, parameters, result, exception,
                                 argumentError);
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** out) override {
        return standard_->get_accParent(out);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* out) override {
        return standard_->get_accChildCount(out);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        return standard_->get_accChild(child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* out) override {
        return standard_->get_accValue(child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* out) override {
        return standard_->get_accState(child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* out) override {
        return standard_->get_accHelp(child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* out) override {
        return standard_->get_accKeyboardShortcut(child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* out) override {
        return standard_->get_accFocus(out);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* out) override {
        return standard_->get_accSelection(out);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* out) override {
        return standard_->get_accDefaultAction(child, out);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        return standard_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* out) override {
        return standard_->accNavigate(direction, start, out);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* out) override {
        return standard_->accHitTest(x, y, out);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return standard_->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return standard_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return standard_->put_accValue(child, value);
    }

private:
    // Private, so the object can live only on the heap and end only through Release.
    ~DescribedObject() { standard_->Release(); }

    // Starts at 1 for the creator, accessibleObject, which drops that reference once the system
    // has taken its own.
    LONG references_ = 1;
    IAccessible* standard_;
    // Kept in CP1251 and converted by answerText at each call; empty means the standard object's
    // text stands.
    std::string name_;
    std::string description_;
    bool group_;
};

#pragma GCC diagnostic pop

}  // namespace

// wParam is passed on untouched because LresultFromObject needs it. The casts on lParam matter in
// 64 bits: OBJID_CLIENT is -4, and an lParam of 0x00000000FFFFFFFC equals it only after being cut
// to 32 bits and read as signed.
LRESULT accessibleObject(Control& control, HWND window, WPARAM wParam, LPARAM lParam) {
    // The object identifier is a LONG carried in the low half of lParam.
    if (static_cast<LONG>(static_cast<DWORD>(lParam)) != OBJID_CLIENT) return 0;
    std::string name;
    std::string description;
    bool group = false;
    if (dynamic_cast<Edit*>(&control) != nullptr) {
        AccessibleText text = fieldText(control);
        name = std::move(text.name);
        description = std::move(text.description);
    } else if (dynamic_cast<PaintBox*>(&control) != nullptr) {
        name = groupCaption(control);
        // A frame without a caption is no group; with both texts empty it then leaves by the test
        // below.
        group = !name.empty();
    }
    // Leaves before COM and oleacc.dll are touched, so controls without texts cost nothing more.
    if (name.empty() && description.empty()) return 0;

    // Has to precede the creation of the standard object, since COM is not initialised at session
    // start.
    ensureCom();
    const AccessibilityFunctions& bound = functions();
    if (!bound.bound()) return 0;
    IAccessible* standard = nullptr;
    if (FAILED(bound.createStandardObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&standard))))
        return 0;
    // The reference in standard passes to the object here, and name and description are moved
    // from, so none of the three may be used afterwards.
    auto* object = new DescribedObject(standard, std::move(name), std::move(description), group);
    // The system holds its own reference to what it hands the screen reader.
    const LRESULT result = bound.resultFromObject(__uuidof(IAccessible), wParam, object);
    // Must follow resultFromObject. If that call took a reference, the object lives on; if it
    // failed, the count falls from 1 to 0 and the object goes, releasing the standard one with it.
    object->Release();
    // A failure comes back as an HRESULT, which is negative as a signed number, and must not reach
    // the screen reader as an answer.
    return result > 0 ? result : 0;
}

void labelTextChanged(const Label& label) {
    // A window still to be made has nothing to tell: a screen reader meets it new.
    if (HWND window = madeWindowOf(label))
        NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window, OBJID_CLIENT, CHILDID_SELF);
    const Control* parent = label.parent();
    if (parent == nullptr) return;
    // Looks only at the parent's direct children. Events go out without comparing old and new
    // texts; a reader that asks again gets freshly derived ones.
    for (std::size_t i = 0; i < parent->childCount(); ++i) {
        const Control& sibling = *parent->child(i);
        // Remembered because accessibleObject gives a description to fields only; a frame has just
        // its caption, so the name event is enough for it.
        const bool field = dynamic_cast<const Edit*>(&sibling) != nullptr;
        if (!field && dynamic_cast<const PaintBox*>(&sibling) == nullptr) continue;
        HWND window = madeWindowOf(sibling);
        if (window == nullptr) continue;
        NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window, OBJID_CLIENT, CHILDID_SELF);
        if (field)
            NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, window, OBJID_CLIENT, CHILDID_SELF);
    }
}

}  // namespace platform::win32
