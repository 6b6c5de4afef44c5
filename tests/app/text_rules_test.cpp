/*
 * Checks how a program path becomes a title and how a message gets its closing full stop. Each
 * rule has two slots: the one ending in _data fills a table of inputs and expected texts, and Qt
 * Test runs its partner once per row. The partner fetches the columns by name, so a column renamed
 * or retyped in one slot must be changed in the other too.
 */
#include "application_title.h"
#include "error_message.h"

#include <QTest>

class TextRulesTest : public QObject {
    Q_OBJECT

private slots:
    void applicationTitle_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("upper case with extension") << "QUIZ.EXE"
                                                   << "Quiz";
        QTest::newRow("folder dropped") << "/usr/bin/Informatics-Exam"
                                        << "Informatics-exam";
        // Everything from the first dot of the file name goes, not just the last extension: A.B.C
        // gives A, not A.B.
        QTest::newRow("cut at the first dot") << "/opt/A.B.C"
                                              << "A";
        QTest::newRow("dot in the folder only") << "/opt/v1.2/EXAM"
                                                << "Exam";
        QTest::newRow("first letter kept as it is") << "/usr/bin/informatics-exam"
                                                    << "informatics-exam";
        QTest::newRow("mixed case") << "/x/InFoRm.Exe"
                                    << "Inform";
        QTest::newRow("cyrillic") << QString::fromUtf8("/x/ЭКЗАМЕН.EXE") << QString::fromUtf8("Экзамен");
        // The emoji takes two UTF-16 units in a QString. The row fails if lower-casing splits that
        // pair, or if A is taken for the first letter and kept.
        QTest::newRow("emoji first") << QString::fromUtf8("/x/😀ABC") << QString::fromUtf8("😀abc");
        QTest::newRow("name starting with a dot") << "/x/.EXAM"
                                                  << "";
        QTest::newRow("folder only") << "/usr/bin/"
                                     << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void applicationTitle()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(app::ApplicationTitle(path), title);
    }

    void messageWithFullStop_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("latin letter") << "Access denied"
                                      << "Access denied.";
        QTest::newRow("digit") << "Error 5"
                               << "Error 5.";
        QTest::newRow("cyrillic letter") << QString::fromUtf8("Ошибка построения")
                                         << QString::fromUtf8("Ошибка построения.");
        QTest::newRow("full stop") << "Done."
                                   << "Done.";
        QTest::newRow("exclamation mark") << "Stop!"
                                          << "Stop!";
        QTest::newRow("closing parenthesis") << "Failed (code 5)"
                                             << "Failed (code 5)";
        QTest::newRow("blank") << "Failed "
                               << "Failed ";
        // The rows set a boundary between codes 46 and 47: blank (32), comma (44) and full stop
        // (46) get nothing added, while slash (47), the digit 5 (53) and colon (58) do.
        QTest::newRow("comma, code 44") << "a,"
                                        << "a,";
        QTest::newRow("slash, code 47") << "a/"
                                        << "a/.";
        QTest::newRow("colon") << "Cannot open:"
                               << "Cannot open:.";
        QTest::newRow("emoji") << QString::fromUtf8("Oops 😀") << QString::fromUtf8("Oops 😀.");
        // An empty message must not turn into a lone full stop.
        QTest::newRow("empty") << ""
                               << "";
    }
    void messageWithFullStop()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(app::MessageWithFullStop(message), shown);
    }
};

QTEST_APPLESS_MAIN(TextRulesTest)
#include "text_rules_test.moc"
