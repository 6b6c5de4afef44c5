// The program as it ships: the real executable, started as a desktop starts it.
#include <QProcess>
#include <QTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <functional>
#include <map>
#include <memory>

namespace {

const QString kProgram = QStringLiteral(PROGRAM);
const QByteArray kWindowTitle = QByteArrayLiteral("Экзамен по информатике");
// The date line's corner in the window (the footer's layout); its text ends
// before the window's right edge and takes two lines.
const QRect kDateLineArea(1102, 672, 170, 44);
constexpr int kWaitMs = 30000;

// An X server of the test's own, on a display it picks itself.
class Xvfb {
public:
    Xvfb()
    {
        server_.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        if (server_.waitForStarted() && server_.waitForReadyRead(kWaitMs))
            display_ = QStringLiteral(":") + QString::fromLatin1(server_.readLine().trimmed());
    }
    ~Xvfb()
    {
        server_.terminate();
        server_.waitForFinished();
    }
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    const QString& display() const { return display_; }  // empty if it did not start

private:
    QProcess server_;
    QString display_;
};

using DisplayPtr = std::unique_ptr<Display, int (*)(Display*)>;

QByteArray WindowName(Display* display, Window window)
{
    const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    QByteArray name;
    if (XGetWindowProperty(display, window, netWmName, 0, 256, False, utf8, &type, &format, &count, &left, &data) ==
            Success &&
        data)
        name = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(count));
    if (data)
        XFree(data);
    return name;
}

// The program's main window once it is on screen, or None.
Window FindMainWindow(Display* display)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = None;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count && found == None; ++i) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
                WindowName(display, children[i]) == kWindowTitle)
                found = children[i];
        }
    }
    if (children)
        XFree(children);
    return found;
}

// Pixels of the area that differ clearly from its most common colour: the ink of its text.
int InkIn(Display* display, Window window, const QRect& area)
{
    XImage* image = XGetImage(display, window, area.x(), area.y(), static_cast<unsigned>(area.width()),
                              static_cast<unsigned>(area.height()), AllPlanes, ZPixmap);
    if (!image)
        return 0;
    std::map<unsigned long, int> counts;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            ++counts[XGetPixel(image, x, y)];
    unsigned long background = 0;
    int most = 0;
    for (const auto& [pixel, count] : counts) {
        if (count > most) {
            most = count;
            background = pixel;
        }
    }
    int ink = 0;
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            const int difference = std::abs(int(p & 0xff) - int(background & 0xff)) +
                                   std::abs(int((p >> 8) & 0xff) - int((background >> 8) & 0xff)) +
                                   std::abs(int((p >> 16) & 0xff) - int((background >> 16) & 0xff));
            ink += difference > 192;
        }
    }
    XDestroyImage(image);
    return ink;
}

bool WaitFor(const std::function<bool()>& condition)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (waited.elapsed() > kWaitMs)
            return false;
        QTest::qWait(50);
    }
    return true;
}

// What the window manager's close button sends.
void AskToClose(Display* display, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

QProcessEnvironment EnvironmentWith(const std::map<QString, QString>& set, const QStringList& unset = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : unset)
        environment.remove(name);
    for (const auto& [name, value] : set)
        environment.insert(name, value);
    return environment;
}

}  // namespace

class RealProgramTest : public QObject {
    Q_OBJECT

private slots:
    // Started on an X display: the window comes up with its date line written
    // (FormCreate ran), and the close button ends the process with exit code 0.
    void onADisplay_dateLineWritten_closingEndsWithZero()
    {
        Xvfb xvfb;
        QVERIFY2(!xvfb.display().isEmpty(), "Xvfb did not start");
        QProcess program;
        QProcessEnvironment environment = EnvironmentWith({{"DISPLAY", xvfb.display()}, {"QT_QPA_PLATFORM", "xcb"}},
                                                          {"WAYLAND_DISPLAY", "QT_SCALE_FACTOR"});
        // In a sanitized build: libxkbcommon-x11 hands strndup a name that is
        // not NUL-terminated, within its length, which strict string checks report.
        if (environment.contains(QStringLiteral("ASAN_OPTIONS")))
            environment.insert(QStringLiteral("ASAN_OPTIONS"),
                               environment.value(QStringLiteral("ASAN_OPTIONS")) + ":strict_string_checks=0");
        program.setProcessEnvironment(environment);
        program.start(kProgram, {});
        QVERIFY(program.waitForStarted());
        const DisplayPtr display(XOpenDisplay(xvfb.display().toLatin1().constData()), XCloseDisplay);
        QVERIFY(display);

        Window window = None;
        const bool cameUp = WaitFor([&] { return (window = FindMainWindow(display.get())) != None; });
        QVERIFY2(cameUp, qPrintable("no window came up; the program said: " + program.readAllStandardError()));
        QVERIFY2(WaitFor([&] { return InkIn(display.get(), window, kDateLineArea) > 100; }), "the date line is blank");
        QCOMPARE(program.state(), QProcess::Running);

        AskToClose(display.get(), window);
        QVERIFY(program.waitForFinished(kWaitMs));
        const QByteArray errors = program.readAllStandardError();
        QVERIFY2(program.exitStatus() == QProcess::NormalExit, errors.constData());
        QVERIFY2(program.exitCode() == 0, errors.constData());
    }

    // Without a window system the program says so in one line and ends with
    // exit code 1, instead of the toolkit's lines and abort.
    void noWindowSystem_oneLineOnStandardErrorAndExitCodeOne_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("reason");
        QTest::newRow("X11 without a display") << "xcb"
                                               << "could not connect to display";
        QTest::newRow("unknown platform") << "nosuchplatform"
                                          << "nosuchplatform";
    }

    void noWindowSystem_oneLineOnStandardErrorAndExitCodeOne()
    {
        QFETCH(QString, platform);
        QFETCH(QString, reason);
        QProcess program;
        program.setProcessEnvironment(EnvironmentWith({{"QT_QPA_PLATFORM", platform}}, {"DISPLAY", "WAYLAND_DISPLAY"}));
        program.start(kProgram, {});
        QVERIFY(program.waitForFinished(kWaitMs));
        const QString errors = QString::fromUtf8(program.readAllStandardError());
        QVERIFY2(program.exitStatus() == QProcess::NormalExit, qPrintable(errors));
        QCOMPARE(program.exitCode(), 1);
        QCOMPARE(errors.count(u'\n'), 1);
        QVERIFY(errors.endsWith(u'\n'));
        QVERIFY2(errors.startsWith(QStringLiteral("informatics-exam: не удалось запустить графическую среду: ")),
                 qPrintable(errors));
        QVERIFY2(errors.contains(reason), qPrintable(errors));
        QVERIFY(program.readAllStandardOutput().isEmpty());
    }
};

QTEST_GUILESS_MAIN(RealProgramTest)

#include "real_program_test.moc"
