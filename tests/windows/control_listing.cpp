/*
 * Describes a built window as JSON, so that a program outside it can find and click its controls.
 * The listing walks the widget tree for names, pages and rectangles, and adds the controls' roles
 * and each question's controls from the name tables and the question bank. Rectangles are first
 * taken relative to the window, then widened to whole screen pixels.
 */
#include "control_listing.h"

#include <cmath>

#include "component_names.h"
#include "exam_facts.h"
#include "layout/names.h"
#include "page_container.h"
#include "question_bank.h"
#include "zentu.h"

namespace names = facts::names;

namespace {

// Pages count from 1, so 0 is free to mean a control that stands on none of them.
int PageOf(const TZentu& window, const QWidget& control)
{
    for (int p = 1; p <= facts::kPageCount; ++p) {
        if (window.pages().page(p)->isAncestorOf(&control))
            return p;
    }
    return 0;
}

QJsonObject FixedNames()
{
    return {{"titlePicture", names::kTitlePicture},
            {"openRegistration", names::kOpenRegistrationButton},
            {"surnameEntry", names::kSurnameEntry},
            {"givenNameEntry", names::kGivenNameEntry},
            {"schoolClassEntry", names::kSchoolClassEntry},
            {"startExam", names::kStartExamButton},
            {"pageControl", names::kPageControl},
            {"clock", names::kClock},
            {"dateLine", names::kDateLine}};
}

QJsonArray Questions()
{
    QJsonArray questions;
    for (int q = 1; q <= facts::kQuestionCount; ++q) {
        QJsonArray options;
        // Option numbers start at 1, and the question bank decides how many there are.
        for (int j = 1; j <= static_cast<int>(exam::GetQuestion(q).Options.size()); ++j)
            options.append(layout::RadioName(q, j));
        // Question 1 has no back button; its entry stays in the object as an empty string, so
        // every question has the same keys.
        questions.append(QJsonObject{{"number", q},
                                     {"page", facts::QuestionPage(q)},
                                     {"options", options},
                                     {"forward", layout::ForwardButtonName(q)},
                                     {"back", q > 1 ? layout::BackButtonName(q) : QString()}});
    }
    return questions;
}

}  // namespace

QJsonArray RectJson(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

QRect DeviceRect(const QRect& logical, qreal ratio)
{
    const auto low = [ratio](int v) { return static_cast<int>(std::floor(v * ratio)); };
    const auto high = [ratio](int v) { return static_cast<int>(std::ceil(v * ratio)); };
    // QRect takes its bottom right corner as inclusive, hence the - 1. At ratio 1.5, x 3 and width
    // 5 span 4.5 to 12, which gives pixels 4 to 11, a width of 8.
    return QRect(QPoint(low(logical.left()), low(logical.top())),
                 QPoint(high(logical.left() + logical.width()) - 1, high(logical.top() + logical.height()) - 1));
}

QRect RectInWindow(const QWidget& window, const QWidget& control)
{
    // mapTo() needs the window to be an ancestor of the control, at whatever depth.
    return QRect(control.mapTo(&window, QPoint(0, 0)), control.size());
}

QJsonObject ControlListing(const TZentu& window)
{
    const qreal ratio = window.devicePixelRatioF();
    QJsonObject controls;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        // Names are the keys of the listing, so a widget without one cannot be entered; of two
        // with the same name, the later replaces the earlier.
        if (control->objectName().isEmpty())
            continue;
        const QRect rect = RectInWindow(window, *control);
        controls.insert(control->objectName(), QJsonObject{{"page", PageOf(window, *control)},
                                                           {"rect", RectJson(rect)},
                                                           {"deviceRect", RectJson(DeviceRect(rect, ratio))}});
    }
    return {{"caption", window.windowTitle()},
            {"devicePixelRatio", ratio},
            {"clientSize", RectJson(DeviceRect(window.rect(), ratio))},
            {"names", FixedNames()},
            {"questions", Questions()},
            {"controls", controls}};
}
