#include "footer_text.h"

#include <array>

namespace footer {

// Intended: two blanks after "Сегодня"; see docs/rules.md, "Date line".
QString DateText(const QDate& date)
{
    return QStringLiteral("Сегодня  ") + date.toString(QStringLiteral("dd.MM.yyyy"));
}

QString WeekdayName(const QDate& date)
{
    // Qt counts Monday as 1 and Sunday as 7.
    static const std::array<QString, 7> names{
        QStringLiteral("понедельник"), QStringLiteral("вторник"), QStringLiteral("среда"),
        QStringLiteral("четверг"),     QStringLiteral("пятница"), QStringLiteral("суббота"),
        QStringLiteral("воскресенье"),
    };
    return names.at(static_cast<std::size_t>(date.dayOfWeek() - 1));
}

QString ClockText(const QTime& time) { return time.toString(QStringLiteral("HH:mm:ss")); }

}  // namespace footer
