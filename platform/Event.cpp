#include "Event.h"

#include <QApplication>
#include <exception>

#include "MessageBox.h"
#include "Text.h"

namespace {

QString& UnknownErrorText() {
    static QString text;
    return text;
}

void ShowException(const QString& message) noexcept {
    try {
        ShowError(fromQt(QApplication::applicationName()), fromQt(message));
    } catch (...) {
        // Nothing sensible is left to do when even the error box fails.
    }
}

}  // namespace

void SetUnknownErrorText(std::string_view text) { UnknownErrorText() = toQt(text); }

void RunHandler(const std::function<void()>& handler) noexcept {
    if (!handler) {
        return;
    }
    try {
        handler();
    } catch (const std::exception& e) {
        ShowException(toQt(e.what()));
    } catch (...) {
        ShowException(UnknownErrorText());
    }
}
