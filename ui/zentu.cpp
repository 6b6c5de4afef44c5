#include "zentu.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <stdexcept>

#include "accessible_interfaces.h"
#include "announcer.h"
#include "block_progress_bar.h"
#include "footer_text.h"
#include "layout/fixed_names.h"
#include "layout/fixed_pages.h"
#include "layout/names.h"
#include "layout/spoken_text.h"
#include "layout/window_pages.h"
#include "option_radio.h"
#include "page_container.h"
#include "picture_box.h"
#include "pictures.h"
#include "press_guard.h"
#include "rule_timer.h"
#include "spoken_status_bar.h"
#include "text_label.h"
#include "timer_factory.h"

// The engine fills the bars up to the position where they show full.
static_assert(BlockProgressBar::maximum() == exam::kFullBarPosition);

using layout::Role;

namespace {

// Intended: see docs/rules.md, "Window placement" (two pixels wider than the client area).
constexpr QRect kPageControlGeometry{0, 0, 1282, 666};
constexpr QSize kClientSize{1280, 730};
constexpr int kQuestion60Page = exam::QuestionPage(exam::kQuestionCount);
// In an empty corner of the footer: only screen readers look for it.
constexpr QRect kStatusBarGeometry{4, 670, 16, 16};

// The control a row's role is bound to, of the type that role needs: a row
// whose kind disagrees with its role is a fault of the tables, found here.
template <class T>
T* Bound(const layout::Row& row, QWidget* widget)
{
    auto* bound = qobject_cast<T*>(widget);
    if (!bound) {
        throw std::logic_error(row.name.toStdString() + " is a " + widget->metaObject()->className() + ", not the " +
                               T::staticMetaObject.className() + " its role needs");
    }
    return bound;
}

}  // namespace

TZentu::TZentu(exam::ExamState& state, TimerFactory& timers, QWidget* parent)
    : QWidget(parent), exam_(state, *this), timers_(timers)
{
    // First of all: naming the window and building its controls makes Qt
    // create accessible interfaces (Qt 6.8 already for the window's title)
    // and keep them, and the window's must come from ours.
    accessibility::InstallInterfaces();
    setObjectName(QLatin1String(layout::names::kWindow));
    setWindowTitle(QStringLiteral(EXAM_TITLE));
    setFont(WindowFont());
    resize(kClientSize);
    // Intended: see docs/rules.md, "Window placement".
    move(-4, -4);

    buildFooter();
    buildPages();
    pressGuard_ = new PressGuard(*pageControl_, *this, timers_);
    buildTimers();
    buildScreenReaderAids();
    setWindowIcon(pictures::MainIcon());
}

TZentu::~TZentu() = default;

void TZentu::buildFooter() { buildRows(this, layout::FooterRows(), 0); }

void TZentu::buildRows(QWidget* parent, const layout::Rows& rows, int question)
{
    const std::vector<QWidget*> widgets = builder_.build(parent, rows);
    for (std::size_t i = 0; i < rows.size(); ++i)
        bind(rows[i], widgets[i], question);
}

void TZentu::buildPages()
{
    pageControl_ = new PageContainer(this);
    pageControl_->setObjectName(QLatin1String(layout::names::kPageControl));
    pageControl_->setFont(builder_.fonts().font(layout::FontRole::Page));
    pageControl_->setGeometry(kPageControlGeometry);

    for (const layout::Page& description : layout::WindowPages()) {
        auto* page = new QWidget;
        page->setObjectName(layout::TabSheetName(pageControl_->addPage(page, description.caption)));
        page->setFont(pageControl_->font());
        buildRows(page, description.rows, description.question);
    }
    // Intended: see docs/rules.md, "Start-up with question 60 on show".
    pageControl_->setInitialPageOnShow(kQuestion60Page);
}

void TZentu::buildTimers()
{
    timer1_ = timers_.createTimer(this, exam::kClockIntervalMs, true);
    timer2_ = timers_.createTimer(this, exam::kTimeLimitMs, false);
    timer4_ = timers_.createTimer(this, exam::kProgressIntervalMs, false);
    timer1_->setObjectName(QLatin1String(layout::names::kClockTimer));
    timer2_->setObjectName(QLatin1String(layout::names::kTimeLimitTimer));
    timer4_->setObjectName(QLatin1String(layout::names::kProgressTimer));
    connect(timer1_, &RuleTimer::expired, this, &TZentu::Timer1Timer);
    connect(timer2_, &RuleTimer::expired, this, &TZentu::Timer2Timer);
    connect(timer4_, &RuleTimer::expired, this, [this] { exam_.progressTimerExpired(); });
}

void TZentu::buildScreenReaderAids()
{
    announcer_ = new Announcer(this);
    announcer_->setObjectName(QLatin1String(layout::names::kAnnouncer));
    statusBar_ = new SpokenStatusBar([this] { return timeLeftText(); }, this);
    statusBar_->setObjectName(QLatin1String(layout::names::kStatusBar));
    statusBar_->setGeometry(kStatusBarGeometry);
}

void TZentu::bind(const layout::Row& row, QWidget* widget, int question)
{
    const auto onClick = [this, &row, widget](auto operation) {
        connect(Bound<QPushButton>(row, widget), &QPushButton::clicked, this, operation);
    };
    switch (row.role) {
    case Role::TitlePicture:
        connect(Bound<PictureBox>(row, widget), &PictureBox::clicked, this, [this] { exam_.OpenRegistration(); });
        break;
    case Role::StartRegistration: onClick([this] { exam_.OpenRegistration(); }); break;
    case Role::StartExam: onClick([this] { exam_.StartExam(); }); break;
    case Role::Forward:
        forward_[question] = Bound<QPushButton>(row, widget);
        onClick([this, question] { exam_.GoForward(question); });
        break;
    case Role::Finish:
        forward_[question] = Bound<QPushButton>(row, widget);
        onClick([this] { exam_.FinishExam(); });
        break;
    case Role::Back: onClick([this, question] { exam_.GoBack(question); }); break;
    case Role::Option: {
        auto* radio = Bound<OptionRadio>(row, widget);
        options_[question][row.option] = radio;
        connect(radio, &OptionRadio::becameChecked, this,
                [this, question, option = row.option] { exam_.ChooseOption(question, option); });
        break;
    }
    case Role::Progress: bars_.push_back(Bound<BlockProgressBar>(row, widget)); break;
    case Role::Entry: entries_[static_cast<std::size_t>(row.entry)] = Bound<QLineEdit>(row, widget); break;
    case Role::Result: results_[static_cast<std::size_t>(row.result)] = Bound<TextLabel>(row, widget); break;
    case Role::Clock: clock_ = Bound<TextLabel>(row, widget); break;
    case Role::DateLine: dateLine_ = Bound<TextLabel>(row, widget); break;
    case Role::None: break;
    }
}

void TZentu::FormCreate()
{
    exam_.ResetExam();
    // Intended: changes nothing, the clock already runs; see docs/rules.md, "Clock start".
    timer1_->setInterval(exam::kClockIntervalMs);
    timer1_->setEnabled(true);
    // The date is read twice, once for the date and once for the weekday.
    // Intended: see docs/rules.md, "Date line".
    dateLine_->setTextAndFit(footer::DateText(timers_.now().date()));
    dateLine_->setTextAndFit(dateLine_->text() + QStringLiteral("\r\n") + footer::WeekdayName(timers_.now().date()));
}

void TZentu::Timer1Timer() { clock_->setTextAndFit(footer::ClockText(timers_.now().time())); }

// A click that comes right after the time limit turned the page was meant
// for the page before. Intended: see docs/rules.md, "A click as the time runs out".
void TZentu::Timer2Timer()
{
    const int before = pageControl_->pageOnShow();
    exam_.TimeLimitExpired();
    if (pageControl_->pageOnShow() != before)
        pressGuard_->timeLimitTurnedPage();
}

void TZentu::HidePage(int page) { pageControl_->setTabVisible(page, false); }

// The registration page opens with the text cursor in the surname box, so a
// pupil who pressed the title button from the keyboard can type at once.
// Question pages open with no control focused (the page container drops the
// focus with the page that goes), so a second Space presses nothing there.
void TZentu::ShowPage(int page)
{
    const bool wasOnShow = pageControl_->pageOnShow() == page;
    pageControl_->setTabVisible(page, true);
    if (page == exam::kRegistrationPage && !wasOnShow && pageControl_->pageOnShow() == page)
        entries_[0]->setFocus(Qt::OtherFocusReason);
    if (!wasOnShow && (exam::QuestionOnPage(page) != 0 || page == exam::kResultsPage))
        announceWhenShown(page);
}

// A page is announced once the engine's step is done: the results page gets
// its values only after it is shown. The focus stays where it is.
void TZentu::announceWhenShown(int page)
{
    if (!Announcer::listening())
        return;
    QTimer::singleShot(0, this, [this, page] {
        if (pageControl_->pageOnShow() == page)
            announcer_->announce(announcement(page));
    });
}

QString TZentu::announcement(int page) const
{
    if (const int question = exam::QuestionOnPage(page))
        return layout::SpokenQuestion(exam::GetQuestion(question));
    QStringList results;
    for (exam::ResultField field : layout::kResultsInScreenOrder) {
        const QString value = results_[static_cast<std::size_t>(field)]->text().trimmed();
        results << layout::ResultCaption(field) + QStringLiteral(": ") + value;
    }
    return results.join(QStringLiteral(". ")) + u'.';
}

// What the bar on show says, when a screen reader asks for the status bar.
QString TZentu::timeLeftText() const
{
    const int question = exam::QuestionOnPage(pageControl_->pageOnShow());
    if (question == 0)
        return {};
    const BlockProgressBar* bar = bars_[static_cast<std::size_t>(question - 1)];
    const int range = BlockProgressBar::maximum() - BlockProgressBar::minimum();
    return layout::SpokenTimeLeft((BlockProgressBar::maximum() - bar->value()) * 100 / range);
}

void TZentu::SetForwardEnabled(int question, bool on) { forward_[question]->setEnabled(on); }

bool TZentu::IsOptionSelected(int question, int option) const
{
    const OptionRadio* radio = options_[question][option];
    return radio && radio->isChecked();
}

std::string TZentu::ReadEntry(exam::Entry box) const
{
    return entries_[static_cast<std::size_t>(box)]->text().toStdString();
}

void TZentu::showResult(exam::ResultField field, const std::string& text)
{
    results_[static_cast<std::size_t>(field)]->setTextAndFit(QString::fromStdString(text));
}

RuleTimer* TZentu::examTimer(exam::ExamTimer timer) const
{
    return timer == exam::ExamTimer::Timer2 ? timer2_ : timer4_;
}

void TZentu::setTimerEnabled(exam::ExamTimer timer, bool on) { examTimer(timer)->setEnabled(on); }

void TZentu::setTimerInterval(exam::ExamTimer timer, int milliseconds) { examTimer(timer)->setInterval(milliseconds); }

// Every bar, the hidden pages' too. Intended: see docs/rules.md, "The progress rhythm".
void TZentu::setProgressPosition(int position)
{
    for (BlockProgressBar* bar : bars_)
        bar->setPosition(position);
}
