#pragma once

// The tests' way to the Qt widgets behind the controls: the program itself
// sees none of them.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <functional>
#include <string>
#include <utility>

#include "Button.h"
#include "Edit.h"
#include "Form.h"
#include "GridView.h"
#include "Label.h"
#include "Native.h"
#include "StatusBar.h"
#include "StringGrid.h"

inline QLineEdit* QtWidget(const TEdit& control) { return &WidgetOf<QLineEdit>(control); }
inline QPushButton* QtWidget(const TButton& control) { return &WidgetOf<QPushButton>(control); }
inline QLabel* QtWidget(const TLabel& control) { return &WidgetOf<QLabel>(control); }
inline QStatusBar* QtWidget(const TStatusBar& control) { return &WidgetOf<QStatusBar>(control); }
inline TGridView* QtWidget(const TStringGrid& control) { return &WidgetOf<TGridView>(control); }
inline QWidget* QtWidget(const TForm& form) { return ClientOf(form); }
inline QWidget* QtWidget(const TControl& control) { return control.Native().widget.get(); }

// Calls `listener` with each text the form tells a screen reader from now on.
inline void QtListenToAnnouncements(const TForm& form,
                                    std::function<void(const std::string&)> listener) {
    form.Native().told = std::move(listener);
}
