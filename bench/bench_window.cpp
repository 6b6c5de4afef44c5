#include "bench_window.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>

#include "layout/fixed_names.h"

namespace names = layout::names;

BenchWindow::BenchWindow() : clock(QDateTime(QDate(2025, 3, 5), QTime(9, 5, 7)))
{
    window = std::make_unique<TZentu>(state, clock);
    window->FormCreate();
    window->show();
    QCoreApplication::processEvents();
}

BenchWindow::~BenchWindow() = default;

void BenchWindow::startExam(const QString& surname, const QString& givenName, const QString& schoolClass)
{
    find<QAbstractButton>(names::kOpenRegistrationButton)->click();
    find<QLineEdit>(names::kSurnameEntry)->setText(surname);
    find<QLineEdit>(names::kGivenNameEntry)->setText(givenName);
    find<QLineEdit>(names::kSchoolClassEntry)->setText(schoolClass);
    find<QAbstractButton>(names::kStartExamButton)->click();
}
