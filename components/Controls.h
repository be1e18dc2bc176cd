// The base of every component: ownership and names (TComponent), a
// control with a place, a caption, a font and a colour (TControl), and a
// control that can hold others and take the focus (TWinControl).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "components/Widgetset.h"
#include "pictures/Graphics.h"

class TObject {
public:
    virtual ~TObject() = default;
};

// An event that tells only who sent it, as a click does.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// What kind of native control a component needs from the widgetset.
enum class TControlKind { Form, GroupBox, Label, StaticText, Button, Edit, Shape, Image, MainMenu, MenuItem };

// The keys the components act on themselves; the widgetset handles others.
enum class TKey { Other, Enter, Space, Escape, Left, Right, Up, Down };
struct TShiftState {
    bool Shift = false;
    bool Ctrl = false;
    bool Alt = false;
    bool None() const { return !Shift && !Ctrl && !Alt; }
};

// A font: face name, character height in pixels (internal leading not
// counted), weight and colour.
struct TFont {
    std::string Name = "MS Sans Serif";
    int Height = 11;
    bool Bold = false;
    TColor Color = clWindowText;
    friend bool operator==(const TFont&, const TFont&) = default;
};

class TComponent : public TObject {
public:
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;
    ~TComponent() override;

    const std::string& Name() const { return name_; }
    TComponent* Owner() const { return owner_; }
    // The components this one owns, in their order of creation.
    const std::vector<TComponent*>& Components() const { return components_; }
    TComponent* FindComponent(std::string_view name) const;

protected:
    TComponent(TComponent* owner, std::string name);
    // Destroys the owned components, the last created first.
    void DestroyComponents();

private:
    TComponent* owner_;
    std::string name_;
    std::vector<TComponent*> components_;
};

class TWinControl;
class TForm;

class TControl : public TComponent {
public:
    ~TControl() override;

    TControlKind Kind() const { return kind_; }
    TWinControl* Parent() const { return parent_; }
    // The form this control lies on (a form is its own).
    TForm* ParentForm() const;

    const TRect& BoundsRect() const { return bounds_; }
    int Left() const { return bounds_.Left; }
    int Top() const { return bounds_.Top; }
    int Width() const { return bounds_.Width; }
    int Height() const { return bounds_.Height; }
    void SetBounds(const TRect& bounds);

    // The caption: a label's or button's text, a form's title.
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);

    // A font of its own, or (ParentFont) the window's.
    const TFont& Font() const { return font_; }
    bool ParentFont() const { return parentFont_; }
    void SetFont(const TFont& font);
    // The font the text is drawn in: its own, or its parent's, up to the
    // window's.
    const TFont& TextFont() const;

    // A background colour of its own, or (ParentColor) the parent's.
    TColor Color() const { return color_; }
    bool ParentColor() const { return parentColor_; }
    void SetColor(TColor colour);

    // The colour behind the control (its own, else its parent's) and the
    // colour its text is drawn in (its font's, made readable on that
    // background: TextColors.h), both in red, green and blue as drawn now;
    // in high contrast (TWidgetset::HighContrast) the system's face and
    // text colours instead.
    TColor BackgroundColor() const;
    TColor TextColor() const;

    // What a screen reader says for a control without a text of its own
    // (Accessibility.h states the rest).
    const std::string& AccessibleName() const { return accessibleName_; }
    void SetAccessibleName(std::string name);
    // The label that names this control to screen readers (TLabel::FocusControl).
    const TControl* LabelledBy() const { return labelledBy_; }

    TNotifyEvent OnClick;
    // Runs OnClick, as a press of the control does.
    virtual void Click();

    // The widgetset's native control.
    void* Handle() const { return handle_; }
    bool HandleAllocated() const { return handle_ != nullptr; }
    void SetHandle(void* handle) { handle_ = handle; }

    // Called by the widgetset: a key for this control, before the native
    // control sees it; true when the control took it.
    virtual bool KeyDown(TKey key, TShiftState shift, bool autoRepeat);
    // The native font changed under the control (a face mapped to another).
    virtual void FontChanged() {}
    // The system's colours changed (a dark palette chosen, a page's colour
    // scheme switched while open): the control takes its colours again,
    // and so do the controls on it.
    virtual void SystemColorsChanged();
    // Draws a control that the widgetset does not draw itself.
    virtual void Paint(TCanvas& canvas);

protected:
    TControl(TControlKind kind, TComponent* owner, std::string name, TWinControl* parent);
    // Makes the native control; the constructor of the concrete class calls it.
    void CreateHandle();
    virtual void TextChanged() {}

private:
    friend class TLabel;
    TControlKind kind_;
    TWinControl* parent_;
    TRect bounds_;
    std::string caption_;
    TFont font_;
    bool parentFont_ = true;
    TColor color_ = clBtnFace;
    bool parentColor_ = true;
    std::string accessibleName_;
    const TControl* labelledBy_ = nullptr;
    void* handle_ = nullptr;
};

class TWinControl : public TControl {
public:
    // The controls whose parent this is, in their order of creation.
    const std::vector<TControl*>& Controls() const { return controls_; }

    // The place in the parent's tab order, and whether Tab stops here.
    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int order) { tabOrder_ = order; }
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool stop) { tabStop_ = stop; }

    // Appends, in tab order, every tab stop within this control: each child
    // in its parent's tab order, followed at once by the tab stops within it.
    void TabOrderList(std::vector<TWinControl*>& list) const;
    // The next tab stop among this control's own children after `from`,
    // wrapping around (`forward` false: the one before).
    TWinControl* FindNextInGroup(const TWinControl* from, bool forward) const;

    // Whether taking the focus for `cause` selects the whole text: the
    // rule every widgetset asks when it moves the focus (an entry box
    // reached from the keyboard offers its text for typing over).
    virtual bool SelectsAllOnFocus(TFocusCause cause) const;

    void SetFocus(TFocusCause cause = TFocusCause::Other);

    // Called by the widgetset when this control received the focus.
    void Enter();

    void SystemColorsChanged() override;

protected:
    TWinControl(TControlKind kind, TComponent* owner, std::string name, TWinControl* parent,
                bool tabStop);

private:
    friend class TControl;
    std::vector<TControl*> controls_;
    int tabOrder_ = -1;
    bool tabStop_;
};
