#pragma once

#include <QProgressBar>

// A horizontal bar from 0 to 100 drawn as a row of blocks in a sunken frame.
// It keeps any position it is given and shows it clamped to the range, so a
// position above 100 shows as a full bar.
class BlockProgressBar : public QProgressBar {
    Q_OBJECT

public:
    explicit BlockProgressBar(QWidget* parent = nullptr);

    void setPosition(int position);
    int position() const { return position_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int position_ = 0;
};
