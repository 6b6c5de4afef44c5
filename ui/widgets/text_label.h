#pragma once

#include <QLabel>

// A label of plain text, opaque in its background colour, that takes the size
// of its text. Text far longer than can ever be seen (a pasted megabyte) is
// measured and drawn only as far as it reaches well past any screen's edge,
// so showing it costs what showing a screenful costs.
class TextLabel : public QLabel {
    Q_OBJECT
public:
    // Text is measured past this width only when it is short.
    static constexpr int kFarEnough = 16384;

    explicit TextLabel(QWidget* parent = nullptr);

    // An empty label keeps a narrow band of this width, one line high.
    static constexpr int kEmptyWidth = 5;

    // The size the text needs: one line is as high as the font without the
    // leading below it, or as the minimum height where that is more.
    QSize fittedSize();

    // Sets the text and takes its size; the top-left corner stays.
    void setTextAndFit(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize measure(QStringView text) const;

    qsizetype drawnLength_ = -1;  // characters measured and drawn; -1: all
};
