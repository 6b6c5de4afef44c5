#include "toolkit_start.h"

#include <QByteArray>
#include <QList>
#include <QMessageLogContext>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <utility>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace app {
namespace {

constexpr char kStartFailed[] = "informatics-exam: не удалось запустить графическую среду: ";

// On Windows a release build of the toolkit shows a message box of its own
// when no platform plugin starts, before its fatal message (the fatal message
// begins with what the box said): a second box would only repeat it.
bool ToolkitShowedIt(const QString& fatalMessage)
{
#ifdef Q_OS_WIN
    return fatalMessage.startsWith(QLatin1String("This application failed to start because no Qt platform plugin"));
#else
    Q_UNUSED(fatalMessage);
    return false;
#endif
}

void SayStartFailed(const QString& reason, bool shownAlready = false)
{
    const QString firstLine = reason.section(u'\n', 0, 0).trimmed();
    std::fprintf(stderr, "%s%s\n", kStartFailed, firstLine.toUtf8().constData());
    std::fflush(stderr);
#ifdef Q_OS_WIN
    // A Windows program started from Explorer has nowhere to write to: the
    // reason goes into the system's own message box, as the toolkit is not there.
    if (!shownAlready) {
        const QString line = QString::fromUtf8(kStartFailed) + firstLine;
        MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(line.utf16()), L"informatics-exam", MB_OK | MB_ICONERROR);
    }
#else
    Q_UNUSED(shownAlready);
#endif
}

// While the toolkit starts, its messages are held; a fatal one ends the
// process here, since the toolkit would abort right after it.
class HeldMessages {
public:
    HeldMessages() : previous_(qInstallMessageHandler(&HeldMessages::handle)) { active_ = this; }
    ~HeldMessages()
    {
        qInstallMessageHandler(previous_);
        active_ = nullptr;
    }
    HeldMessages(const HeldMessages&) = delete;
    HeldMessages& operator=(const HeldMessages&) = delete;

    // The toolkit started: what it said goes out as it would have.
    void release()
    {
        for (const Held& held : std::exchange(held_, {})) {
            const QMessageLogContext context(held.file.constData(), held.line, held.function.constData(),
                                             held.category.constData());
            if (previous_)
                previous_(held.type, context, held.text);
            else
                std::fprintf(stderr, "%s\n", held.text.toLocal8Bit().constData());
        }
    }

private:
    // What the platform layer said, more telling than the fatal message that
    // follows it ("could not connect to display").
    std::optional<QString> platformReason() const
    {
        for (const Held& held : held_) {
            if (held.category.startsWith("qt.qpa"))
                return held.text;
        }
        return std::nullopt;
    }

    struct Held {
        QtMsgType type;
        QByteArray file;
        int line;
        QByteArray function;
        QByteArray category;
        QString text;
    };

    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (type == QtFatalMsg) {
            SayStartFailed(active_->platformReason().value_or(text), ToolkitShowedIt(text));
            std::_Exit(1);
        }
        active_->held_.append({type, context.file, context.line, context.function, context.category, text});
    }

    static inline HeldMessages* active_ = nullptr;  // only while the toolkit starts
    QtMessageHandler previous_;
    QList<Held> held_;
};

}  // namespace

std::unique_ptr<ExamApplication> StartToolkit(int& argc, char** argv)
{
    HeldMessages messages;
    try {
        auto application = std::make_unique<ExamApplication>(argc, argv);
        messages.release();
        return application;
    } catch (const std::exception& e) {
        SayStartFailed(QString::fromUtf8(e.what()));
    } catch (...) {
        SayStartFailed(QString());
    }
    return nullptr;
}

}  // namespace app
