#pragma once

#include <QDate>
#include <QString>
#include <QTime>

namespace footer {

// "Сегодня  " (two blanks) and the date as dd.mm.yyyy, full stops whatever the locale.
QString DateText(const QDate& date);

// Lower-case weekday name of a date.
QString WeekdayName(const QDate& date);

// 24-hour "hh:mm:ss" with leading zeros.
QString ClockText(const QTime& time);

}  // namespace footer
