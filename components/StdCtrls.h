// The standard controls of the two windows: push buttons, single-line
// entry boxes, group boxes, and the two kinds of text that size themselves.
#pragma once

#include "components/Controls.h"
#include "components/FormDescription.h"

// A push button that is neither default nor cancel button: Space (the
// widgetset's) and Enter press it while it has the focus, and the arrow
// keys move the focus among the controls of its own group, wrapping around.
class TButton : public TWinControl {
public:
    TButton(TComponent* owner, std::string name, TWinControl* parent);
    bool KeyDown(TKey key, TShiftState shift, bool autoRepeat) override;
};

// A single-line entry box without a length limit; the text is the native
// control's, since the user types into it.
class TEdit : public TWinControl {
public:
    TEdit(TComponent* owner, std::string name, TWinControl* parent);
    std::string Text() const;
    void SetText(std::string_view text);

    // Tab and Shift+Tab select the whole text, so that typing replaces it;
    // a click or the window's activation leave the selection as it was.
    bool SelectsAllOnFocus(TFocusCause cause) const override;

    // A single-line box holds no line break, so that CR and LF never reach
    // the number reader. What it keeps of its text after an insertion (a
    // paste, a drop, an input method's text) that ends at `caret`: the
    // inserted text up to its first line break, as single-line edit boxes
    // on Windows take a pasted text, and whatever stood after the caret.
    // The caret ends after what was taken. Positions are byte offsets into
    // the UTF-8 text; a widgetset whose native box does not do this itself
    // applies it to every change of the text.
    struct TSingleLine {
        std::string Text;
        std::size_t Caret;
        friend bool operator==(const TSingleLine&, const TSingleLine&) = default;
    };
    static TSingleLine SingleLine(std::string_view text, std::size_t caret);
};

// A frame with a caption around a group of controls.
class TGroupBox : public TWinControl {
public:
    TGroupBox(TComponent* owner, std::string name, TWinControl* parent);
};

// A text that sizes itself: it keeps its left and top and takes the extent
// of its caption in its font, plus a fixed extra for a border, whenever
// the caption or the font changes.
class TCustomLabel : public TControl {
public:
    // The size the control takes for its caption and font.
    TSize AutoSizeExtent() const;
    void AdjustSize();
    void FontChanged() override { AdjustSize(); }
    // A text in its parent's colour lets what lies beneath show instead of
    // filling its box: where two boxes overlap (the author window's card),
    // the later one would otherwise paint over the tails of the letters of
    // the line above, which a face larger than the design's reaches into.
    // In the parent's colour the two look the same.
    bool Transparent() const { return ParentColor(); }
    // How the text lies in the box.
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment) { alignment_ = alignment; }

protected:
    TCustomLabel(TControlKind kind, TComponent* owner, std::string name, TWinControl* parent,
                 int extra);
    void TextChanged() override { AdjustSize(); }

private:
    int extra_;
    TAlignment alignment_ = taLeftJustify;
};

// A label: sized exactly to its text.
class TLabel : public TCustomLabel {
public:
    TLabel(TComponent* owner, std::string name, TWinControl* parent);
    // The control a screen reader hears this label name.
    TWinControl* FocusControl() const { return focusControl_; }
    void SetFocusControl(TWinControl* control);

private:
    TWinControl* focusControl_ = nullptr;
};

// A static text: its text's extent plus four times the system's border
// width and height (one pixel each).
class TStaticText : public TCustomLabel {
public:
    static constexpr int BorderWidth = 1;
    TStaticText(TComponent* owner, std::string name, TWinControl* parent);
};
