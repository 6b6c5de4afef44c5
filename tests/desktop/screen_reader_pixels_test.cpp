// What a sighted pupil sees and does is the same whether assistive technology
// listens or not: the window takes the same exam by keyboard twice, once with
// Qt's accessibility active (the recording bridge stands for the screen
// reader) and once inactive, and every page kind looks the same pixel for
// pixel, with the same control focused after each key.
#include <QAccessible>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <vector>

#include "layout/names.h"
#include "layout/spoken_text.h"
#include "recording_bridge.h"
#include "window_controls.h"
#include "window_fixture.h"

namespace {

struct Step {
    QString what;
    int page;
    QString focus;
    QImage image;           // only where a page kind is photographed
    QStringList announced;  // what a screen reader was told unasked
};

class Exam final : public pages::Pupil {
public:
    explicit Exam(bool accessibility)
    {
        QAccessible::setActive(accessibility);
        f_ = std::make_unique<WindowFixture>();
    }
    ~Exam() { QAccessible::setActive(true); }

    // Title to results by keyboard alone: Space on the title's button, the
    // registration typed, Enter on the start button, then on each question
    // Tab to the options, the arrows to the keyed one, Tab to the forward
    // button and Enter; question 30 is left to the time limit.
    std::vector<Step> take()
    {
        photograph("title");
        pages::TakeWholeExam(*this, {"Иванова", "Мария", "9Б"}, [this](int q) {
            if (q == 1 || q == 13 || q == 14 || q == 41 || q == exam::kQuestionCount)
                photograph(at(q) + "opened");
            return q == 30 ? pages::kLeftToTimeLimit : pages::KeyedOption(q);
        });
        photograph("results");
        return steps_;
    }

    // --- pages::Pupil

    int pageOnShow() const override { return f_->pageOnShow(); }

    // The registration page opens with the cursor in the surname box.
    void fillIn(const pages::Registration& registration) override
    {
        type(QString::fromStdString(registration.surname));
        photograph("registration");
        press(Qt::Key_Tab, "Tab to the given name");
        type(QString::fromStdString(registration.givenName));
        press(Qt::Key_Tab, "Tab to the class");
        type(QString::fromStdString(registration.schoolClass));
    }

    void choose(int q, int option) override
    {
        press(Qt::Key_Tab, at(q) + "Tab to the options");
        for (int j = 1; j < option; ++j)
            press(Qt::Key_Down, at(q) + "Down");
        if (option == 1)
            press(Qt::Key_Space, at(q) + "Space");
        f_->clock.advance(20000);
        if (q == 13 || q == 41 || q == exam::kQuestionCount)
            photograph(at(q) + "answered");
    }

    void make(pages::Move move) override
    {
        const int q = facts::QuestionOnPage(pageOnShow());
        switch (move) {
        case pages::Move::OpenRegistration:
            press(Qt::Key_Tab, "Tab on the title");
            press(Qt::Key_Space, "Space on the title's button");
            return;
        case pages::Move::StartExam:
            press(Qt::Key_Tab, "Tab to the start button");
            press(Qt::Key_Return, "Enter on the start button");
            return;
        case pages::Move::TimeLimit:
            f_->clock.advance(facts::kTimeLimitMs);
            record(at(q) + "time limit");
            return;
        default: break;
        }
        const QString control = ControlFor(move, pageOnShow());
        while (f_->window->focusWidget() && f_->window->focusWidget()->objectName() != control)
            press(Qt::Key_Tab, at(q) + "Tab to the forward button");
        press(Qt::Key_Return, at(q) + "Enter");
    }

private:
    static QString at(int q) { return QStringLiteral("question %1: ").arg(q); }

    // Into the focused box, as typed text arrives (QTest types Latin only).
    void type(const QString& text)
    {
        auto* box = qobject_cast<QLineEdit*>(f_->window->focusWidget());
        if (!box)
            qFatal("no entry box has the focus");
        box->insert(text);
    }

    void press(Qt::Key key, const QString& what)
    {
        QWidget* target = f_->window->focusWidget() ? f_->window->focusWidget() : f_->window.get();
        QTest::keyClick(target, key);
        record(what);
        if (steps_.size() > 2000)
            qFatal("the keyboard walk does not end");
    }

    void record(const QString& what, bool withImage = false)
    {
        QCoreApplication::processEvents();  // the queued announcement runs
        const QWidget* focused = f_->window->focusWidget();
        QStringList told;
        for (const RecordedEvent& event : TakeRecordedEvents())
            if (event.told)
                told << *event.told;
        steps_.push_back({what, f_->pageOnShow(), focused ? focused->objectName() : QStringLiteral("(none)"),
                          withImage ? f_->window->grab().toImage() : QImage(), told});
    }

    void photograph(const QString& what) { record(what, true); }

    std::unique_ptr<WindowFixture> f_;
    std::vector<Step> steps_;
};

}  // namespace

class ScreenReaderPixelsTest : public QObject {
    Q_OBJECT
private slots:
    void sameExam_withAndWithoutAccessibility()
    {
        const std::vector<Step> off = Exam(false).take();
        QVERIFY(!off.empty());
        const std::vector<Step> on = Exam(true).take();
        QCOMPARE(on.size(), off.size());
        int photographs = 0;
        QStringList announcedOn;
        for (std::size_t i = 0; i < on.size(); ++i) {
            const QString where = on[i].what;
            QCOMPARE(on[i].what, off[i].what);
            QVERIFY2(on[i].page == off[i].page, qPrintable(where));
            QVERIFY2(on[i].focus == off[i].focus, qPrintable(where + ": " + on[i].focus + " / " + off[i].focus));
            QVERIFY2(on[i].image == off[i].image, qPrintable(where + ": the pictures differ"));
            photographs += !on[i].image.isNull();
            QVERIFY2(off[i].announced.isEmpty(), qPrintable(where));
            announcedOn << on[i].announced;
        }
        QCOMPARE(photographs, 11);
        // Every question page, once and in order, and then the results were
        // announced in the run that had a listener.
        QCOMPARE(announcedOn.size(), exam::kQuestionCount + 1);
        for (int q = 1; q <= exam::kQuestionCount; ++q)
            QCOMPARE(announcedOn[q - 1], layout::SpokenQuestion(exam::GetQuestion(q)));
        QVERIFY(announcedOn.back().startsWith(QStringLiteral("Фамилия: Иванова.")));
        QCOMPARE(on.back().page, exam::kResultsPage);
    }
};

QTEST_MAIN(ScreenReaderPixelsTest)
#include "screen_reader_pixels_test.moc"
