// A label: a text sized exactly to its extent in its font.
#pragma once

#include "windows/TAutoSizeText.h"

class TLabel : public TAutoSizeText {
    Q_OBJECT

public:
    explicit TLabel(QWidget* parent) : TAutoSizeText(parent, 0) {}
};
