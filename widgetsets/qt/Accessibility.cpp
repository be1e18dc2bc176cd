/*
 * Supplies Qt's accessibility layer with interfaces for forms, paint boxes and entry boxes
 * labelled from another parent. SetLabelledBy stores the label as a property on the entry box and
 * discards the interface Qt already made. At the next query the installed factory finds the
 * property, obtains Qt's own interface and wraps it with the extra relation. A flag shared by both
 * functions makes the factory step aside while Qt's own interface is fetched. Forms and paint
 * boxes need no preparation, since their role is looked up from the component on each request.
 */
#include "widgetsets/qt/Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include "components/Accessibility.h"
#include "widgetsets/qt/QtControls.h"
#include "widgetsets/qt/QtForm.h"
#include "widgetsets/qt/QtNative.h"

namespace {

// The dynamic property that links the two halves: SetLabelledBy writes it and FormAccessible reads
// it. A widget without it keeps the interface Qt gives it.
const char* const kLabelledBy = "conversorLabelledBy";

// While set, the factory leaves an entry box to Qt, so that Qt's own
// interface can be wrapped.
bool makingQtsOwn = false;

// Qt's own interface of an entry box, with the relation to its label
// added; everything else is Qt's.
class LabelledEntry final : public QAccessibleInterface,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface,
                            public QAccessibleActionInterface {
public:
    // Takes ownership of neither argument. The own interface must not be null, as nearly every
    // method forwards to it unchecked; the factory tests it before constructing.
    LabelledEntry(QAccessibleInterface* own, QLabel* label) : own_(own), label_(label) {}

    bool isValid() const override { return own_->isValid(); }
    QObject* object() const override { return own_->object(); }
    QWindow* window() const override { return own_->window(); }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        // Starts from Qt's relations, so nothing Qt reports is lost. The label is appended only if
        // the caller's mask asks for labels, the label still exists and it has an interface
        // itself.
        auto relations = own_->relations(match);
        if ((match & QAccessible::Label) && label_)
            if (QAccessibleInterface* label = QAccessible::queryAccessibleInterface(label_))
                relations.append({label, QAccessible::Label});
        return relations;
    }
    QAccessibleInterface* focusChild() const override { return own_->focusChild(); }
    QAccessibleInterface* childAt(int x, int y) const override { return own_->childAt(x, y); }
    QAccessibleInterface* parent() const override { return own_->parent(); }
    QAccessibleInterface* child(int index) const override { return own_->child(index); }
    int childCount() const override { return own_->childCount(); }
    int indexOfChild(const QAccessibleInterface* child) const override { return own_->indexOfChild(child); }
    QString text(QAccessible::Text t) const override { return own_->text(t); }
    void setText(QAccessible::Text t, const QString& text) override { own_->setText(t, text); }
    QRect rect() const override { return own_->rect(); }
    QAccessible::Role role() const override { return own_->role(); }
    QAccessible::State state() const override { return own_->state(); }
    QColor foregroundColor() const override { return own_->foregroundColor(); }
    QColor backgroundColor() const override { return own_->backgroundColor(); }

    // Text, editing and actions are answered with this object, so that calls pass through the
    // wrapper, but only where Qt's own interface offers them. The null results matter: the
    // forwarding methods below dereference the matching part without a check. The casts matter
    // too, because each base class sits at its own address within the object and a void pointer
    // carries no type to correct it.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        switch (type) {
        case QAccessible::TextInterface:
            return own_->textInterface() ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
        case QAccessible::EditableTextInterface:
            return own_->editableTextInterface() ? static_cast<QAccessibleEditableTextInterface*>(this)
                                                 : nullptr;
        case QAccessible::ActionInterface:
            return own_->actionInterface() ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
        default:
            // Other kinds of interface are not wrapped; the caller gets Qt's own directly.
            return own_->interface_cast(type);
        }
    }

    // The text, as Qt's own interface gives it.
    void selection(int i, int* start, int* end) const override { Text()->selection(i, start, end); }
    int selectionCount() const override { return Text()->selectionCount(); }
    void addSelection(int start, int end) override { Text()->addSelection(start, end); }
    void removeSelection(int i) override { Text()->removeSelection(i); }
    void setSelection(int i, int start, int end) override { Text()->setSelection(i, start, end); }
    int cursorPosition() const override { return Text()->cursorPosition(); }
    void setCursorPosition(int position) override { Text()->setCursorPosition(position); }
    // Returns a range of characters, unlike the overload above, which takes a QAccessible::Text
    // kind such as the name or the value.
    QString text(int start, int end) const override { return Text()->text(start, end); }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                             int* end) const override
    {
        return Text()->textBeforeOffset(offset, type, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                            int* end) const override
    {
        return Text()->textAfterOffset(offset, type, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                         int* end) const override
    {
        return Text()->textAtOffset(offset, type, start, end);
    }
    int characterCount() const override { return Text()->characterCount(); }
    QRect characterRect(int offset) const override { return Text()->characterRect(offset); }
    int offsetAtPoint(const QPoint& point) const override { return Text()->offsetAtPoint(point); }
    void scrollToSubstring(int start, int end) override { Text()->scrollToSubstring(start, end); }
    QString attributes(int offset, int* start, int* end) const override
    {
        return Text()->attributes(offset, start, end);
    }

    // Editing relies on interface_cast having offered this part, which it does only when the own
    // interface has one.
    void deleteText(int start, int end) override { own_->editableTextInterface()->deleteText(start, end); }
    void insertText(int offset, const QString& text) override
    {
        own_->editableTextInterface()->insertText(offset, text);
    }
    void replaceText(int start, int end, const QString& text) override
    {
        own_->editableTextInterface()->replaceText(start, end, text);
    }

    QStringList actionNames() const override { return own_->actionInterface()->actionNames(); }
    QString localizedActionName(const QString& name) const override
    {
        return own_->actionInterface()->localizedActionName(name);
    }
    QString localizedActionDescription(const QString& name) const override
    {
        return own_->actionInterface()->localizedActionDescription(name);
    }
    void doAction(const QString& name) override { own_->actionInterface()->doAction(name); }
    QStringList keyBindingsForAction(const QString& name) const override
    {
        return own_->actionInterface()->keyBindingsForAction(name);
    }

private:
    // Asked for anew at each call and null if the own interface has no text part, in which case
    // interface_cast does not offer the text methods.
    QAccessibleTextInterface* Text() const { return own_->textInterface(); }

    // Qt's own stays in Qt's cache, which deletes it.
    QAccessibleInterface* own_;
    // Becomes null when the label is destroyed, after which relations simply leaves it out.
    QPointer<QLabel> label_;
};

// The components' roles in Qt's terms.
QAccessible::Role QtRole(TAccessibleRole role)
{
    // There is no default case, so a compiler that checks enum switches can report a role added
    // later; the return after the switch covers a value outside the enum.
    switch (role) {
    case TAccessibleRole::Window: return QAccessible::Window;
    case TAccessibleRole::Group: return QAccessible::Grouping;
    case TAccessibleRole::Label:
    case TAccessibleRole::Text: return QAccessible::StaticText;
    case TAccessibleRole::Button: return QAccessible::Button;
    case TAccessibleRole::Entry: return QAccessible::EditableText;
    case TAccessibleRole::Picture: return QAccessible::Graphic;
    // A filler without a name, which screen readers pass over.
    case TAccessibleRole::Decoration: return QAccessible::Client;
    case TAccessibleRole::MenuBar: return QAccessible::MenuBar;
    case TAccessibleRole::MenuItem: return QAccessible::MenuItem;
    }
    return QAccessible::Client;
}

// A window or a painted control: plain widgets to Qt, which would report
// each as a filler. The role is read from the components each time, as a
// picture's can change with its text alternative.
class StatedWidget final : public QAccessibleWidget {
public:
    explicit StatedWidget(QWidget* widget) : QAccessibleWidget(widget) {}

    QAccessible::Role role() const override
    {
        // A widget with no component behind it falls back to the filler role.
        const TControl* control = ControlOf(widget());
        return control ? QtRole(AccessibleInfo(*control).Role) : QAccessible::Client;
    }
};

// Returning null means that this factory declines and Qt goes on to look elsewhere, finally at its
// own interfaces. Forms and paint boxes are tested first, so neither the flag nor the property
// affects them.
QAccessibleInterface* FormAccessible(const QString&, QObject* object)
{
    if (qobject_cast<QtForm*>(object) || qobject_cast<QtPaintBox*>(object))
        return new StatedWidget(static_cast<QWidget*>(object));
    // The query below comes back into this function for the same object. Declining here lets Qt
    // build its own interface; without this the two would call each other endlessly.
    if (makingQtsOwn)
        return nullptr;
    const QVariant label = object->property(kLabelledBy);
    if (!label.isValid())
        return nullptr;
    makingQtsOwn = true;
    QAccessibleInterface* own = QAccessible::queryAccessibleInterface(object);
    makingQtsOwn = false;
    // If Qt has no interface for the object there is nothing to wrap, and the factory declines.
    return own ? new LabelledEntry(own, label.value<QLabel*>()) : nullptr;
}

}  // namespace

void InstallFormAccessibility()
{
    // Qt consults installed factories before its built-in one, so the function sees each object
    // first and must decline those it does not handle.
    QAccessible::installFactory(FormAccessible);
}

void SetLabelledBy(QWidget* widget, QLabel* label)
{
    // With a shared parent Qt's buddy relation already does the work, so the entry box keeps Qt's
    // own interface and no property is set.
    if (label->parentWidget() == widget->parentWidget())
        return;
    // Qt makes an entry box's interface while making the box: the one made
    // before the label was known goes, and the next is made with the
    // relation.
    makingQtsOwn = true;
    // With the flag set, the factory cannot wrap the interface during this query, even if an
    // earlier call has already stored a label.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget);
    makingQtsOwn = false;
    // Qt caches interfaces by object, so the old one would go on being returned. Deleting it by
    // its id makes the next query ask the factory again.
    if (made)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    // From now on the factory finds a valid property and wraps the interface with this label.
    widget->setProperty(kLabelledBy, QVariant::fromValue(label));
}
