// What a driver outside the program needs to take the real program through
// an exam with the mouse and the keyboard, made by the program's own window
// in the same environment (platform, fonts, scale) as the real one:
//   window_references PLAN.json OUTPUT_DIR
// PLAN.json: {"exams": [{"name", "surname", "givenName", "schoolClass",
//              "choices": [option of question 1, ...], "keyboard", "timeLimitQuestion"}],
//             "clockTimes": ["yyyy-MM-ddTHH:mm:ss", ...]}
// Writes OUTPUT_DIR/window.json (the controls, see control_listing.h) and
// OUTPUT_DIR/references.json: {"regions": {name: {"file", "rect"}}, "exams":
// {name: {"steps": [...], "mark", "score"}}}, with each region's picture,
// and the clock and date line as they read at each of clockTimes.
// Files, not standard output: a Windows program run under Wine has none.
#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QRadioButton>

#include <cstdio>

#include "component_names.h"
#include "control_listing.h"
#include "exam_plan.h"
#include "exam_recorder.h"
#include "layout/names.h"

namespace names = facts::names;

namespace {

QJsonObject ReadJson(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("Cannot read %s", qPrintable(path));
    return QJsonDocument::fromJson(file.readAll()).object();
}

void WriteJson(const QDir& dir, const QString& name, const QJsonObject& json)
{
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(json).toJson()) < 0 || !file.flush())
        qFatal("Cannot write %s", qPrintable(file.fileName()));
}

QRect Union(const ExamRecorder& r, std::initializer_list<QString> controls)
{
    QRect all;
    for (const QString& control : controls)
        all |= r.rectOf(control);
    return all;
}

void Register(ExamRecorder& r, const ExamPlan& plan)
{
    const QString boxes[] = {names::kSurnameEntry, names::kGivenNameEntry, names::kSchoolClassEntry};
    const QString texts[] = {plan.surname, plan.givenName, plan.schoolClass};
    for (int i = 0; i < 3; ++i) {
        if (!plan.keyboard)
            r.click(boxes[i]);
        else if (i > 0)
            r.press(Qt::Key_Tab);
        r.type(texts[i]);
    }
    r.expect(plan.name + QStringLiteral("-entries"), Union(r, {boxes[0], boxes[1], boxes[2]}));
}

// Tab reaches the first option of the page; the arrow keys choose from there.
void ChooseByKeyboard(ExamRecorder& r, int q, int choice)
{
    r.press(Qt::Key_Tab);
    int focused = 0;
    while (focused < choice + 5 && r.focusName() != layout::RadioName(q, focused))
        ++focused;
    if (focused == choice)
        r.press(Qt::Key_Space);
    for (; focused < choice; ++focused)
        r.press(Qt::Key_Down);
    for (; focused > choice; --focused)
        r.press(Qt::Key_Up);
}

// Every key that presses a focused button, in turn.
void PressForward(ExamRecorder& r, int q)
{
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier}, {Qt::Key_Space, Qt::NoModifier}};
    const auto& [key, modifiers] = keys[q % std::size(keys)];
    r.press(key, modifiers);
}

QJsonObject TakeExam(const QDir& dir, QJsonObject& regions, const ExamPlan& plan)
{
    WindowFixture f;
    // Typed text and keys go to the focused control, as on the real window.
    f.window->activateWindow();
    if (!QTest::qWaitForWindowActive(f.window.get()))
        qFatal("The window does not become active");
    ExamRecorder r(f, dir, regions);
    const QRect pageArea = r.rectOf(names::kPageControl);
    r.expect(QStringLiteral("title"), pageArea);
    if (plan.keyboard) {
        r.tabTo(names::kOpenRegistrationButton);
        r.press(Qt::Key_Space);
        r.expect(QStringLiteral("registration"), pageArea);
    } else {
        // Where the start button will stand: the second click must not reach it.
        r.doubleClick(names::kTitlePicture, names::kStartExamButton);
        r.expect(QStringLiteral("registration"), pageArea, {{"holdMs", 1000}});
    }
    Register(r, plan);
    if (plan.keyboard) {
        r.tabTo(names::kStartExamButton);
        r.press(Qt::Key_Return);
    } else {
        r.click(names::kStartExamButton);
    }
    for (int q = 1; q <= facts::kQuestionCount; ++q) {
        // A page the time limit opened takes a click only once a pupil can
        // have seen it: see docs/rules.md, "A click as the time runs out".
        const bool timedOut = plan.timeLimitQuestion != 0 && q == plan.timeLimitQuestion + 1;
        r.expect(QStringLiteral("question%1").arg(q), Union(r, {layout::NumberLabelName(q), layout::StemLabelName(q)}),
                 timedOut ? QJsonObject{{"holdMs", 2 * facts::kTimeOutLockoutMs}} : QJsonObject{});
        const int choice = plan.choices.at(static_cast<std::size_t>(q - 1));
        if (plan.keyboard)
            ChooseByKeyboard(r, q, choice);
        else
            r.click(layout::RadioName(q, choice));
        if (!f.find<QRadioButton>(layout::RadioName(q, choice))->isChecked())
            qFatal("Option %d of question %d is not chosen", choice, q);
        if (q == plan.timeLimitQuestion) {
            r.timeLimit();
        } else if (plan.keyboard) {
            r.tabTo(layout::ForwardButtonName(q));
            PressForward(r, q);
        } else {
            r.click(layout::ForwardButtonName(q));
        }
    }
    r.expect(plan.name + QStringLiteral("-results"), pageArea);
    return {{"steps", r.steps()}, {"mark", f.resultText(names::kMark)}, {"score", f.resultText(names::kScore)}};
}

// The footer as it reads at each time, in rising order: the clock is written
// on the clock timer's tick, the date line when the window is made.
void WriteFooters(const QDir& dir, QJsonObject& regions, const QJsonArray& times)
{
    std::unique_ptr<WindowFixture> f;
    for (const QJsonValue value : times) {
        const QDateTime time = QDateTime::fromString(value.toString(), Qt::ISODate);
        if (!f || f->clock.now().date() != time.date())
            f = std::make_unique<WindowFixture>(time.addMSecs(-facts::kClockIntervalMs));
        f->clock.advance(f->clock.now().msecsTo(time));
        ExamRecorder r(*f, dir, regions);
        r.expect(QStringLiteral("clock-") + time.toString(QStringLiteral("HHmmss")), r.rectOf(names::kClock));
        r.expect(QStringLiteral("date-") + time.toString(QStringLiteral("yyyyMMdd")), r.rectOf(names::kDateLine));
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("usage: window_references PLAN.json OUTPUT_DIR\n", stderr);
        return 2;
    }
    const QJsonObject plan = ReadJson(QString::fromLocal8Bit(argv[1]));
    const QDir dir(QString::fromLocal8Bit(argv[2]));
    {
        const WindowFixture f;
        WriteJson(dir, QStringLiteral("window.json"), ControlListing(*f.window));
    }
    QJsonObject regions;
    QJsonObject exams;
    for (const QJsonValue exam : plan["exams"].toArray()) {
        const ExamPlan examPlan = ExamPlan::fromJson(exam.toObject());
        exams.insert(examPlan.name, TakeExam(dir, regions, examPlan));
    }
    WriteFooters(dir, regions, plan["clockTimes"].toArray());
    WriteJson(dir, QStringLiteral("references.json"), {{"regions", regions}, {"exams", exams}});
    return 0;
}
