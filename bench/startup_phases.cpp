// The start-up budget, phase by phase, in a fresh process. Not the program: it
// does, one step at a time, the work the program's start-up contains (the
// toolkit, the font database, the fonts, the first text measured, the icon,
// the style, the window tables), so each step pays its own first-use cost;
// then builds the real window (TZentu, as main does) on what is left,
// polishes, shows and paints it. In the first frame, the time spent in
// picture boxes (which decode their picture when first painted) is told apart.
// After the first frame it times warm builds in the same process: the whole
// window, and the window's rows through WindowBuilder as they are, without
// their accessible texts, with every size given (no text measured), and with
// accessibility active where the platform allows it.
//
// With "bare" it does the same for a bare 1280 x 730 window (only the phases
// a bare window has). Prints one line "probe variant=... phase=ms ...".
#include <sys/resource.h>

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "embedded_pixels.h"
#include "exam_application.h"
#include "exam_state.h"
#include "fonts.h"
#include "layout/fixed_pages.h"
#include "layout/window_pages.h"
#include "picture_box.h"
#include "pictures.h"
#include "pixel_blob.h"
#include "probe_clock.h"
#include "program.h"
#include "qt_timer_factory.h"
#include "toolkit_start.h"
#include "window_builder.h"
#include "zentu.h"

namespace {

constexpr int kWarmRounds = 5;
const QSize kClientSize{1280, 730};

exam::ExamState examState;

long MinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Phase times in ms, and for the cold phases the minor page faults taken
// (fresh memory touched, code and data first read), printed in the order
// they were taken.
class Budget {
public:
    // A fresh process counts its faults from the fork.
    explicit Budget(long long origin) : last_(origin) {}

    // Charges the time and the faults since the previous mark to `phase`.
    void mark(const std::string& phase)
    {
        const long long now = probe::MonotonicNs();
        const long faults = MinorFaults();
        add(phase, probe::Ms(now - last_));
        add(phase + "_pf", static_cast<double>(faults - lastFaults_));
        last_ = now;
        lastFaults_ = faults;
    }
    void add(const std::string& figure, double value)
    {
        order_.push_back(figure);
        values_[figure] = value;
    }
    void restart()
    {
        last_ = probe::MonotonicNs();
        lastFaults_ = MinorFaults();
    }

    void print(const char* variant) const
    {
        std::printf("probe variant=%s", variant);
        for (const std::string& figure : order_)
            std::printf(" %s=%.3f", figure.c_str(), values_.at(figure));
        std::printf("\n");
        std::fflush(stdout);
    }

private:
    long long last_;
    long lastFaults_ = 0;
    std::vector<std::string> order_;
    std::map<std::string, double> values_;
};

double TimedMs(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

std::vector<QFont> AllFonts(const FontSet& fonts)
{
    using layout::FontRole;
    std::vector<QFont> all{WindowFont()};
    for (const FontRole role : {FontRole::Page, FontRole::Stem, FontRole::Subscript, FontRole::Result, FontRole::Title,
                                FontRole::FinishButton})
        all.push_back(fonts.font(role));
    return all;
}

// The footer, then the pages in the order the window adds them.
std::vector<layout::Rows> WindowRows()
{
    std::vector<layout::Rows> rows{layout::FooterRows()};
    for (layout::Page& page : layout::WindowPages())
        rows.push_back(std::move(page.rows));
    return rows;
}

// Notes every paint event of the first frame: when it began, the faults so
// far, and whether it was a picture box, which decodes its picture when it
// is first painted.
class PaintClock : public QObject {
public:
    struct Paint {
        long long ns;
        long faults;
        bool picture;
    };

    // Up to `end` (the moment and the faults when the frame was flushed):
    // the time and the faults spent painting picture boxes.
    std::pair<double, double> pictures(long long endNs, long endFaults) const
    {
        double ms = 0, faults = 0;
        for (std::size_t i = 0; i < paints_.size(); ++i) {
            if (!paints_[i].picture)
                continue;
            const bool last = i + 1 == paints_.size();
            ms += probe::Ms((last ? endNs : paints_[i + 1].ns) - paints_[i].ns);
            faults += static_cast<double>((last ? endFaults : paints_[i + 1].faults) - paints_[i].faults);
        }
        return {ms, faults};
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            paints_.push_back({probe::MonotonicNs(), MinorFaults(), qobject_cast<PictureBox*>(watched) != nullptr});
        return QObject::eventFilter(watched, event);
    }

private:
    std::vector<Paint> paints_;
};

// One control of each kind the window has, polished: the style's first use.
void TouchStyle()
{
    QWidget parent;
    parent.setFont(WindowFont());
    new QPushButton(QStringLiteral("Далее"), &parent);
    new QRadioButton(QStringLiteral("Ответ"), &parent);
    new QLineEdit(&parent);
    new QLabel(QStringLiteral("Вопрос"), &parent);
    parent.ensurePolished();
}

// The window's controls from `rows` through the builder, on plain pages
// (no page container, nothing wired); the window is handed back to be
// destroyed outside the timing.
std::unique_ptr<QWidget> BuildRows(const WindowBuilder& builder, const std::vector<layout::Rows>& rows)
{
    auto window = std::make_unique<QWidget>();
    window->setFont(WindowFont());
    window->resize(kClientSize);
    builder.build(window.get(), rows.front());
    for (std::size_t i = 1; i < rows.size(); ++i) {
        auto* page = new QWidget(window.get());
        page->setFont(builder.fonts().font(layout::FontRole::Page));
        builder.build(page, rows[i]);
    }
    return window;
}

std::vector<layout::Rows> WithoutAccessibleTexts(std::vector<layout::Rows> pages)
{
    for (layout::Rows& rows : pages) {
        for (layout::Row& row : rows)
            row.accessibleName = row.accessibleDescription = QString();
    }
    return pages;
}

// Every row with the size its control was given in `built`, so the builder
// measures no text; subscripts stay where they were put.
std::vector<layout::Rows> WithSizesGiven(std::vector<layout::Rows> pages, const QWidget& built)
{
    for (layout::Rows& rows : pages) {
        for (layout::Row& row : rows) {
            if (const auto* widget = built.findChild<const QWidget*>(row.name)) {
                row.geometry = widget->geometry();
                row.fit = layout::Fit::Exact;
                row.follows = row.followsText = QString();
            }
        }
    }
    return pages;
}

// Warm costs: rounds interleaved so that load on the machine falls on all alike.
void TimeWarm(Budget& budget, TimerFactory& timers)
{
    const WindowBuilder builder;
    const std::vector<layout::Rows> rows = WindowRows();
    std::unique_ptr<QWidget> reference = BuildRows(builder, rows);
    const std::vector<layout::Rows> silent = WithoutAccessibleTexts(rows);
    const std::vector<layout::Rows> sized = WithSizesGiven(rows, *reference);
    reference.reset();

    std::map<std::string, std::vector<double>> rounds;
    const auto time = [&rounds](const std::string& phase, const std::function<std::unique_ptr<QWidget>()>& build) {
        std::unique_ptr<QWidget> window;
        rounds[phase].push_back(TimedMs([&] { window = build(); }));
        return window;
    };
    for (int i = 0; i < kWarmRounds; ++i) {
        time("w_tables", [] {
            WindowRows();
            return nullptr;
        });
        std::unique_ptr<QWidget> window = time("w_window", [&] { return std::make_unique<TZentu>(examState, timers); });
        rounds["w_polish"].push_back(TimedMs([&] { window->ensurePolished(); }));
        time("w_rows", [&] { return BuildRows(builder, rows); });
        time("w_rows_silent", [&] { return BuildRows(builder, silent); });
        time("w_rows_sized", [&] { return BuildRows(builder, sized); });
        rounds["w_icon"].push_back(TimedMs([] { pictures::MainIcon(); }));
        rounds["w_title_in_place"].push_back(
            TimedMs([] { pictures::ImageInPlace(pictures::TitlePixels()).constBits(); }));
    }
    for (const auto& [phase, ms] : rounds)
        budget.add(phase, probe::Median(ms));

    // Last: once on, accessibility stays on for the process. Under X with
    // QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 and an AT-SPI bus, the bridge turns
    // on once it has connected, in the event loop.
    QAccessible::setActive(true);
    QElapsedTimer waited;
    waited.start();
    while (!QAccessible::isActive() && qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON") &&
           waited.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (QAccessible::isActive()) {
        for (int i = 0; i < kWarmRounds; ++i)
            time("w_rows_a11y_on", [&] { return BuildRows(builder, rows); });
        budget.add("w_rows_a11y_on", probe::Median(rounds["w_rows_a11y_on"]));
    }
}

int RunProgram(int& argc, char** argv, long long origin)
{
    Budget budget(origin);
    budget.mark("exec");
    const std::unique_ptr<app::ExamApplication> app = app::StartToolkit(argc, argv);
    if (!app)
        return 1;
    budget.mark("qapp");
    app::PrepareToolkit(*app);
    budget.mark("translation");
    QFontDatabase::families();
    budget.mark("fontdb");
    const std::vector<QFont> fonts = AllFonts(FontSet());
    for (const QFont& font : fonts)
        QFontMetrics(font).height();
    budget.mark("fonts");
    for (const QFont& font : fonts)
        QFontMetrics(font).horizontalAdvance(QStringLiteral("Экзамен по информатике 1011₂"));
    budget.mark("text");
    pictures::MainIcon();
    budget.mark("icon");
    TouchStyle();
    budget.mark("style");
    WindowRows();
    budget.mark("tables");

    QtTimerFactory timers;
    long long frame = 0;
    long frameFaults = 0;
    probe::FirstFrame first([&frame, &frameFaults](long long at) {
        frame = at;
        frameFaults = MinorFaults();
    });
    PaintClock paints;
    app->installEventFilter(&paints);
    budget.restart();
    auto window = std::make_unique<TZentu>(examState, timers);
    budget.mark("window");
    window->installEventFilter(&first);
    window->FormCreate();
    budget.mark("formcreate");
    window->ensurePolished();
    budget.mark("polish");
    window->show();
    budget.mark("show");
    const long long shown = probe::MonotonicNs();
    const long faultsShown = MinorFaults();
    app->exec();
    app->removeEventFilter(&paints);
    const auto [pictureMs, pictureFaults] = paints.pictures(frame, frameFaults);
    budget.add("frame_pictures", pictureMs);
    budget.add("frame_pictures_pf", pictureFaults);
    budget.add("frame_rest", probe::Ms(frame - shown) - pictureMs);
    budget.add("frame_rest_pf", static_cast<double>(frameFaults - faultsShown) - pictureFaults);
    budget.add("frame", probe::Ms(frame - shown));
    budget.add("frame_pf", static_cast<double>(frameFaults - faultsShown));
    budget.add("total", probe::Ms(frame - origin));
    budget.add("total_pf", static_cast<double>(MinorFaults()));
    budget.add("hwm_mb", static_cast<double>(probe::PeakRssKb()) / 1024);

    TimeWarm(budget, timers);
    budget.print("program");
    return 0;
}

int RunBare(int& argc, char** argv, long long origin)
{
    Budget budget(origin);
    budget.mark("exec");
    QApplication app(argc, argv);
    budget.mark("qapp");
    long long frame = 0;
    probe::FirstFrame first([&frame](long long at) { frame = at; });
    QWidget window;
    window.resize(kClientSize);
    window.installEventFilter(&first);
    budget.mark("window");
    window.ensurePolished();
    budget.mark("polish");
    window.show();
    budget.mark("show");
    const long long shown = probe::MonotonicNs();
    const long faultsShown = MinorFaults();
    app.exec();
    budget.add("frame", probe::Ms(frame - shown));
    budget.add("frame_pf", static_cast<double>(MinorFaults() - faultsShown));
    budget.add("total", probe::Ms(frame - origin));
    budget.add("total_pf", static_cast<double>(MinorFaults()));
    budget.add("hwm_mb", static_cast<double>(probe::PeakRssKb()) / 1024);
    budget.print("bare");
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    const long long origin = probe::OriginNs(probe::MonotonicNs());
    const bool bare = argc > 1 && std::strcmp(argv[1], "bare") == 0;
    int qtArgc = 1;
    return bare ? RunBare(qtArgc, argv, origin) : RunProgram(qtArgc, argv, origin);
}
