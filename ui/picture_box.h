#pragma once

#include <QPixmap>
#include <QWidget>

// Shows a picture at its natural size from the top-left corner, cut off by
// the box. The pixmap is shared, never copied. A click anywhere on the box
// emits clicked().
class PictureBox : public QWidget {
    Q_OBJECT
public:
    PictureBox(const QPixmap& picture, QWidget* parent);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap picture_;
};
