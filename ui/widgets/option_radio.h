#pragma once

#include <QRadioButton>

#include <vector>

// A radio button that behaves like a classic dialog's: the whole rectangle
// takes clicks; becameChecked() fires exactly when it turns from unchecked to
// checked; the arrow keys move to the previous or next OptionRadio of the
// same parent (screen order, wrapping round) and check it; of the options of
// one parent exactly one is a Tab stop: the checked one, or while none is
// checked the first in the parent's focus order (as every platform's radio
// group does, so the keyboard reaches the options at all); it paints an
// opaque band in the Window colour.
class OptionRadio : public QRadioButton {
    Q_OBJECT

public:
    explicit OptionRadio(const QString& text, QWidget* parent = nullptr);
    explicit OptionRadio(QWidget* parent = nullptr);

    // The size that holds the caption on one line, as sizeHint() gives it, but
    // measured as one run of text rather than laid out as a paragraph: a
    // third less work, and the window measures some 270 captions as it is
    // built. A caption with '&' (a mnemonic) is measured by sizeHint().
    QSize fittedSize() const;

    // The OptionRadio children of parent, top to bottom, then left to right.
    static std::vector<OptionRadio*> siblingsInScreenOrder(const QWidget* parent);

signals:
    void becameChecked();

protected:
    bool hitButton(const QPoint& pos) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void onToggled(bool checked);
    void updateTabStops();
    OptionRadio* neighbour(bool previous) const;
};
