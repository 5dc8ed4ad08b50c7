#pragma once

#include <QString>
#include <string>
#include <string_view>

// The program's texts are UTF-8; Qt's are UTF-16. These two are the only
// crossing between them.
inline QString toQt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string fromQt(const QString& text) { return text.toUtf8().toStdString(); }
