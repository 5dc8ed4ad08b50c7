#include "Application.h"

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <cstdlib>
#ifdef Q_OS_WASM
#include <emscripten.h>
#include <emscripten/val.h>
#include <QIcon>
#include <QPixmap>
#include <QWindow>
#endif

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

}  // namespace

int& TApplication::WatchStart(int& argc) {
    passOn = qInstallMessageHandler(WhileStarting);
    return argc;
}

TApplication::TApplication(int& argc, char** argv) : app_(WatchStart(argc), argv) {
    qInstallMessageHandler(passOn);
#ifdef Q_OS_WASM
    // The browser's Qt draws each window's icon in its caption, and its own
    // logo for a window without one; an empty icon leaves the place blank,
    // as the captions are elsewhere.
    QPixmap leer(16, 16);
    leer.fill(Qt::transparent);
    QGuiApplication::setWindowIcon(QIcon(leer));
#endif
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

void TApplication::OnStartFailure(StartFailureHandler handler) { onStartFailure = handler; }

void TApplication::SetDesktopEntry(std::string_view id) {
    QGuiApplication::setDesktopFileName(toQt(id));
}

void TApplication::AskBeforeLeaving(bool ask) {
#ifdef Q_OS_WASM
    // The page's script (start.js) asks the browser for its prompt while
    // this is set.
    emscripten::val::global("window").set("velquistNachfragen", ask);
#else
    static_cast<void>(ask);
#endif
}

int TApplication::Run() {
    if (!mainForm_) {
        return 0;
    }
    mainForm_->Show();
#ifdef Q_OS_WASM
    // The page fits itself to the window where the screen is smaller (a
    // phone, a tablet): it learns the window's size, frame included, here,
    // as the browser's Qt measures it from the page.
    const QRect frame = mainForm_->widget()->windowHandle()->frameGeometry();
    emscripten::val size = emscripten::val::object();
    size.set("breite", frame.width());
    size.set("hoehe", frame.height());
    emscripten::val page = emscripten::val::global("window");
    page.set("velquistFenster", size);
    page.call<void>("dispatchEvent",
                    emscripten::val::global("Event").new_(std::string("velquistfenster")));
    // In the browser exec() hands the page its event loop and never comes
    // back. The program ends where it would have returned: when its last
    // window closes, which tells the page (Module.onExit).
    QObject::connect(&app_, &QGuiApplication::lastWindowClosed, [] { emscripten_force_exit(0); });
#endif
    const int code = QApplication::exec();
    mainForm_.reset();
    return code;
}
