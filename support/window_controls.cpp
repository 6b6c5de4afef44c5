/*
 * Maps a pupil's move to the object name of the control that carries it out, and types a
 * registration into the window's line edits. Anything without a matching control ends in
 * std::logic_error, so a fixture stops at once instead of going on with the wrong state.
 */
#include "window_controls.h"

#include <QLineEdit>

#include <stdexcept>

#include "component_names.h"
#include "exam_facts.h"
#include "layout/names.h"

namespace names = facts::names;

QString ControlFor(pages::Move move, int page)
{
    const int q = facts::QuestionOnPage(page);
    switch (move) {
    case pages::Move::OpenRegistration: return QString(names::kOpenRegistrationButton);
    case pages::Move::StartExam: return QString(names::kStartExamButton);
    // Moving on and finishing click the same button; only the question number tells the names
    // apart.
    case pages::Move::Forward:
    case pages::Move::Finish: return layout::ForwardButtonName(q);
    case pages::Move::Back: return layout::BackButtonName(q);
    case pages::Move::TimeLimit: break;
    }
    throw std::logic_error("the time limit is no control");
}

void FillIn(const QWidget& window, const pages::Registration& registration)
{
    for (const auto& [name, text] : {std::pair(names::kSurnameEntry, &registration.surname),
                                     std::pair(names::kGivenNameEntry, &registration.givenName),
                                     std::pair(names::kSchoolClassEntry, &registration.schoolClass)}) {
        // Searches the whole widget tree and yields null also when the name belongs to a widget
        // that is not a QLineEdit.
        auto* box = window.findChild<QLineEdit*>(QString(name));
        if (!box)
            throw std::logic_error(std::string("no entry box ") + name);
        box->setText(QString::fromStdString(*text));
    }
}
