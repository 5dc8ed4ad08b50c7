#include "Application.h"

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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

// The platform plugin Qt is asked to use, or empty for its default.
QString RequestedPlatform() {
    QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    return platform.left(platform.indexOf(QLatin1Char(':')));
}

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

// Says in one line (and an English one) why no window can open, then ends
// the process with status 1. A failure that is not a missing display also
// gets Qt's own words, for whoever looks into it.
[[noreturn]] void NoWindowSystem(const QString& fatal) {
    QByteArray name = QCoreApplication::applicationName().toUtf8();
    if (name.isEmpty()) {
        name = "Das Programm";
    }
    QString platform = RequestedPlatform();
    const bool x11 = platform.isEmpty() || platform.startsWith(QLatin1String("xcb"));
    const bool unreachable = DisplayUnreachable();
    QByteArray why;
    if (x11 && unreachable) {
        const QByteArray display = qgetenv("DISPLAY");
        why = display.isEmpty() ? QByteArray("DISPLAY ist nicht gesetzt")
                                : "die Anzeige DISPLAY=" + display + " antwortet nicht";
    } else {
        if (platform.isEmpty()) {
            platform = QStringLiteral("xcb");
        }
        why = "die Fensteranbindung „" + platform.toUtf8() + "“ ließ sich nicht starten";
    }
    std::fprintf(stderr,
                 "%s kann kein Fenster öffnen: %s.\n"
                 "%s cannot open a window: no display could be reached.\n",
                 name.constData(), why.constData(), name.constData());
    if (!unreachable) {
        for (const HeldMessage& m : held) {
            std::fprintf(stderr, "Qt: %s\n", m.text.toLocal8Bit().constData());
        }
        std::fprintf(stderr, "Qt: %s\n", fatal.toLocal8Bit().constData());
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

}  // namespace

int& TApplication::WatchStart(int& argc) {
    passOn = qInstallMessageHandler(WhileStarting);
    return argc;
}

TApplication::TApplication(int& argc, char** argv) : app_(WatchStart(argc), argv) {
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

void TApplication::SetDesktopEntry(std::string_view id) {
    QGuiApplication::setDesktopFileName(toQt(id));
}

int TApplication::Run() {
    if (!mainForm_) {
        return 0;
    }
    mainForm_->Show();
    const int code = QApplication::exec();
    mainForm_.reset();
    return code;
}
