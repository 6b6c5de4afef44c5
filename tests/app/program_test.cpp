#include "app/program.h"
#include "app/silent_abort.h"
#include "box_recorder.h"

#include <QTest>
#include <QTimer>

#include <stdexcept>

namespace {

const QString kCaption = QStringLiteral("app_program_test");

app::ExamApplication& Application()
{
    return *static_cast<app::ExamApplication*>(QCoreApplication::instance());
}

// Creates the window and remembers it.
struct WindowProbe {
    std::unique_ptr<QWidget> create()
    {
        auto window = std::make_unique<QWidget>();
        created = window.get();
        return window;
    }
    QWidget* created = nullptr;
};

}  // namespace

class ProgramTest : public QObject {
    Q_OBJECT

private slots:
    void normalRun_formCreateBeforeShow_windowShown_closingEndsWithZero()
    {
        BoxRecorder recorder;
        WindowProbe probe;
        bool visibleInFormCreate = true;
        bool visibleInLoop = false;
        QTimer::singleShot(0, [&] {
            visibleInLoop = probe.created->isVisible();
            probe.created->close();
        });

        const int code = app::RunProgram(
            Application(), [&] { return probe.create(); },
            [&](QWidget& window) {
                QCOMPARE(&window, probe.created);
                visibleInFormCreate = window.isVisible();
            });

        QCOMPARE(code, 0);
        QVERIFY(!visibleInFormCreate);
        QVERIFY(visibleInLoop);
        QVERIFY(recorder.boxes.isEmpty());
    }

    void loopEndsWithOtherCode_stillZero()
    {
        WindowProbe probe;
        QTimer::singleShot(0, [] { QCoreApplication::exit(3); });
        const int code = app::RunProgram(Application(),
                                          [&] { return probe.create(); }, [](QWidget&) {});
        QCOMPARE(code, 0);
    }

    void windowBuildingThrows_boxShownAndNoWindowEverShown()
    {
        BoxRecorder recorder;
        bool formCreateRan = false;
        QWidget* built = nullptr;
        const int code = app::RunProgram(
            Application(),
            [&]() -> std::unique_ptr<QWidget> {
                auto window = std::make_unique<QWidget>();
                built = window.get();
                connect(window.get(), &QObject::destroyed, [&] { built = nullptr; });
                throw std::runtime_error("Ошибка построения");
            },
            [&](QWidget&) { formCreateRan = true; });

        QCOMPARE(code, 0);
        QVERIFY(!formCreateRan);
        QVERIFY(!built);
        QCOMPARE(recorder.boxes.size(), 1);
        QCOMPARE(recorder.boxes[0].caption, kCaption);
        QCOMPARE(recorder.boxes[0].text, QString::fromUtf8("Ошибка построения."));
        QCOMPARE(recorder.boxes[0].icon, QMessageBox::Critical);
    }

    void windowBuildingThrowsUnknownObject_boxWithEmptyText()
    {
        BoxRecorder recorder;
        const int code = app::RunProgram(
            Application(),
            []() -> std::unique_ptr<QWidget> { throw 7; }, [](QWidget&) {});

        QCOMPARE(code, 0);
        QCOMPARE(recorder.boxes.size(), 1);
        QCOMPARE(recorder.boxes[0].caption, kCaption);
        QCOMPARE(recorder.boxes[0].text, QString());
        QCOMPARE(recorder.boxes[0].icon, QMessageBox::Critical);
    }

    void formCreateThrows_boxShownAtOnceAndWindowOpensAllTheSame()
    {
        WindowProbe probe;
        QStringList texts;
        bool visibleAtBox = true;
        app::ErrorDisplay::setPresenter([&](const app::ErrorBox& box) {
            texts.append(box.text);
            visibleAtBox = probe.created->isVisible();
        });
        bool visibleInLoop = false;
        QTimer::singleShot(0, [&] {
            visibleInLoop = probe.created->isVisible();
            probe.created->close();
        });

        const auto failingFormCreate = [](QWidget&) { throw std::runtime_error("Timer failed"); };
        const int code =
            app::RunProgram(Application(), [&] { return probe.create(); }, failingFormCreate);
        app::ErrorDisplay::resetPresenter();

        QCOMPARE(code, 0);
        QCOMPARE(texts, QStringList({"Timer failed."}));
        QVERIFY(!visibleAtBox);
        QVERIFY(visibleInLoop);
    }

    void formCreateAborts_noBoxAndWindowOpens()
    {
        BoxRecorder recorder;
        WindowProbe probe;
        bool visibleInLoop = false;
        QTimer::singleShot(0, [&] {
            visibleInLoop = probe.created->isVisible();
            probe.created->close();
        });

        app::RunProgram(Application(), [&] { return probe.create(); },
                        [](QWidget&) { throw app::SilentAbort(); });

        QVERIFY(recorder.boxes.isEmpty());
        QVERIFY(visibleInLoop);
    }
};

int main(int argc, char** argv)
{
    app::ExamApplication application(argc, argv);
    ProgramTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "program_test.moc"
