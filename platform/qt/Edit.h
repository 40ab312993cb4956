// The Qt driver of a single-line text field, on a QLineEdit.
#pragma once

#include <QLineEdit>

#include "platform/common/EditDriver.h"
#include "platform/qt/WidgetDriver.h"

namespace platform::qt {

class LimitValidator;

class QtEditDriver : public WidgetDriver, public EditDriver {
public:
    QtEditDriver(Control& control, bool readOnly, std::uint8_t alignment);

    void applyBackground() override;
    void applyTransparent() override {}
    void applyStyles() override;

    std::string text() const override;
    void setText(std::string_view text) override;
    bool holdsTextAsSet(std::string_view text) const override;
    std::int32_t textLength() const override;
    TextSelection selection() const override;
    void setCaret(std::int32_t position) override;
    void setSelection(std::int32_t start, std::int32_t length) override;
    void setMaxLength(std::int32_t length) override;
    void setPassword(bool password) override;

private:
    // The cast holds because the constructor gives WidgetDriver a QLineEdit.
    QLineEdit* lineEdit() const { return static_cast<QLineEdit*>(widget()); }

    // A child of the line edit, which deletes it with itself. Its previous text must match the
    // field before the next change, or the inserted part is measured wrongly; so the textChanged
    // handler refreshes it, and setText does too, since its signals are blocked.
    LimitValidator* validator_;
};

}  // namespace platform::qt
