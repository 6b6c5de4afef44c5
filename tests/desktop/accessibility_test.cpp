#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QTest>

#include <algorithm>

#include "block_progress_bar.h"
#include "exam_facts.h"
#include "layout/names.h"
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

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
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

    // Qt announces a plain top-level widget as a filler; a screen reader
    // needs the frame and its caption to say which window it is in.
    void window_isAFrameNamedByItsCaption()
    {
        WindowFixture f;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(f.window.get());
        QCOMPARE(face->role(), QAccessible::Window);
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Экзамен по информатике"));
        QCOMPARE(face->text(QAccessible::Name), f.window->windowTitle());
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
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
