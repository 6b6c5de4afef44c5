/*
 * Builds the spoken sentences from bank text, putting each subscript base into words where the
 * screen draws it small. An option takes its base right after the caption; a stem line takes it
 * inside the sentence, behind the text that SubscriptAfter names.
 */
#include "spoken_text.h"

#include <QStringList>

#include <string_view>

#include "bank_text.h"

namespace layout {

namespace {

// Spoken, "144" in base 16 and "144" in base 10 must differ.
QString Base(std::string_view base) { return QStringLiteral(" (основание %1)").arg(Text(base)); }

QString SpokenStemLine(const exam::StemLine& line)
{
    QString text = Text(line.Text);
    if (line.Subscript.empty())
        return text;
    // The first match counts; when the line does not contain that text, the base goes unspoken.
    const QString after = Text(line.SubscriptAfter);
    if (const qsizetype at = text.indexOf(after); at >= 0)
        text.insert(at + after.size(), Base(line.Subscript));
    return text;
}

}  // namespace

QString SpokenOption(const exam::AnswerOption& option)
{
    QString name = Text(option.Caption);
    if (!option.Subscript.empty())
        name += Base(option.Subscript);
    if (!option.SecondLine.empty())
        name += u' ' + Text(option.SecondLine);
    return name;
}

QString SpokenQuestion(const exam::Question& question)
{
    QStringList lines;
    for (const exam::StemLine& line : question.StemLines)
        lines << SpokenStemLine(line);
    // The stem goes in last, so a percent sign followed by a digit in it is not taken for a
    // placeholder.
    return QStringLiteral("Вопрос %1: %2").arg(question.Number).arg(lines.join(u' ').simplified());
}

QString SpokenTimeLeft(int percentLeft) { return QStringLiteral("Время на ответ: осталось %1 %").arg(percentLeft); }

}  // namespace layout
