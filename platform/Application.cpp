#include "Application.h"

#include "Text.h"

TApplication::TApplication(int& argc, char** argv) : app_(argc, argv) {}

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
