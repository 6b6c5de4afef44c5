// Qt's own texts in the window are Russian whatever the system's locale: the
// edit boxes' context menu and every name told to screen readers.
#include "component_names.h"
#include "exam_application.h"
#include "exam_facts.h"
#include "exam_state.h"
#include "manual_clock.h"
#include "toolkit_translation.h"
#include "zentu.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QTranslator>

#include <functional>
#include <memory>

namespace names = facts::names;

namespace {

const QDateTime kStart(QDate(2025, 3, 5), QTime(9, 5, 7));

bool LatinOnly(const QString& text)
{
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    static const QRegularExpression cyrillic(QStringLiteral("[А-Яа-яЁё]"));
    return text.contains(latin) && !text.contains(cyrillic);
}

// The texts of the edit box's context menu, as the pupil opens it with the
// right mouse button, without accelerator marks and shortcuts.
QStringList ContextMenuTexts(QLineEdit& box)
{
    const QPoint inside(5, 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, inside, box.mapToGlobal(inside));
    QCoreApplication::sendEvent(&box, &event);
    QStringList texts;
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator())
                texts.append(action->text().section(u'\t', 0, 0).remove(u'&'));
        }
        menu->close();
    }
    return texts;
}

QString VisibleText(const QWidget* widget)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    return {};
}

// Every accessible object under the interface, itself included.
void Walk(QAccessibleInterface* iface, const std::function<void(QAccessibleInterface*)>& visit, int depth = 0)
{
    if (!iface || depth > 64)
        return;
    visit(iface);
    for (int i = 0; i < iface->childCount(); ++i)
        Walk(iface->child(i), visit, depth + 1);
}

struct Window {
    Window() : clock(kStart), window(std::make_unique<TZentu>(state, clock))
    {
        window->FormCreate();
        window->show();
    }
    exam::ExamState state;
    ManualClock clock;
    std::unique_ptr<TZentu> window;
};

}  // namespace

class ToolkitTextsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(app::InstallToolkitTranslation(*qApp, app::ToolkitTranslationsDirectory()),
                 "qtbase_ru.qm not found (package qt6-translations-l10n)");
    }

    void editBoxContextMenu_isRussian_data()
    {
        QTest::addColumn<QString>("box");
        for (const char* name : {names::kSurnameEntry, names::kGivenNameEntry, names::kSchoolClassEntry})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void editBoxContextMenu_isRussian()
    {
        QFETCH(QString, box);
        Window w;
        auto* edit = w.window->findChild<QLineEdit*>(box);
        QVERIFY(edit);
        const QStringList texts = ContextMenuTexts(*edit);
        QVERIFY2(!texts.isEmpty(), "no context menu opened");
        for (const char* expected :
             {"Отменить действие", "Вырезать", "Копировать", "Вставить", "Удалить", "Выделить всё"})
            QVERIFY2(texts.contains(QString::fromUtf8(expected)), qPrintable(texts.join(" | ")));
        for (const QString& text : texts)
            QVERIFY2(!LatinOnly(text), qPrintable(text));
    }

    // Every widget of the window, on every page, and what Qt adds itself (the
    // tab strip's scroll buttons): no name a screen reader reads is Latin
    // only, except a text the pupil sees as it is (a file name in an option).
    void accessibleNames_noneLatinOnly()
    {
        Window w;
        QStringList latin;
        int named = 0;
        QList<QWidget*> widgets = w.window->findChildren<QWidget*>();
        widgets.prepend(w.window.get());
        for (QWidget* widget : widgets) {
            Walk(QAccessible::queryAccessibleInterface(widget), [&](QAccessibleInterface* iface) {
                const QString name = iface->text(QAccessible::Name);
                named += !name.isEmpty();
                const QWidget* owner = qobject_cast<const QWidget*>(iface->object());
                if (LatinOnly(name) && !(owner && name == VisibleText(owner)))
                    latin.append(name + " (" + (owner ? owner->objectName() : QString()) + ")");
            });
        }
        latin.removeDuplicates();
        QVERIFY2(latin.isEmpty(), qPrintable(latin.join(", ")));
        QVERIFY(named > 300);  // the walk reached the pages' controls
    }

    // The translation changes no format of ours: the date and the clock read
    // as before on this English system.
    void dateAndClock_keepTheirOwnFormat()
    {
        Window w;
        w.clock.advance(1000);
        QCOMPARE(w.window->findChild<QLabel*>(QString(names::kDateLine))->text(),
                 QString::fromUtf8("Сегодня  05.03.2025\r\nсреда"));
        QCOMPARE(w.window->findChild<QLabel*>(QString(names::kClock))->text(), QStringLiteral("09:05:08"));
    }

    // Without the translation file the program says nothing and loads nothing...
    void missingTranslation_saysNothing()
    {
        delete qApp->findChild<QTranslator*>();  // takes it out of the application
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        QVERIFY(!app::InstallToolkitTranslation(*qApp, QStringLiteral("/nonexistent")));
        QVERIFY(!qApp->findChild<QTranslator*>());
    }

    // ...and the toolkit keeps its English texts.
    void missingTranslation_englishTexts()
    {
        QVERIFY(!qApp->findChild<QTranslator*>());
        Window w;
        QVERIFY(ContextMenuTexts(*w.window->findChild<QLineEdit*>(QString(names::kSurnameEntry))).contains("Copy"));
    }
};

int main(int argc, char** argv)
{
    app::ExamApplication application(argc, argv);
    ToolkitTextsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "toolkit_texts_test.moc"
