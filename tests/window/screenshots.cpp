// Writes a picture of each kind of page of the real window, for the README
// and for laying beside the layout tables, and of any further questions named
// (to look at a page whose texts changed): window_screenshots OUTPUT_DIR [QUESTION...]
#include <QApplication>
#include <QDir>
#include <QLineEdit>

#include <set>

#include "component_names.h"
#include "exam_facts.h"
#include "window_fixture.h"

namespace names = facts::names;

namespace {

void Save(const WindowFixture& f, const QDir& dir, const QString& name)
{
    f.window->grab().save(dir.filePath(name + QStringLiteral(".png")));
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    std::set<int> pages = {1, 13, 14, 15, 16, 41, 52, 60};
    for (int i = 2; i < argc; ++i)
        pages.insert(QString::fromLocal8Bit(argv[i]).toInt());
    WindowFixture f;
    f.clock.advance(1000);
    Save(f, dir, QStringLiteral("title"));
    f.click(names::kOpenRegistrationButton);
    f.find<QLineEdit>(names::kSurnameEntry)->setText(QStringLiteral("Иванова"));
    Save(f, dir, QStringLiteral("registration"));
    f.find<QLineEdit>(names::kGivenNameEntry)->setText(QStringLiteral("Мария"));
    f.find<QLineEdit>(names::kSchoolClassEntry)->setText(QStringLiteral("9А"));
    f.click(names::kStartExamButton);
    for (int q = 1; q <= exam::kQuestionCount; ++q) {
        f.clickOption(q, exam::GetQuestion(q).KeyedOption);
        f.clock.advance(q == 13 || q == 41 || q == 52 ? 20000 : 0);
        if (pages.count(q))
            Save(f, dir, QStringLiteral("question%1").arg(q));
        f.clickForward(q);
    }
    Save(f, dir, QStringLiteral("results"));
    return 0;
}
