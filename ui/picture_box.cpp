#include "picture_box.h"

#include <QMouseEvent>
#include <QPainter>

// The box paints every pixel of itself, so nothing beneath it is painted
// first: a page change draws the picture, not three fills and the picture.
PictureBox::PictureBox(Source picture, QWidget* parent) : QWidget(parent), picture_(picture)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// The region to paint is the box less the opaque controls over it: many
// rectangles. At one device pixel per pixel the picture is copied into each
// one alone; clipped to the whole region at once, Qt blends it span by span
// on worker threads, and a page change waits for them. Scaled, it is drawn
// once through the region, so that no seam can open between the pieces.
void PictureBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (!qFuzzyCompare(devicePixelRatioF(), qreal(1))) {
        paintPicture(painter, event->region().boundingRect());
        return;
    }
    for (const QRect& rect : event->region()) {
        painter.setClipRect(rect);
        paintPicture(painter, rect);
    }
}

// Where the picture ends before the box, the page colour shows, as it would
// through a transparent box.
void PictureBox::paintPicture(QPainter& painter, const QRect& rect) const
{
    const QImage& picture = picture_();
    const QRect pictureRect(QPoint(0, 0), picture.deviceIndependentSize().toSize());
    for (const QRect& uncovered : QRegion(rect).subtracted(pictureRect))
        painter.fillRect(uncovered, palette().brush(QPalette::Window));
    const QRect covered = rect & pictureRect;
    if (!covered.isEmpty())
        painter.drawImage(covered.topLeft(), picture, covered);
}

void PictureBox::mousePressEvent(QMouseEvent* event) { event->setAccepted(event->button() == Qt::LeftButton); }

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
