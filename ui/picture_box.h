#pragma once

#include <QImage>
#include <QPainter>
#include <QWidget>

// Shows a picture at its natural size from the top-left corner, cut off by
// the box. The picture comes from a shared source, asked for it only when
// the box is first painted: a page never shown never decodes its picture.
// A click anywhere on the box emits clicked().
class PictureBox : public QWidget {
    Q_OBJECT
public:
    using Source = const QImage& (*)();

    PictureBox(Source picture, QWidget* parent);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void paintPicture(QPainter& painter, const QRect& rect) const;

    Source picture_;
};
