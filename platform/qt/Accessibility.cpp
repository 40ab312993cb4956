// Qt's accessibility gets the derived texts as accessible names and descriptions
// of the widgets. Only names the layer derived itself are ever replaced: a name set
// by anybody else stays. A frame that groups fields reports the grouping role
// through an accessibility factory, asked each time, so the frame may be named
// after its interface was made.
#include "platform/qt/Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFrame>
#include <QVariant>

#include "platform/AccessibleTexts.h"
#include "platform/Edit.h"
#include "platform/Label.h"
#include "platform/qt/WidgetDriver.h"

namespace platform {

namespace {

const char* const derivedName = "platformDerivedName";
const char* const groupFrame = "platformGroupFrame";

class FrameAccessible : public QAccessibleWidget {
public:
    explicit FrameAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Border) {}

    QAccessible::Role role() const override {
        return widget()->property(groupFrame).toBool() ? QAccessible::Grouping
                                                       : QAccessibleWidget::role();
    }
};

QAccessibleInterface* frameFactory(const QString& className, QObject* object) {
    if (className != QLatin1String("QFrame") || !object->isWidgetType()) return nullptr;
    return new FrameAccessible(static_cast<QWidget*>(object));
}

// Gives the field its derived texts unless somebody else named it.
void nameField(Control& field) {
    QWidget* widget = qt::widgetOfDriver(field);
    if (widget == nullptr) return;
    if (!widget->accessibleName().isEmpty() && !widget->property(derivedName).toBool()) return;
    const AccessibleText text = fieldText(field);
    const QString name = fromCp1251(text.name);
    const QString description = fromCp1251(text.description);
    if (widget->accessibleName() != name) widget->setAccessibleName(name);
    if (widget->accessibleDescription() != description)
        widget->setAccessibleDescription(description);
    widget->setProperty(derivedName, true);
}

void nameFrame(Control& frame) {
    QWidget* widget = qt::widgetOfDriver(frame);
    if (widget == nullptr || !widget->accessibleName().isEmpty()) return;
    const std::string caption = groupCaption(frame);
    if (caption.empty()) return;
    widget->setProperty(groupFrame, true);
    widget->setAccessibleName(fromCp1251(caption));
}

void nameChildren(Control& parent) {
    for (std::size_t i = 0; i < parent.childCount(); ++i) {
        Control& child = *parent.child(i);
        if (dynamic_cast<Edit*>(&child) != nullptr) {
            nameField(child);
        } else if (dynamic_cast<Label*>(&child) == nullptr &&
                   qobject_cast<QFrame*>(qt::widgetOfDriver(child)) != nullptr) {
            nameFrame(child);
        }
        nameChildren(child);
    }
}

}  // namespace

void installAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(&frameFactory);
        return true;
    }();
    (void)installed;
}

void nameForScreenReaders(Control& form) { nameChildren(form); }

void labelTextChanged(const Label& label) {
    Control* parent = label.parent();
    if (parent == nullptr) return;
    for (std::size_t i = 0; i < parent->childCount(); ++i) {
        Control& child = *parent->child(i);
        if (dynamic_cast<Edit*>(&child) == nullptr) continue;
        // Only fields already named follow; the others are named at the first show.
        if (QWidget* widget = qt::widgetOfDriver(child);
            widget && widget->property(derivedName).toBool())
            nameField(child);
    }
}

}  // namespace platform
