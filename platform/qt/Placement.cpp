#include "Placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

// The window's frame as the window system has it now. QWidget keeps the
// frame's margins it was once told; in the browser its frame came out
// without the right border (4 px), and a window pushed to the page's right
// edge stuck out by that much. The browser's Qt measures the frame of a
// QWindow from the page each time.
QRect Frame(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    return handle ? handle->frameGeometry() : window.frameGeometry();
}

// One axis: the frame's start within [areaStart, areaStart + areaLength).
int Fit(int start, int length, int areaStart, int areaLength) {
    if (length >= areaLength) {
        return areaStart;
    }
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

// Watches the window's first expose, fits its frame, and removes itself.
class TKeepOnScreen : public QObject {
public:
    TKeepOnScreen(QWidget& window, QPoint wanted)
        : QObject(window.windowHandle()), window_(window), wanted_(wanted) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && window_.windowHandle()->isExposed()) {
            const QRect frame = Frame(window_);
            const QRect area = AvailableArea(frame.center());
            if (!area.isEmpty() && !area.contains(frame)) {
                window_.move(FitFrame(QRect(wanted_, frame.size()), area));
            }
            deleteLater();
            watched->removeEventFilter(this);
        }
        return false;
    }

private:
    QWidget& window_;
    QPoint wanted_;
};

// Pushes the window's frame inside its screen's available area each time
// that area changes. Owned by the window's native handle.
class TFollowScreen : public QObject {
public:
    explicit TFollowScreen(QWidget& window) : QObject(window.windowHandle()), window_(window) {
        connect(window.windowHandle(), &QWindow::screenChanged, this, &TFollowScreen::Watch);
        Watch(window.windowHandle()->screen());
    }

private:
    void Watch(QScreen* screen) {
        disconnect(watched_);
        if (screen) {
            watched_ =
                connect(screen, &QScreen::availableGeometryChanged, this, &TFollowScreen::Fit);
        }
    }

    void Fit(const QRect& area) {
        const QRect frame = Frame(window_);
        if (!area.isEmpty() && !area.contains(frame)) {
            window_.move(FitFrame(frame, area));
        }
    }

    QWidget& window_;
    QMetaObject::Connection watched_;
};

}  // namespace

QPoint FitFrame(const QRect& frame, const QRect& area) {
    return {Fit(frame.x(), frame.width(), area.x(), area.width()),
            Fit(frame.y(), frame.height(), area.y(), area.height())};
}

QRect AvailableArea(QPoint at) {
    const QScreen* screen = QGuiApplication::screenAt(at);
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    return screen ? screen->availableGeometry() : QRect();
}

void KeepOnScreen(QWidget& window, QPoint wanted) {
    window.windowHandle()->installEventFilter(new TKeepOnScreen(window, wanted));
}

void FollowScreen(QWidget& window) { new TFollowScreen(window); }
