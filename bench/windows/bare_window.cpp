// Not the program: a bare Qt window built with the same static Qt, the yardstick
// for the program's first frame under Wine (bench/windows/first-frame). It
// fills itself with one colour that the measuring script waits for, so its
// first frame is told from the screen as the program's is.
#include <QApplication>
#include <QPalette>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare window"));
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0, 128, 255));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.resize(1280, 730);
    window.show();
    return app.exec();
}
