// A static text: sized to its text's extent plus four times the border
// width and height.
#pragma once

#include "windows/TAutoSizeText.h"

class TStaticText : public TAutoSizeText {
    Q_OBJECT

public:
    // The system's border is one pixel wide and high.
    static constexpr int BorderWidth = 1;

    explicit TStaticText(QWidget* parent) : TAutoSizeText(parent, 4 * BorderWidth) {}
};
