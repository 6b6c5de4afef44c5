#include "option_radio.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtMath>

#include <algorithm>

#include "held_press.h"

OptionRadio::OptionRadio(const QString& text, QWidget* parent) : QRadioButton(text, parent)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    setFocusPolicy(Qt::ClickFocus);
    connect(this, &QAbstractButton::toggled, this, &OptionRadio::onToggled);
}

OptionRadio::OptionRadio(QWidget* parent) : OptionRadio(QString(), parent) {}

QSize OptionRadio::fittedSize() const
{
    if (text().contains(QLatin1Char('&')))
        return sizeHint();
    ensurePolished();
    QStyleOptionButton option;
    initStyleOption(&option);
    // A paragraph's line also holds the ink of a last glyph that reaches past
    // its advance, and is as high as the font's ascent and descent rounded up
    // together (no leading: the font's leading differs between Qt versions);
    // a style that etches disabled text adds a pixel each way, as sizeHint()
    // asks for the disabled look.
    const QFontMetricsF metrics(font());
    const QString& caption = text();
    const qreal overhang = caption.isEmpty() ? 0 : std::max(qreal(0), -metrics.rightBearing(caption.back()));
    QSize captionSize(qCeil(metrics.horizontalAdvance(caption) + overhang),
                      qCeil(metrics.ascent() + metrics.descent()));
    if (style()->styleHint(QStyle::SH_EtchDisabledText, &option, this))
        captionSize += QSize(1, 1);
    return style()->sizeFromContents(QStyle::CT_RadioButton, &option, captionSize, this);
}

std::vector<OptionRadio*> OptionRadio::siblingsInScreenOrder(const QWidget* parent)
{
    std::vector<OptionRadio*> radios;
    if (!parent)
        return radios;
    for (QObject* child : parent->children()) {
        if (auto* radio = qobject_cast<OptionRadio*>(child))
            radios.push_back(radio);
    }
    std::stable_sort(radios.begin(), radios.end(), [](const OptionRadio* a, const OptionRadio* b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    return radios;
}

bool OptionRadio::hitButton(const QPoint& pos) const { return rect().contains(pos); }

void OptionRadio::keyPressEvent(QKeyEvent* event)
{
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const int key = event->key();
    const bool previous = key == Qt::Key_Up || key == Qt::Key_Left;
    const bool next = key == Qt::Key_Down || key == Qt::Key_Right;
    if (!plain || (!previous && !next)) {
        QRadioButton::keyPressEvent(event);
        return;
    }
    if (OptionRadio* target = neighbour(previous); target && target != this) {
        target->setFocus(Qt::TabFocusReason);
        target->click();
    }
    event->accept();
}

// The focus order may be set after the options are built, so the Tab stop is
// settled when they come on show, and again whenever one is checked.
void OptionRadio::showEvent(QShowEvent* event)
{
    updateTabStops();
    QRadioButton::showEvent(event);
}

// The toolkit makes a radio that takes the focus the only Tab stop of its
// group, also one focused by a click that checks nothing (a right click, a
// press let go outside); the group's own rule stands instead.
void OptionRadio::focusInEvent(QFocusEvent* event)
{
    QRadioButton::focusInEvent(event);
    updateTabStops();
}

void OptionRadio::mouseReleaseEvent(QMouseEvent* event)
{
    if (!DropReleaseOffPage(*this, *event))
        QRadioButton::mouseReleaseEvent(event);
}

// Only unchecked to checked is a choice. Intended: see docs/rules.md, "Choosing an option".
void OptionRadio::onToggled(bool checked)
{
    updateTabStops();
    if (checked)
        emit becameChecked();
}

void OptionRadio::updateTabStops()
{
    const QWidget* parent = parentWidget();
    if (!parent) {
        setFocusPolicy(Qt::StrongFocus);
        return;
    }
    OptionRadio* stop = nullptr;
    const QList<OptionRadio*> options = parent->findChildren<OptionRadio*>(Qt::FindDirectChildrenOnly);
    for (OptionRadio* option : options) {
        if (option->isChecked())
            stop = option;
    }
    for (QWidget* w = parent->nextInFocusChain(); !stop && w != parent; w = w->nextInFocusChain()) {
        if (w->parentWidget() == parent)
            stop = qobject_cast<OptionRadio*>(w);
    }
    for (OptionRadio* option : options)
        option->setFocusPolicy(option == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

OptionRadio* OptionRadio::neighbour(bool previous) const
{
    std::vector<OptionRadio*> radios = siblingsInScreenOrder(parentWidget());
    std::erase_if(radios, [this](const OptionRadio* r) { return r != this && (!r->isEnabled() || r->isHidden()); });
    const auto at = std::find(radios.begin(), radios.end(), this);
    if (at == radios.end())
        return nullptr;
    const auto count = static_cast<std::ptrdiff_t>(radios.size());
    const auto index = ((at - radios.begin()) + (previous ? count - 1 : 1)) % count;
    return radios[static_cast<std::size_t>(index)];
}
