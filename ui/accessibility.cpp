#include "accessibility.h"

#include <QAbstractButton>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>

#include <string_view>
#include <utility>

#include "accessible_interfaces.h"
#include "layout/names.h"
#include "question_bank.h"
#include "widgets/block_progress_bar.h"

namespace accessibility {

namespace {

const QString kProgressName = QStringLiteral("Время на ответ");
const QString kClockName = QStringLiteral("Часы");
const QString kClockLabel = QStringLiteral("Label1");

// Each entry box and the label that stands before it on the registration page.
constexpr std::pair<const char*, const char*> kEntryCaptions[] = {
    {"Edit1", "Label3"},
    {"Edit2", "Label4"},
    {"Edit3", "Label5"},
};

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The screen shows the base as a small subscript; spoken, "144" in base 16
// and "144" in base 10 must differ.
QString Base(std::string_view base) { return QStringLiteral(" (основание %1)").arg(Text(base)); }

QString OptionName(const exam::AnswerOption& option)
{
    QString name = Text(option.Caption);
    if (!option.Subscript.empty())
        name += Base(option.Subscript);
    if (!option.SecondLine.empty())
        name += u' ' + Text(option.SecondLine);
    return name;
}

QString StemLineText(const exam::StemLine& line)
{
    QString text = Text(line.Text);
    if (line.Subscript.empty())
        return text;
    const QString after = Text(line.SubscriptAfter);
    if (const qsizetype at = text.indexOf(after); at >= 0)
        text.insert(at + after.size(), Base(line.Subscript));
    return text;
}

QString QuestionDescription(const exam::Question& question)
{
    QStringList lines;
    for (const exam::StemLine& line : question.StemLines)
        lines << StemLineText(line);
    return QStringLiteral("Вопрос %1: %2").arg(question.Number).arg(lines.join(u' ').simplified());
}

template <class T>
T* Child(const QWidget& window, const QString& name)
{
    return window.findChild<T*>(name);
}

void DescribeOptions(const QWidget& window)
{
    // One walk over the window's children instead of one per option.
    QHash<QString, QAbstractButton*> radios;
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        radios.insert(button->objectName(), button);
    for (int q = 1; q <= exam::QuestionCount(); ++q) {
        const exam::Question& question = exam::GetQuestion(q);
        const QString description = QuestionDescription(question);
        for (int option = 1; option <= static_cast<int>(question.Options.size()); ++option) {
            if (QAbstractButton* radio = radios.value(layout::RadioName(q, option))) {
                radio->setAccessibleName(OptionName(question.Options[option - 1]));
                radio->setAccessibleDescription(description);
            }
        }
    }
}

void NameEntries(const QWidget& window)
{
    for (const auto& [edit, label] : kEntryCaptions) {
        auto* box = Child<QLineEdit>(window, QString::fromLatin1(edit));
        const auto* caption = Child<QLabel>(window, QString::fromLatin1(label));
        if (box && caption)
            box->setAccessibleName(caption->text());
    }
}

// A label with an accessible name of its own does not report new texts, so
// the clock is silent from its first tick on.
void QuietTimers(const QWidget& window)
{
    for (BlockProgressBar* bar : window.findChildren<BlockProgressBar*>())
        bar->setAccessibleName(kProgressName);
    if (auto* clock = Child<QLabel>(window, kClockLabel))
        clock->setAccessibleName(kClockName);
}

}  // namespace

void DescribeWindow(QWidget& window)
{
    InstallInterfaces();
    DescribeOptions(window);
    NameEntries(window);
    QuietTimers(window);
}

}  // namespace accessibility
