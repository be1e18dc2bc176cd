#include "components/StdCtrls.h"

#include <algorithm>

TButton::TButton(TComponent* owner, std::string name, TWinControl* parent)
    : TWinControl(TControlKind::Button, owner, std::move(name), parent, true)
{
    CreateHandle();
}

bool TButton::KeyDown(TKey key, TShiftState shift, bool autoRepeat)
{
    if (!shift.None())
        return false;
    switch (key) {
    case TKey::Enter:
        // A held key presses the button once.
        if (autoRepeat)
            return false;
        Click();
        return true;
    case TKey::Right:
    case TKey::Down:
    case TKey::Left:
    case TKey::Up:
        if (Parent()) {
            const bool forward = key == TKey::Right || key == TKey::Down;
            if (TWinControl* next = Parent()->FindNextInGroup(this, forward))
                next->SetFocus(forward ? TFocusCause::Keyboard : TFocusCause::KeyboardBackward);
        }
        return true;
    default:
        return false;
    }
}

TEdit::TEdit(TComponent* owner, std::string name, TWinControl* parent)
    : TWinControl(TControlKind::Edit, owner, std::move(name), parent, true)
{
    CreateHandle();
}

bool TEdit::SelectsAllOnFocus(TFocusCause cause) const
{
    return cause == TFocusCause::Keyboard || cause == TFocusCause::KeyboardBackward;
}

std::string TEdit::Text() const
{
    return Widgetset().GetText(*this);
}

void TEdit::SetText(std::string_view text)
{
    Widgetset().SetText(*this, text);
}

TEdit::TSingleLine TEdit::SingleLine(std::string_view text, std::size_t caret)
{
    TSingleLine line{std::string(text), std::min(caret, text.size())};
    for (;;) {
        const std::size_t lineBreak = line.Text.find_first_of("\r\n");
        if (lineBreak == std::string::npos)
            return line;
        if (lineBreak < line.Caret) {
            // The box held no break before: this one came with the inserted
            // text, which ends at the caret.
            line.Text.erase(lineBreak, line.Caret - lineBreak);
            line.Caret = lineBreak;
        } else {
            // A whole text given at once (the caret before the break): its
            // first line.
            line.Text.erase(lineBreak);
        }
    }
}

TGroupBox::TGroupBox(TComponent* owner, std::string name, TWinControl* parent)
    : TWinControl(TControlKind::GroupBox, owner, std::move(name), parent, false)
{
    CreateHandle();
}

TCustomLabel::TCustomLabel(TControlKind kind, TComponent* owner, std::string name,
                           TWinControl* parent, int extra)
    : TControl(kind, owner, std::move(name), parent), extra_(extra)
{
}

TSize TCustomLabel::AutoSizeExtent() const
{
    const TSize text = Widgetset().TextExtent(*this, Caption());
    return {text.Width + extra_, text.Height + extra_};
}

void TCustomLabel::AdjustSize()
{
    if (!HandleAllocated())
        return;
    const TSize extent = AutoSizeExtent();
    SetBounds({Left(), Top(), extent.Width, extent.Height});
}

TLabel::TLabel(TComponent* owner, std::string name, TWinControl* parent)
    : TCustomLabel(TControlKind::Label, owner, std::move(name), parent, 0)
{
    CreateHandle();
}

void TLabel::SetFocusControl(TWinControl* control)
{
    focusControl_ = control;
    if (control)
        Widgetset().SetLabelFor(*this, *control);
}

TStaticText::TStaticText(TComponent* owner, std::string name, TWinControl* parent)
    : TCustomLabel(TControlKind::StaticText, owner, std::move(name), parent, 4 * BorderWidth)
{
    CreateHandle();
}
