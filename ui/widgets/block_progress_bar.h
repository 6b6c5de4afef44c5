#pragma once

#include <QWidget>

// A horizontal bar from 0 to 100 drawn as a row of blocks in a sunken frame.
// It keeps any position it is given and shows it clamped to the range, so a
// position above 100 shows as a full bar.
//
// It is not a QProgressBar: that one raises an accessibility event for every
// new value, and a screen reader would speak each second of the countdown.
// To assistive technology it is a progress bar whose value is read when asked.
class BlockProgressBar : public QWidget {
    Q_OBJECT

public:
    explicit BlockProgressBar(QWidget* parent = nullptr);

    void setPosition(int position);
    int position() const { return position_; }

    // The position as shown, within the range.
    int value() const { return shown_; }
    static constexpr int minimum() { return 0; }
    static constexpr int maximum() { return 100; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int position_ = 0;
    int shown_ = 0;
};
