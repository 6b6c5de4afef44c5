#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QAccessibleValueInterface>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QTest>

#include <algorithm>

#include "announcer.h"
#include "block_progress_bar.h"
#include "component_names.h"
#include "exam_facts.h"
#include "layout/fixed_names.h"
#include "layout/names.h"
#include "layout/spoken_text.h"
#include "recording_bridge.h"
#include "window_fixture.h"

namespace names = facts::names;

namespace {

QString Accessible(QObject* object, QAccessible::Text kind)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(kind) : QStringLiteral("<no interface>");
}

int OptionCount(int q) { return static_cast<int>(exam::GetQuestion(q).Options.size()); }

bool AnyFrom(const std::vector<RecordedEvent>& events, const QObject* object)
{
    return std::any_of(events.begin(), events.end(), [object](const RecordedEvent& e) { return e.object == object; });
}

// What the window's announcer has told a screen reader since the last look,
// once the page change's queued announcement has run: one entry per telling,
// so a page said twice, or not at all, shows as two entries or none.
QStringList Announced(const WindowFixture& f)
{
    QCoreApplication::processEvents();
    const QObject* announcer = f.find(QLatin1String(layout::names::kAnnouncer));
    QStringList told;
    for (const RecordedEvent& event : TakeRecordedEvents())
        if (event.told && event.object == announcer)
            told << *event.told;
    return told;
}

QString QuestionSaid(int q) { return layout::SpokenQuestion(exam::GetQuestion(q)); }

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    // As the platform's bridge does when a screen reader starts; the
    // announcer hears of it once it watches, from its first use on.
    void initTestCase()
    {
        Announcer::listening();
        QAccessible::setActive(true);
        QVERIFY(Announcer::listening());
    }

    // Qt announces a plain top-level widget as a filler; a screen reader
    // needs the frame and its caption to say which window it is in. First
    // of the tests: the window installs its interfaces as it is built, and
    // Qt keeps an interface once made (Qt 6.8, with accessibility on, makes
    // the window's as soon as it is named or titled); only the process's
    // first window shows whether they came in time.
    void window_isAFrameNamedByItsCaption()
    {
        WindowFixture f;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(f.window.get());
        QCOMPARE(face->role(), QAccessible::Window);
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Экзамен по информатике"));
        QCOMPARE(face->text(QAccessible::Name), f.window->windowTitle());
    }

    void options_areNamedInFull_data()
    {
        QTest::addColumn<int>("question");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << 1 << 5 << "5. понятной.";
        QTest::newRow("base 16") << 16 << 1 << "1. 144 (основание 16)";
        QTest::newRow("base 10") << 16 << 2 << "2. 144 (основание 10)";
        QTest::newRow("base 2") << 15 << 4 << "4. 11111111 (основание 2)";
        QTest::newRow("second line")
            << 41 << 3
            << "3. описание последовательности действий, строгое исполнение которых приводит к решению "
               "поставленной задачи за конечное число шагов;";
    }

    void options_areNamedInFull()
    {
        QFETCH(int, question);
        QFETCH(int, option);
        QFETCH(QString, name);
        WindowFixture f;
        QCOMPARE(Accessible(f.find(layout::RadioName(question, option)), QAccessible::Name), name);
    }

    void options_describeTheirQuestion_data()
    {
        QTest::addColumn<int>("question");
        QTest::addColumn<QString>("description");
        QTest::newRow("one line") << 1
                                  << "Вопрос 1: Информацию, изложенную на доступном для получателя языке называют:";
        QTest::newRow("subscript") << 13
                                   << "Вопрос 13: Двоичное число 10001 (основание 2) соответствует десятичному числу";
        QTest::newRow("two lines")
            << 7
            << "Вопрос 7: Преобразование непрерывных изображений и звука в набор дискретных значений в форме кодов "
               "называют -";
    }

    void options_describeTheirQuestion()
    {
        QFETCH(int, question);
        QFETCH(QString, description);
        WindowFixture f;
        for (int option = 1; option <= OptionCount(question); ++option)
            QCOMPARE(Accessible(f.find(layout::RadioName(question, option)), QAccessible::Description), description);
    }

    // On every page the options read apart, each begins with what the screen
    // shows, and the page's question comes with it.
    void everyOption_readsApartFromItsNeighbours()
    {
        WindowFixture f;
        for (int q = 1; q <= exam::kQuestionCount; ++q) {
            QSet<QString> names;
            for (int option = 1; option <= OptionCount(q); ++option) {
                auto* radio = f.find<QRadioButton>(layout::RadioName(q, option));
                const QString name = Accessible(radio, QAccessible::Name);
                QVERIFY2(name.startsWith(radio->text()), qPrintable(name));
                QVERIFY2(Accessible(radio, QAccessible::Description).startsWith(QStringLiteral("Вопрос %1: ").arg(q)),
                         qPrintable(radio->objectName()));
                names.insert(name);
            }
            QCOMPARE(names.size(), OptionCount(q));
        }
    }

    void entryBoxes_areNamedAfterTheirCaptions()
    {
        WindowFixture f;
        QCOMPARE(Accessible(f.find<QLineEdit>(names::kSurnameEntry), QAccessible::Name), QStringLiteral("Фамилия"));
        QCOMPARE(Accessible(f.find<QLineEdit>(names::kGivenNameEntry), QAccessible::Name), QStringLiteral("Имя"));
        QCOMPARE(Accessible(f.find<QLineEdit>(names::kSchoolClassEntry), QAccessible::Name), QStringLiteral("Класс"));
    }

    // The time left is there when the pupil asks for it, and nothing is
    // announced while the bars and the clock tick.
    void progressBar_isReadOnDemand_andTicksSilentlyWithTheClock()
    {
        WindowFixture f;
        f.startExam();
        auto* bar = f.find<BlockProgressBar>(layout::ProgressBarName(1));
        auto* clock = f.find<QLabel>(names::kClock);
        QAccessibleInterface* barFace = QAccessible::queryAccessibleInterface(bar);
        QCOMPARE(barFace->text(QAccessible::Name), QStringLiteral("Время на ответ"));
        QCOMPARE(barFace->role(), QAccessible::ProgressBar);
        QAccessibleValueInterface* value = barFace->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->minimumValue().toInt(), 0);
        QCOMPARE(value->maximumValue().toInt(), 100);
        QCOMPARE(value->currentValue().toInt(), 0);

        TakeRecordedEvents();
        const QString before = clock->text();
        f.clock.advance(facts::kTicksPerQuestion / 2 * facts::kProgressIntervalMs);
        QCOMPARE_NE(clock->text(), before);
        QCOMPARE(Accessible(clock, QAccessible::Name), QStringLiteral("Часы"));
        QVERIFY(bar->position() > 0);
        QCOMPARE(bar->position(), static_cast<int>(f.state.ElapsedTicks));
        QCOMPARE(value->currentValue().toInt(), std::min(bar->position(), bar->maximum()));
        const std::vector<RecordedEvent> ticks = TakeRecordedEvents();
        QVERIFY(!AnyFrom(ticks, clock));
        QVERIFY2(!AnyFrom(ticks, bar), "the bar would be announced at every tick");

        // A position past the end reads as the full bar the pupil sees.
        bar->setPosition(170);
        QCOMPARE(value->currentValue().toInt(), 100);

        // The recorder does hear the window: choosing an option is reported.
        f.clickOption(1, 2);
        QVERIFY(AnyFrom(TakeRecordedEvents(), f.find(layout::RadioName(1, 2))));
    }

    // Each question page, however it opens, is told to the screen reader as
    // a notification that starts showing: "Вопрос q:" and the question as the
    // options describe it. The focus stays where the page change left it.
    void questionPages_announceThemselvesHoweverTheyOpen()
    {
        WindowFixture f;
        QAccessibleInterface* face =
            QAccessible::queryAccessibleInterface(f.find(QLatin1String(layout::names::kAnnouncer)));
        QCOMPARE(face->role(), QAccessible::Notification);
        QCOMPARE(Announced(f), QStringList());  // the title page is announced by the window's own caption

        f.startExam();
        QCOMPARE(Announced(f), QStringList{QuestionSaid(1)});
        QCOMPARE(Accessible(f.find(layout::RadioName(1, 1)), QAccessible::Description), QuestionSaid(1));
        QWidget* focusAfterStart = f.window->focusWidget();

        f.clickOption(1, 2);
        QCOMPARE(Announced(f), QStringList());  // choosing is not a page change
        f.clickForward(1);
        QCOMPARE(Announced(f), QStringList{QuestionSaid(2)});
        f.clickBack(2);
        QCOMPARE(Announced(f), QStringList{QuestionSaid(1)});
        f.clickForward(1);
        QCOMPARE(Announced(f), QStringList{QuestionSaid(2)});

        f.clock.advance(exam::kTimeLimitMs - 1);
        QCOMPARE(Announced(f), QStringList());  // no word while the bar runs
        f.clock.advance(1);
        QCOMPARE(f.pageOnShow(), exam::QuestionPage(3));
        QCOMPARE(Announced(f), QStringList{QuestionSaid(3)});
        QVERIFY(f.window->focusWidget() == nullptr || f.window->focusWidget() == focusAfterStart);
        QVERIFY(!f.find(QLatin1String(layout::names::kAnnouncer))->hasFocus());
    }

    // The results page tells the registration, the mark and the score, each
    // after its caption on the page, once their values are on it.
    void resultsPage_announcesTheResults()
    {
        WindowFixture f;
        pages::TakeWholeExam(f, {"Иванова", "Мария", "9Б"}, pages::KeyedOption);
        QCOMPARE(Announced(f), QStringList{QStringLiteral("Фамилия: Иванова. Имя: Мария. Класс: 9Б. Выша оценка: 5. "
                                                          "Набранное количество баллов: 60.")});
    }

    // The pupil's text is read as it was typed, and an empty box leaves its
    // caption with nothing after it.
    void resultsAnnouncement_takesThePupilsTextAsItIs()
    {
        WindowFixture f;
        pages::TakeWholeExam(f, {"<b>Ли</b>", "", "11 А"}, pages::FirstOption);
        const QStringList told = Announced(f);
        QCOMPARE(told.size(), 1);
        const QString said = told.front();
        QVERIFY2(said.startsWith(QStringLiteral("Фамилия: <b>Ли</b>. Имя: . Класс: 11 А. Выша оценка: ")),
                 qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("Набранное количество баллов: ") + f.resultText("Label162").trimmed()),
                 qPrintable(said));
    }

    // The window's status bar, which a screen reader reads on its own command,
    // gives the time left as the bar on show has it; nothing while no question
    // is on show, and no event while the bar runs.
    void statusBar_givesTheTimeLeftOnDemandOnly()
    {
        WindowFixture f;
        QAccessibleInterface* bar =
            QAccessible::queryAccessibleInterface(f.find(QLatin1String(layout::names::kStatusBar)));
        QCOMPARE(bar->role(), QAccessible::StatusBar);
        QCOMPARE(bar->childCount(), 1);
        QAccessibleInterface* item = bar->child(0);
        QCOMPARE(item->role(), QAccessible::StaticText);
        QCOMPARE(item->text(QAccessible::Name), QString());  // a name would be kept by the screen reader
        QAccessibleTextInterface* text = item->textInterface();
        QVERIFY(text);
        const auto said = [text] { return text->text(0, text->characterCount()); };
        QCOMPARE(said(), QString());

        f.startExam();
        QCOMPARE(said(), layout::SpokenTimeLeft(100));
        TakeRecordedEvents();
        f.clock.advance(30000);
        QCOMPARE(said(), QStringLiteral("Время на ответ: осталось 49 %"));  // the bar at 51 of 100
        const std::vector<RecordedEvent> ticks = TakeRecordedEvents();
        QVERIFY(!AnyFrom(ticks, bar->object()));
        QVERIFY(!AnyFrom(ticks, item->object()));
        QCOMPARE(text->text(6, 9), QStringLiteral("на "));

        f.clickOption(1, 1);
        f.clickForward(1);
        QCOMPARE(said(), QStringLiteral("Время на ответ: осталось 49 %"));  // as the new page's bar, until its tick
        f.clock.advance(exam::kProgressIntervalMs);
        QCOMPARE(said(), QStringLiteral("Время на ответ: осталось 99 %"));
    }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
