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

[[noreturn]] void NoWindowSystem() {
    QByteArray name = QCoreApplication::applicationName().toUtf8();
    if (name.isEmpty()) {
        name = "Das Programm";
    }
    const QString platform = RequestedPlatform();
    QByteArray why;
    if (platform.isEmpty() || platform.startsWith(QLatin1String("xcb"))) {
        const QByteArray display = qgetenv("DISPLAY");
        why = display.isEmpty() ? QByteArray("DISPLAY ist nicht gesetzt")
                                : "die Anzeige DISPLAY=" + display + " antwortet nicht";
    } else {
        why = "die Fensteranbindung „" + platform.toUtf8() + "“ ließ sich nicht starten";
    }
    std::fprintf(stderr,
                 "%s kann kein Fenster öffnen: %s.\n"
                 "%s cannot open a window: no display could be reached.\n",
                 name.constData(), why.constData(), name.constData());
    std::fflush(stderr);
    std::_Exit(1);
}

void WhileStarting(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        NoWindowSystem();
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
