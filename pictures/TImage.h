// An image control: draws its picture at the picture's own size from its
// top-left corner, clipped to the control. It never fills its background,
// so wherever the picture does not paint, what lies beneath shows.
#pragma once

#include <QWidget>

#include <memory>

#include "pictures/TPicture.h"

class TImage : public QWidget {
    Q_OBJECT

public:
    explicit TImage(QWidget* parent);
    ~TImage() override;

    TPicture* Picture() const { return picture_.get(); }

    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch);
    bool Proportional() const { return proportional_; }
    void SetProportional(bool proportional);
    bool Center() const { return center_; }
    void SetCenter(bool center);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    bool IncrementalDisplay() const { return incrementalDisplay_; }
    void SetIncrementalDisplay(bool incrementalDisplay) { incrementalDisplay_ = incrementalDisplay; }

    // Where the picture goes, in the control's coordinates.
    QRect DestRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PictureChanged();

    std::unique_ptr<TPicture> picture_;
    bool transparent_ = false;
    bool stretch_ = false;
    bool proportional_ = false;
    bool center_ = false;
    bool autoSize_ = false;
    bool incrementalDisplay_ = false;
};
