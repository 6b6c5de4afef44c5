#pragma once

#include <QPushButton>

// A push button that Enter (Return or the keypad's Enter) presses exactly as
// Space does: down while the key is held, clicked when it is let go. It is
// never a default button, so Enter on any other control presses nothing.
class PushButton : public QPushButton {
    Q_OBJECT

public:
    explicit PushButton(const QString& text, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
