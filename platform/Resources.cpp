#include "Resources.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QTranslator>

#include "Text.h"

bool AddFont(std::string_view resource) {
    return QFontDatabase::addApplicationFont(toQt(resource)) != -1;
}

bool InstallQtTranslation(std::string_view resource) {
    // Owned by the application, so it lives exactly as long as the texts it
    // translates.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(toQt(resource)) || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}
