/*
 * Gives assistive technology a status bar with one text item, while nothing is painted. A request
 * for the text goes from the accessible interface to the item widget, from there to the bar that
 * is its parent, and on to the function the bar was given. No copy of the words is kept on the
 * way, so each request gets the current ones. The interfaces are made by a factory function that
 * picks them by class name.
 */
#include "spoken_status_bar.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QAccessibleWidget>

#include <algorithm>
#include <utility>

#include "accessible_factory.h"

namespace {

// The status bar's one item. Its words come through the text interface and
// it has no name: screen readers keep a name they were told once until it is
// reported changed, but read a text each time anew.
class StatusText : public QWidget {
    Q_OBJECT

public:
    explicit StatusText(SpokenStatusBar* bar) : QWidget(bar)
    {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

    // The cast is unchecked, so the item must stay a direct child of the bar.
    QString text() const { return static_cast<const SpokenStatusBar*>(parentWidget())->text(); }

protected:
    void paintEvent(QPaintEvent*) override {}
};

class AccessibleStatusText : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleStatusText(StatusText* item) : QAccessibleWidget(item, QAccessible::StaticText) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The class has two bases, and the cast moves the pointer to the text one; a bare `this`
        // turned into void* would point at the wrong part.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(int startOffset, int endOffset) const override
    {
        // Fetched once, so that both offsets are clamped against the same string: the source may
        // give a shorter one at the next call, or since the caller asked for characterCount().
        const QString all = item().text();
        const qsizetype start = std::clamp<qsizetype>(startOffset, 0, all.size());
        // A negative end means the whole rest. The start is the lower bound, so a reversed range
        // comes out empty: of "12345", offsets 2 and -1 give "345", and 4 and 2 give nothing.
        const qsizetype end = endOffset < 0 ? all.size() : std::clamp<qsizetype>(endOffset, start, all.size());
        return all.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(item().text().size()); }

    // Read only, and nothing to select or to move a cursor through.
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    using QAccessibleWidget::text;

private:
    const StatusText& item() const { return *static_cast<const StatusText*>(object()); }
};

QAccessibleInterface* AccessibleInterface(const QString& className, QObject* object)
{
    // Each cast rests on the class name just compared, so a name must be paired with its own type.
    if (className == QLatin1String(SpokenStatusBar::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<SpokenStatusBar*>(object), QAccessible::StatusBar);
    if (className == QLatin1String(StatusText::staticMetaObject.className()))
        return new AccessibleStatusText(static_cast<StatusText*>(object));
    // Null tells Qt that this factory does not serve the class, and it goes on looking elsewhere.
    return nullptr;
}

}  // namespace

SpokenStatusBar::SpokenStatusBar(TextSource text, QWidget* parent) : QWidget(parent), text_(std::move(text))
{
    // Comes before the item is made, so that the factory is in place when Qt first wants an
    // interface for it.
    InstallAccessibleFactoryOnce<AccessibleInterface>();
    setFocusPolicy(Qt::NoFocus);
    // The bar and its item take up real room in the window, so mouse events have to pass through
    // them to what lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    item_ = new StatusText(this);
    item_->setObjectName(QStringLiteral("StatusText"));
}

// Calling an empty std::function would throw, so a bar without a source reads as an empty text.
QString SpokenStatusBar::text() const { return text_ ? text_() : QString(); }

// A screen reader reads only an item that has a place on the screen.
void SpokenStatusBar::resizeEvent(QResizeEvent*) { item_->setGeometry(rect()); }

#include "spoken_status_bar.moc"
