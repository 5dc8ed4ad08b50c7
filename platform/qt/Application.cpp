#include "Application.h"

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <cstdio>
#include <cstdlib>

#include "Text.h"

namespace {

// What the toolkit said while it started, held back until it is clear
// whether it started at all.
struct HeldMessage {
    QtMsgType type;
    std::string category, file, function;
    int line;
    QString text;
};
std::vector<HeldMessage> held;
QtMessageHandler passOn = nullptr;
TApplication::StartFailureHandler onStartFailure = nullptr;

// Whether Qt said, while it started, that it found no display to talk to.
bool DisplayUnreachable() {
    for (const HeldMessage& m : held) {
        if (m.text.contains(QLatin1String("could not connect to display")) ||
            m.text.contains(QLatin1String("Failed to create wl_display"))) {
            return true;
        }
    }
    return false;
}

TStartFailure Describe(const QString& fatal) {
    TStartFailure failure;
    QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    platform = platform.left(platform.indexOf(QLatin1Char(':')));  // without its options
    if (platform.isEmpty()) {
        platform = QStringLiteral("xcb");
    }
    failure.platform = fromQt(platform);
    failure.x11 = platform.startsWith(QLatin1String("xcb"));
    failure.display = qgetenv("DISPLAY").toStdString();
    failure.unreachable = DisplayUnreachable();
    for (const HeldMessage& m : held) {
        failure.messages.push_back(fromQt(m.text));
    }
    failure.messages.push_back(fromQt(fatal));
    return failure;
}

// Qt cannot go on once it has no window system; neither abort nor a core
// dump helps anyone, so the process ends here with status 1.
[[noreturn]] void NoWindowSystem(const QString& fatal) {
    const TStartFailure failure = Describe(fatal);
    if (onStartFailure) {
        onStartFailure(failure);
    } else {
        for (const std::string& message : failure.messages) {
            std::fprintf(stderr, "%s\n", message.c_str());
        }
    }
    std::fflush(stderr);
    std::_Exit(1);
}

void WhileStarting(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        NoWindowSystem(text);
    }
    held.push_back({type, context.category ? context.category : "",
                    context.file ? context.file : "", context.function ? context.function : "",
                    context.line, text});
}

int& WatchStart(int& argc) {
    passOn = qInstallMessageHandler(WhileStarting);
    return argc;
}

}  // namespace

struct TApplication::Native {
    Native(int& argc, char** argv) : app(WatchStart(argc), argv) {}

    QApplication app;
};

void TApplication::NativeDeleter::operator()(Native* native) const { delete native; }

TApplication::TApplication(int& argc, char** argv) : native_(new Native(argc, argv)) {
    qInstallMessageHandler(passOn);
    for (const HeldMessage& m : held) {
        const QMessageLogContext context(m.file.c_str(), m.line, m.function.c_str(),
                                         m.category.c_str());
        if (passOn) {
            passOn(m.type, context, m.text);
        }
    }
    held.clear();
}

void TApplication::SetIdentity(std::string_view name, std::string_view version) {
    // The name also serves as the display name; setting that apart would make
    // Qt append it to the title of every window but the one already named so.
    QCoreApplication::setApplicationName(toQt(name));
    QCoreApplication::setApplicationVersion(toQt(version));
}

std::string TApplication::Name() { return fromQt(QCoreApplication::applicationName()); }

void TApplication::OnStartFailure(StartFailureHandler handler) { onStartFailure = handler; }

void TApplication::SetDesktopEntry(std::string_view id) {
    QGuiApplication::setDesktopFileName(toQt(id));
}

// A desktop window is not lost by a stray key, as a page is.
void TApplication::AskBeforeLeaving(bool /*ask*/) {}

int TApplication::Run() {
    if (!mainForm_) {
        return 0;
    }
    mainForm_->Show();
    const int code = QApplication::exec();
    mainForm_.reset();
    return code;
}
