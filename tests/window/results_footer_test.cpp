/*
 * Runs the exam window on a clock that the test advances by hand, then checks the labels of the
 * results page and of the footer. Each test builds its own WindowFixture, so nothing carries over
 * between tests or rows. The exam tests keep one order: startExam, then answers or time-outs, then
 * pages::Finish, and only then are labels read and compared with f.state. The footer tests start
 * no exam and need only a fixture begun at a chosen date and time.
 */
#include <QLabel>
#include <QTest>

#include "component_names.h"
#include "exam_facts.h"
#include "footer_text.h"
#include "layout/names.h"
#include "text_label.h"
#include "window_fixture.h"

namespace names = facts::names;

namespace {

// The found label is dereferenced at once, so the name must belong to a label in the window.
QString Text(const WindowFixture& f, const char* name) { return f.find<QLabel>(QString::fromLatin1(name))->text(); }

}  // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills rows for its namesake,
// which runs once per row and must fetch each column by the same name and type.
class ResultsFooterTest : public QObject {
    Q_OBJECT
private slots:
    void emptyRegistration_noAnswers_givesTwoAndZeroAndEmptyValues()
    {
        WindowFixture f;
        f.startExam();
        // No answers: the time limit carries the pupil to question 60, whose
        // option 1 is keyed, so answer it with option 2 to finish with nothing.
        for (int q = 1; q < exam::kQuestionCount; ++q)
            f.clock.advance(facts::kTimeLimitMs);
        // The loop turns 59 pages for 60 questions, so question 60 is on show here with its own
        // time limit still running.
        f.clickOption(exam::kQuestionCount, 2);
        pages::Finish(f);
        QCOMPARE(Text(f, names::kMark), QStringLiteral("2"));
        QCOMPARE(Text(f, names::kScore), QStringLiteral("0"));
        for (const char* value : {names::kResultsSurname, names::kResultsGivenName, names::kResultsSchoolClass})
            QCOMPARE(Text(f, value), QString());
        QCOMPARE(f.state.Surname, std::string());
        QCOMPARE(Text(f, names::kResultsSurnameCaption), QStringLiteral("Фамилия"));
        QCOMPARE(Text(f, names::kMarkCaption), QStringLiteral("Выша оценка"));
        QCOMPARE(Text(f, names::kScoreCaption), QStringLiteral("Набранное количество баллов"));
    }

    void registrationTexts_areShownLiterally_data()
    {
        QTest::addColumn<QString>("surname");
        QTest::newRow("cyrillic with blanks") << QStringLiteral("  Иванова-Петрова  ");
        QTest::newRow("latin") << QStringLiteral("O'Brien & Sons");
        QTest::newRow("bold markup") << QStringLiteral("<b>Жирный</b>");
        QTest::newRow("image markup") << QStringLiteral("<img src=\"/etc/passwd\">");
        QTest::newRow("mnemonic") << QStringLiteral("&Фамилия");
        QTest::newRow("long") << QStringLiteral("Длинная").repeated(200);
        // QLineEdit cuts text at 32767 characters by default, so 40000 would arrive shortened if
        // that limit were left in place.
        QTest::newRow("past Qt's default edit limit") << QString(40000, QChar(0x0416));
    }

    void registrationTexts_areShownLiterally()
    {
        QFETCH(QString, surname);
        WindowFixture f;
        f.startExam(surname, QStringLiteral("<i>Имя</i>"), QStringLiteral("11А"));
        pages::AnswerAll(f, pages::FirstOption);
        pages::Finish(f);
        auto* label = f.find<QLabel>(names::kResultsSurname);
        QCOMPARE(label->text(), surname);
        // text() returns the source string even when a label renders markup, so the comparison
        // above would pass for rich text too; the format is what proves the tags are shown as
        // typed.
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(Text(f, names::kResultsGivenName), QStringLiteral("<i>Имя</i>"));
        QCOMPARE(f.state.Surname, surname.toStdString());
        // One line, running to the right from its fixed left edge.
        QCOMPARE(label->pos(), QPoint(280, 88));
        // A height of exactly one font line rules out wrapping, even for the 40000-character
        // surname.
        QCOMPARE(label->height(), label->fontMetrics().height());
        const int advance = label->fontMetrics().horizontalAdvance(surname);
        // A short surname must fit whole; a very long one need only reach kFarEnough.
        QVERIFY(label->width() >= std::min(advance, TextLabel::kFarEnough));
    }

    void finish_stopsTheExamTimersButTheClockRunsOn()
    {
        WindowFixture f(QDateTime(QDate(2025, 3, 5), QTime(23, 59, 50)));
        f.startExam();
        pages::AnswerAll(f, pages::FirstOption);
        pages::Finish(f);
        QCOMPARE(f.pageOnShow(), exam::kResultsPage);
        const float ticks = f.state.ElapsedTicks;
        const QString before = Text(f, names::kClock);
        // Three whole time limits would turn a page or add ticks if an exam timer were still live.
        f.clock.advance(3 * facts::kTimeLimitMs);
        QCOMPARE(f.pageOnShow(), exam::kResultsPage);
        QCOMPARE(f.state.ElapsedTicks, ticks);
        QVERIFY(Text(f, names::kClock) != before);
        QCOMPARE(Text(f, names::kClock), footer::ClockText(f.clock.now().time()));
    }

    void dateLine_table_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        const auto row = [](const char* name, QDate date, const char* text) {
            QTest::newRow(name) << date << QString::fromUtf8(text);
        };
        // 2 to 8 March 2025 covers each weekday once, with day and month padded to two digits.
        row("sunday", QDate(2025, 3, 2), "Сегодня  02.03.2025\r\nвоскресенье");
        row("monday", QDate(2025, 3, 3), "Сегодня  03.03.2025\r\nпонедельник");
        row("tuesday", QDate(2025, 3, 4), "Сегодня  04.03.2025\r\nвторник");
        row("wednesday", QDate(2025, 3, 5), "Сегодня  05.03.2025\r\nсреда");
        row("thursday", QDate(2025, 3, 6), "Сегодня  06.03.2025\r\nчетверг");
        row("friday", QDate(2025, 3, 7), "Сегодня  07.03.2025\r\nпятница");
        row("saturday", QDate(2025, 3, 8), "Сегодня  08.03.2025\r\nсуббота");
        row("two-digit day and month", QDate(2026, 12, 14), "Сегодня  14.12.2026\r\nпонедельник");
        row("new year's eve", QDate(1999, 12, 31), "Сегодня  31.12.1999\r\nпятница");
        row("leap day", QDate(2024, 2, 29), "Сегодня  29.02.2024\r\nчетверг");
    }

    void dateLine_table()
    {
        QFETCH(QDate, date);
        QFETCH(QString, text);
        WindowFixture f(QDateTime(date, QTime(8, 0, 0)));
        auto* label = f.find<QLabel>(names::kDateLine);
        // Read before the clock advances, so the date line must be filled in without waiting for a
        // tick.
        QCOMPARE(label->text(), text);
        QCOMPARE(label->pos(), QPoint(1102, 672));
        QVERIFY(label->height() >= 2 * label->fontMetrics().height());
    }

    void clock_crossesMidnightWhileTheDateStays()
    {
        WindowFixture f(QDateTime(QDate(2025, 3, 5), QTime(23, 59, 58)));
        auto* clock = f.find<QLabel>(names::kClock);
        QCOMPARE(clock->text(), QString());  // empty until the first tick
        f.clock.advance(1000);
        QCOMPARE(clock->text(), QStringLiteral("23:59:59"));
        f.clock.advance(1000);
        QCOMPARE(clock->text(), QStringLiteral("00:00:00"));
        // 32,707,000 ms after midnight is 09:05:07, which also checks the leading zeros.
        f.clock.advance(9 * 3600 * 1000 + 5 * 60 * 1000 + 7000);
        QCOMPARE(clock->text(), QStringLiteral("09:05:07"));
        // The clock has passed into 6 March, yet the date line keeps the day the window opened.
        QCOMPARE(Text(f, names::kDateLine), QStringLiteral("Сегодня  05.03.2025\r\nсреда"));
        QCOMPARE(clock->pos(), QPoint(992, 672));
    }
};

QTEST_MAIN(ResultsFooterTest)
#include "results_footer_test.moc"
