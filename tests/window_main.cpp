// The window tests run on real Qt widgets, headless unless told otherwise,
// set up as the program sets itself up.

#include <gtest/gtest.h>

#include <QApplication>

#include "Einrichtung.h"

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    testing::InitGoogleTest(&argc, argv);
    Anwendung_benennen();
    QApplication app(argc, argv);
    Anwendung_einrichten();
    return RUN_ALL_TESTS();
}
