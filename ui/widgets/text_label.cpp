#include "text_label.h"

#include <QPainter>
#include <QStyle>

namespace {

// Up to this length the whole text is measured: cheap, and exact.
constexpr qsizetype kShortText = 2048;

constexpr int kTextFlags = Qt::AlignLeft | Qt::TextExpandTabs;

// A prefix that does not end inside a surrogate pair.
QStringView Prefix(const QString& text, qsizetype length)
{
    if (length < text.size() && length > 0 && text.at(length - 1).isHighSurrogate())
        --length;
    return QStringView(text).first(length);
}

}  // namespace

TextLabel::TextLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);  // never markup: some labels show what the pupil typed
    setAutoFillBackground(true);   // an opaque band over the picture behind it
}

QSize TextLabel::measure(QStringView text) const
{
    return fontMetrics().boundingRect(QRect(0, 0, kFarEnough, kFarEnough), kTextFlags, text.toString()).size();
}

QSize TextLabel::fittedSize()
{
    ensurePolished();
    const QString& all = text();
    if (all.isEmpty()) {
        drawnLength_ = -1;
        return QSize(kEmptyWidth, std::max(fontMetrics().height(), minimumHeight())).expandedTo(minimumSize());
    }
    QSize size = measure(Prefix(all, std::min(all.size(), kShortText)));
    drawnLength_ = -1;
    // Long text: measure ever longer prefixes until one reaches far enough.
    for (qsizetype length = kShortText; length < all.size(); length *= 2) {
        if (size.width() >= kFarEnough) {
            drawnLength_ = Prefix(all, length).size();
            break;
        }
        size = measure(Prefix(all, std::min(all.size(), 2 * length)));
    }
    if (!all.contains(QLatin1Char('\n')))
        size.setHeight(std::max(fontMetrics().height(), minimumHeight()));
    return size.expandedTo(minimumSize());
}

void TextLabel::setTextAndFit(const QString& text)
{
    setText(text);
    resize(fittedSize());
}

void TextLabel::paintEvent(QPaintEvent* event)
{
    if (drawnLength_ < 0) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const int flags = int(QStyle::visualAlignment(layoutDirection(), alignment())) | Qt::TextExpandTabs;
    style()->drawItemText(&painter, contentsRect(), flags, palette(), isEnabled(), text().first(drawnLength_),
                          foregroundRole());
}
