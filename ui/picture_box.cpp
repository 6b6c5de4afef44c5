#include "picture_box.h"

#include <QMouseEvent>
#include <QPainter>

// The box paints every pixel of itself, so nothing beneath it is painted
// first: a page change draws the picture, not three fills and the picture.
PictureBox::PictureBox(Source picture, QWidget* parent) : QWidget(parent), picture_(picture)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    const QImage& picture = picture_();
    QPainter painter(this);
    painter.setClipRegion(event->region());
    // Where the picture ends before the box, the page colour shows, as it would
    // through a transparent box.
    const QRegion uncovered = event->region().subtracted(QRect(QPoint(0, 0), picture.deviceIndependentSize().toSize()));
    for (const QRect& rect : uncovered)
        painter.fillRect(rect, palette().brush(QPalette::Window));
    painter.drawImage(0, 0, picture);
}

void PictureBox::mousePressEvent(QMouseEvent* event) { event->setAccepted(event->button() == Qt::LeftButton); }

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
