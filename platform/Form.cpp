/*
 * Announces the status line when Enter is refused, unless it is empty.
 */
#include "Form.h"

#include "StatusBar.h"

void TForm::EnterRefused() {
    if (statusBar_ && !statusBar_->SimpleText().empty()) {
        Announce(statusBar_->SimpleText());
    }
}
