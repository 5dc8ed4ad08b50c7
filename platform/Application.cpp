#include "Application.h"

TApplication::TApplication(int& argc, char** argv) : app_(argc, argv) {}

int TApplication::Run() {
    if (!mainForm_) {
        return 0;
    }
    mainForm_->Show();
    const int code = QApplication::exec();
    mainForm_.reset();
    return code;
}
