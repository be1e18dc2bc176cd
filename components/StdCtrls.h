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

// What Enter does in an entry box, and what a screen's own keyboard
// labels the key: nothing (the desktop's rule: the box ignores it), the
// next box of its group, or its group's button (TForm::EnterMove).
enum class TEnterKey { None, Next, Go };

// A single-line entry box without a length limit; the text is the native
// control's, since the user types into it.
class TEdit : public TWinControl {
public:
    TEdit(TComponent* owner, std::string name, TWinControl* parent);
    std::string Text() const;
    void SetText(std::string_view text);

    // The keyboard the box asks for where the screen has its own.
    TEditKeyboard Keyboard() const { return keyboard_; }
    void SetKeyboard(TEditKeyboard keyboard) { keyboard_ = keyboard; }
    // What Enter does here, by its form's arrangement.
    TEnterKey EnterKey() const;
    // Enter, without modifiers and not held, does what EnterKey says.
    bool KeyDown(TKey key, TShiftState shift, bool autoRepeat) override;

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

private:
    TEditKeyboard keyboard_ = TEditKeyboard::Text;
};

// A frame with a caption around a group of controls.
class TGroupBox : public TWinControl {
public:
    TGroupBox(TComponent* owner, std::string name, TWinControl* parent);
};

// A text that sizes itself: it keeps its left and top and takes the extent
// of its caption in its font, plus a fixed extra for a border, whenever
// the caption or the font changes. Given a width of its own (an
// arrangement for a narrow screen), it keeps that width and takes the
// height of its text's lines, broken or cut to fit it.
class TCustomLabel : public TControl {
public:
    // The size the control takes for its caption and font.
    TSize AutoSizeExtent() const;
    void AdjustSize();
    // How the text fills `width` (OneLine: no width of its own, as
    // designed).
    void SetTextFit(TTextFit fit, int width);
    TTextFit TextFit() const { return fit_; }
    // The text as the widgetset shows it: the caption, or its lines
    // joined by line feeds.
    const std::string& ShownText() const { return shown_; }
    // The lines of `text` that fit `width` as `measure` measures them,
    // broken at blanks (the blanks at a break dropped, those at the start
    // kept), a word wider than the width broken where it must; or, cut,
    // the one line of its first characters that fit.
    static std::vector<std::string> FitText(std::string_view text, int width, TTextFit fit,
                                            const std::function<int(std::string_view)>& measure);
    void FontChanged() override { AdjustSize(); }
    // A text in its parent's colour lets what lies beneath show instead of
    // filling its box: where two boxes overlap (the author window's card),
    // the later one would otherwise paint over the tails of the letters of
    // the line above, which a face larger than the design's reaches into.
    // In the parent's colour the two look the same.
    bool Transparent() const { return ParentColor(); }
    // How the text lies in the box.
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);

protected:
    TCustomLabel(TControlKind kind, TComponent* owner, std::string name, TWinControl* parent,
                 int extra);
    // The widgetset has just been given the caption.
    void TextChanged() override;

private:
    void ShowText(std::string text);

    int extra_;
    TAlignment alignment_ = taLeftJustify;
    TTextFit fit_ = TTextFit::OneLine;
    int fitWidth_ = 0;
    std::string shown_;
};

// A label: sized exactly to its text.
class TLabel : public TCustomLabel {
public:
    TLabel(TComponent* owner, std::string name, TWinControl* parent);
    // The control a screen reader hears this label name.
    TWinControl* FocusControl() const { return focusControl_; }
    void SetFocusControl(TWinControl* control);

protected:
    // The control it names is named anew.
    void TextChanged() override;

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
