/*
 * Finds and registers fonts, and puts off loading translations of Qt's own texts until they are
 * needed. InstallToolkitTranslation only checks that the file exists and sets up a loader, so a
 * file that turns out unreadable is reported later, from Load, and not by the return value.
 * Failures go through one shared handler; with none set they pass silently, so it has to be in
 * place before the calls it should hear.
 */
#include "Resources.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFontDatabase>
#include <QPointer>
#include <QTranslator>
#include <utility>
#include <vector>

#include "Text.h"

namespace {

TResourceFailure& failure_handler() {
    static TResourceFailure handler;
    return handler;
}

void ReportFailure(const QString& resource) {
    if (failure_handler()) {
        failure_handler()(resource.toStdString());
    }
}

// Qt's own texts appear only in menus, boxes and what a screen reader reads
// out, so the translation is loaded when the first of them comes, not at the
// start: at the first context menu (seen here before the widget gets it), when
// a menu or box of ours is about to be built (UseToolkitTexts), or once a screen
// reader listens. Owned by the application.
class TTranslationWhenNeeded : public QObject, public QAccessible::ActivationObserver {
public:
    explicit TTranslationWhenNeeded(QString resource)
        : QObject(QCoreApplication::instance()), resource_(std::move(resource)) {
        QCoreApplication::instance()->installEventFilter(this);
        QAccessible::installActivationObserver(this);
        // The observer hears only changes, so a reader that is already listening has to be asked
        // for here.
        if (QAccessible::isActive()) {
            Load();
        }
    }
    // Qt keeps a plain pointer to the observer, which must not outlive it.
    ~TTranslationWhenNeeded() override { QAccessible::removeActivationObserver(this); }

    void Load() {
        if (loaded_) {
            return;
        }
        // Set before the attempt: a load that fails is reported once and not tried again.
        loaded_ = true;
        QCoreApplication::instance()->removeEventFilter(this);
        auto* translator = new QTranslator(this);
        if (!translator->load(resource_) || !QCoreApplication::installTranslator(translator)) {
            delete translator;
            ReportFailure(resource_);
        }
    }

    const QString& resource() const { return resource_; }

    void accessibilityActiveChanged(bool active) override {
        if (active) {
            Load();
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ContextMenu) {
            Load();
        }
        // The event is not consumed, so the widget still gets it and builds its menu with the
        // translation in place.
        return QObject::eventFilter(watched, event);
    }

private:
    QString resource_;
    bool loaded_ = false;
};

// The application deletes the loaders; their entries then turn null and stay here, so each loop
// tests them.
std::vector<QPointer<TTranslationWhenNeeded>> translations;

}  // namespace

// Returns the previous handler, so that a caller can put it back.
TResourceFailure OnResourceFailure(TResourceFailure handler) {
    return std::exchange(failure_handler(), std::move(handler));
}

// The first match in the caller's order wins, in the caller's spelling; empty if none is
// installed.
std::string InstalledFontFamily(const std::vector<std::string>& families) {
    const QStringList installed = QFontDatabase::families();
    for (const std::string& family : families) {
        if (installed.contains(toQt(family), Qt::CaseInsensitive)) {
            return family;
        }
    }
    return {};
}

bool AddFont(std::string_view family, std::string_view resource) {
    const int id = QFontDatabase::addApplicationFont(toQt(resource));
    if (id == -1) {
        ReportFailure(toQt(resource));
        return false;
    }
    // The file may load and yet hold another family; it is then unregistered, so a failed call
    // leaves no font behind.
    if (!QFontDatabase::applicationFontFamilies(id).contains(toQt(family), Qt::CaseInsensitive)) {
        QFontDatabase::removeApplicationFont(id);
        ReportFailure(toQt(resource));
        return false;
    }
    return true;
}

bool InstallToolkitTranslation(std::string_view resource) {
    const QString file = toQt(resource);
    for (const QPointer<TTranslationWhenNeeded>& translation : translations) {
        if (translation && translation->resource() == file) {
            // A repeated file gives false too, but without a report.
            return false;
        }
    }
    if (!QFile::exists(file)) {
        ReportFailure(file);
        return false;
    }
    translations.emplace_back(new TTranslationWhenNeeded(file));
    return true;
}

void UseToolkitTexts() {
    for (const QPointer<TTranslationWhenNeeded>& translation : translations) {
        if (translation) {
            translation->Load();
        }
    }
}
