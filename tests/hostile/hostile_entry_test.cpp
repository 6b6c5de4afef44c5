#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "component_names.h"
#include "exam_facts.h"
#include "layout/names.h"
#include "question_bank.h"
#include "window_fixture.h"

namespace names = facts::names;

namespace {

const std::array<const char*, 3> kBoxes{names::kSurnameEntry, names::kGivenNameEntry, names::kSchoolClassEntry};
const std::array<const char*, 3> kValues{names::kResultsSurname, names::kResultsGivenName, names::kResultsSchoolClass};

// Key by key, as a keyboard would send it; one event per code point, so a
// character outside the Basic Multilingual Plane arrives whole.
void TypeInto(QLineEdit* box, const QString& text)
{
    box->setFocus(Qt::MouseFocusReason);
    for (const char32_t c : text.toUcs4()) {
        if (c < 0x80)
            QTest::keyClicks(box, QString(QChar(c)));
        else
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString::fromUcs4(&c, 1), Qt::NoModifier);
    }
}

QString Megabyte()
{
    const QString chunk = QStringLiteral("Иванов-Петров <b>&amp;</b> \u05E9\u05DC\u05D5\u05DD 😀 ");
    QString text;
    text.reserve(1 << 20);
    while (text.size() < (1 << 20))
        text += chunk;
    text.truncate(1 << 20);
    return text;
}

}  // namespace

// Whatever the pupil puts into the registration boxes is kept and shown as it
// is, on one line, and the window stays usable.
class HostileEntryTest : public QObject {
    Q_OBJECT
private slots:
    void registrationText_isShownAsTyped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("typed");
        QTest::newRow("markup") << QStringLiteral("<b>Жирный</b><img src=\"file:///etc/passwd\">") << true;
        QTest::newRow("mnemonics") << QStringLiteral("&Иванов && &Co &") << true;
        QTest::newRow("right to left") << QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u0645\u0631\u062D\u0628\u0627 9Б")
                                       << true;
        QTest::newRow("emoji and beyond 1251") << QStringLiteral("😀👍🏽 𝄞 中文 Ω €") << true;
        QTest::newRow("rich text entities") << QStringLiteral("&lt;i&gt; &#x41; %1 %s %n") << true;
        QTest::newRow("control characters")
            << QStringLiteral("a\u0001b\u0007c\u001bd\te\u007f\u200e\u202e\u00ad\uFEFFz") << false;
        QTest::newRow("lone carriage return") << QStringLiteral("Иванов\rПетров") << false;
        QTest::newRow("only blanks") << QStringLiteral("   ") << true;
        QTest::newRow("a megabyte") << Megabyte() << false;
    }

    void registrationText_isShownAsTyped()
    {
        QFETCH(QString, text);
        QFETCH(bool, typed);
        // The megabyte goes into the surname only: measuring it is what costs.
        const bool huge = text.size() > 100000;
        const std::array<QString, 3> texts{text, huge ? QStringLiteral("Пётр") : text,
                                           huge ? QStringLiteral("9Б") : text};
        WindowFixture f;
        f.click(names::kOpenRegistrationButton);
        for (std::size_t i = 0; i < kBoxes.size(); ++i) {
            auto* box = f.find<QLineEdit>(QString::fromLatin1(kBoxes[i]));
            if (typed)
                TypeInto(box, texts[i]);
            else
                box->setText(texts[i]);
            QVERIFY2(box->text() == texts[i], kBoxes[i]);
        }
        f.click(names::kStartExamButton);
        pages::AnswerAll(f, pages::KeyedOption);

        QElapsedTimer finish;
        finish.start();
        pages::Finish(f);
        const qint64 finishMs = finish.elapsed();
        if (huge)
            qInfo("FinishExam with %lld characters of surname: %lld ms", static_cast<long long>(text.size()), finishMs);

        QCOMPARE(f.pageOnShow(), exam::kResultsPage);
        QCOMPARE(f.visibleTabCount(), 1);
        QCOMPARE(f.resultText(names::kScore), QStringLiteral("60"));
        QCOMPARE(f.state.Surname, text.toStdString());
        for (std::size_t i = 0; i < kValues.size(); ++i) {
            const char* name = kValues[i];
            const auto* value = f.find<QLabel>(QString::fromLatin1(name));
            QVERIFY2(value->text() == texts[i], name);
            QCOMPARE(value->textFormat(), Qt::PlainText);
            QVERIFY2(value->height() <= value->fontMetrics().height() + 2, name);  // one line
            QVERIFY(!value->wordWrap());
        }

        // Painted, then the clock goes on: the window still works.
        QCoreApplication::processEvents();
        const QString before = f.find<QLabel>(names::kClock)->text();
        f.clock.advance(1000);
        QVERIFY(f.find<QLabel>(names::kClock)->text() != before);
        QCOMPARE(f.pageOnShow(), exam::kResultsPage);
    }

    // Typing into a box on a page that is not on show is impossible; typing on
    // the registration page never moves the exam on, whatever the keys.
    void keysInTheBoxes_neverMoveTheExam()
    {
        WindowFixture f;
        f.click(names::kOpenRegistrationButton);
        auto* box = f.find<QLineEdit>(names::kSurnameEntry);
        TypeInto(box, QStringLiteral("Иванов"));
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Tab, Qt::Key_Backtab})
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, key);
        QCOMPARE(f.pageOnShow(), exam::kRegistrationPage);
        QCOMPARE(box->text(), QStringLiteral("Иванов"));
    }
};

QTEST_MAIN(HostileEntryTest)
#include "hostile_entry_test.moc"
