/*
 * Implements how the standard controls answer keys, hold text and size themselves. Buttons and
 * entry boxes ask their parent or form where a key leads, then move the focus or click. Labels
 * turn a caption into the shown text and bounds: a change of caption, font or fit leads to
 * AdjustSize, which measures through the widgetset, breaks lines with FitText where a width is
 * set, and passes the result on. Each concrete control makes its native handle in its own
 * constructor.
 */
#include "components/StdCtrls.h"

#include <algorithm>

#include "components/Forms.h"
#include "components/Utf8.h"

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
        // The arrow keys count as handled even when there is no parent or no other control to go
        // to.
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

TEnterKey TEdit::EnterKey() const
{
    // Reads the same EnterMove as KeyDown does, so the label on a screen keyboard's key and the
    // key's effect agree.
    const TForm* form = ParentForm();
    return form ? form->EnterMove(*this).Key : TEnterKey::None;
}

bool TEdit::KeyDown(TKey key, TShiftState shift, bool autoRepeat)
{
    if (key != TKey::Enter || !shift.None() || autoRepeat)
        return false;
    const TForm* form = ParentForm();
    if (!form)
        return false;
    const TForm::TEnterMove move = form->EnterMove(*this);
    switch (move.Key) {
    case TEnterKey::Next:
        // As Tab would: the next box's text offered for typing over.
        move.Target->SetFocus(TFocusCause::Keyboard);
        return true;
    case TEnterKey::Go:
        move.Target->Click();
        return true;
    case TEnterKey::None: break;
    }
    return false;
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
    // The caret is clamped to the text's length, so the erase and the returned position stay
    // within the text.
    TSingleLine line{std::string(text), std::min(caret, text.size())};
    for (;;) {
        const std::size_t lineBreak = line.Text.find_first_of("\r\n");
        if (lineBreak == std::string::npos)
            return line;
        // With "1a\nb2" and the caret at 4, the break at 2 and the b go, leaving "1a2" with the
        // caret at 2. Each pass removes at least the break it found, so the loop ends.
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
    // Without a native control there is nothing to measure with or to place.
    if (!HandleAllocated())
        return;
    if (fit_ == TTextFit::OneLine) {
        ShowText(Caption());
        const TSize extent = AutoSizeExtent();
        SetBounds({Left(), Top(), extent.Width, extent.Height});
        return;
    }
    const auto measure = [this](std::string_view line) { return Widgetset().TextExtent(*this, line).Width; };
    // The border's share comes off before fitting: a static text 200 wide has 196 for its lines,
    // and two lines of 15 make it 34 high.
    const std::vector<std::string> lines = FitText(Caption(), fitWidth_ - extra_, fit_, measure);
    std::string shown;
    int height = 0;
    for (const std::string& line : lines) {
        if (&line != &lines.front())
            shown += '\n';
        shown += line;
        height += Widgetset().TextExtent(*this, line).Height;
    }
    ShowText(std::move(shown));
    SetBounds({Left(), Top(), fitWidth_, height + extra_});
}

void TCustomLabel::SetTextFit(TTextFit fit, int width)
{
    // A width of zero or less falls back to OneLine, so the other fits always have a positive
    // width.
    fit_ = width > 0 ? fit : TTextFit::OneLine;
    fitWidth_ = fit_ == TTextFit::OneLine ? 0 : width;
    AdjustSize();
}

void TCustomLabel::SetAlignment(TAlignment alignment)
{
    if (alignment == alignment_)
        return;
    alignment_ = alignment;
    // The widgetset lays the text out as it is given.
    if (HandleAllocated())
        Widgetset().SetText(*this, shown_);
}

void TCustomLabel::TextChanged()
{
    // The widgetset already holds the caption, so shown_ must say so before AdjustSize: ShowText
    // compares against it and sends the text again only where fitting changed it.
    shown_ = Caption();
    AdjustSize();
}

void TCustomLabel::ShowText(std::string text)
{
    if (text == shown_)
        return;
    shown_ = std::move(text);
    Widgetset().SetText(*this, shown_);
}

std::vector<std::string> TCustomLabel::FitText(std::string_view text, int width, TTextFit fit,
                                               const std::function<int(std::string_view)>& measure)
{
    const auto fits = [&](std::string_view line) { return measure(line) <= width; };
    // The longest run of whole characters from `at` that fits, at least one.
    const auto fittingPrefix = [&](std::string_view rest) {
        // Taking one character unmeasured keeps the breaking loop below moving forward even when
        // the width is too small for any character. The text passed in must not be empty.
        std::size_t end = Utf8CharLength(rest, 0);
        while (end < rest.size()) {
            const std::size_t next = end + Utf8CharLength(rest, end);
            if (!fits(rest.substr(0, next)))
                break;
            end = next;
        }
        return end;
    };
    // An empty text still gives one empty line, so callers can count on at least one and the label
    // keeps a line's height.
    if (fit == TTextFit::OneLine || text.empty())
        return {std::string(text)};
    if (fit == TTextFit::CutToWidth)
        return {std::string(text.substr(0, fits(text) ? text.size() : fittingPrefix(text)))};

    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    // Each round takes the blanks at `at` and the word after them. Only the space separates words;
    // the line being filled stays in `line` until a word no longer fits.
    while (at < text.size()) {
        const std::size_t wordStart = text.find_first_not_of(' ', at);
        const std::string_view blanks = text.substr(at, (wordStart == std::string_view::npos ? text.size() : wordStart) - at);
        if (wordStart == std::string_view::npos) {
            // Blanks at the very end stay where they fit, and are dropped
            // where they do not: nobody sees them.
            if (fits(line + std::string(blanks)))
                line += blanks;
            break;
        }
        const std::size_t wordEnd = std::min(text.find(' ', wordStart), text.size());
        std::string_view word = text.substr(wordStart, wordEnd - wordStart);
        at = wordEnd;
        // The first line keeps the text's leading blanks; a later one starts
        // with its word.
        const bool first = lines.empty() && line.empty();
        std::string candidate = first ? std::string(blanks) + std::string(word)
                                      : line.empty() ? std::string(word) : line + std::string(blanks) + std::string(word);
        if (fits(candidate)) {
            line = std::move(candidate);
            continue;
        }
        // The full line is closed and the blanks before the word are dropped; the word is then
        // tried on a line of its own.
        if (!line.empty()) {
            lines.push_back(std::move(line));
            line.clear();
            candidate = std::string(word);
            if (fits(candidate)) {
                line = std::move(candidate);
                continue;
            }
        }
        // A word wider than a whole line, broken where it must.
        std::string_view rest = candidate;
        for (;;) {
            const std::size_t end = fittingPrefix(rest);
            if (end >= rest.size()) {
                // The last piece stays open for the words that follow: at five characters a line,
                // "abcdefg hi" gives "abcde" and "fg hi".
                line = std::string(rest);
                break;
            }
            lines.emplace_back(rest.substr(0, end));
            rest = rest.substr(end);
        }
    }
    lines.push_back(std::move(line));
    return lines;
}

TLabel::TLabel(TComponent* owner, std::string name, TWinControl* parent)
    : TCustomLabel(TControlKind::Label, owner, std::move(name), parent, 0)
{
    CreateHandle();
}

void TLabel::SetFocusControl(TWinControl* control)
{
    // Another label may have taken over the control since; its link is then left alone.
    if (focusControl_ && focusControl_->labelledBy_ == this) {
        focusControl_->labelledBy_ = nullptr;
        Widgetset().SetAccessibility(*focusControl_);
    }
    focusControl_ = control;
    if (control) {
        control->labelledBy_ = this;
        Widgetset().SetAccessibility(*control);
    }
}

void TLabel::TextChanged()
{
    // The base class goes first, so the label has its new text and size before the control it
    // names is announced again.
    TCustomLabel::TextChanged();
    if (focusControl_)
        Widgetset().SetAccessibility(*focusControl_);
}

TStaticText::TStaticText(TComponent* owner, std::string name, TWinControl* parent)
    : TCustomLabel(TControlKind::StaticText, owner, std::move(name), parent, 4 * BorderWidth)
{
    CreateHandle();
}
