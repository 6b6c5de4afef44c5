#pragma once

#include <QString>
#include <QWidget>

#include <functional>

// A status line for screen readers only: the window's status bar to assistive
// technology, which a screen reader reads on its own command ("read status
// bar" in Orca), holding one text that is worked out when it is read. Nothing
// is drawn, and a change of the text raises no event, so nothing is spoken
// unasked.
class SpokenStatusBar : public QWidget {
    Q_OBJECT

public:
    using TextSource = std::function<QString()>;

    SpokenStatusBar(TextSource text, QWidget* parent = nullptr);

    QString text() const;

protected:
    void paintEvent(QPaintEvent*) override {}
    void resizeEvent(QResizeEvent*) override;

private:
    TextSource text_;
    QWidget* item_ = nullptr;
};
