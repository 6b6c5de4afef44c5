#pragma once

#include <QString>

#include "question_bank.h"

namespace layout {

// What assistive technology says for what the sighted pupil reads off a
// question page, where the screen shows more than the plain text: a number's
// base as a small subscript, an option's second line on a label of its own.

// The option's whole wording: "1. 144 (основание 16)".
QString SpokenOption(const exam::AnswerOption& option);

// The question the options answer: "Вопрос 13: Двоичное число 10001 (основание 2) …".
QString SpokenQuestion(const exam::Question& question);

// What the question's bar shows, as the time left: "Время на ответ: осталось 35 %".
QString SpokenTimeLeft(int percentLeft);

}  // namespace layout
