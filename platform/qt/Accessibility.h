#pragma once

// What a screen reader is told beyond Qt's own accessibles, where Qt 6.4 over
// AT-SPI would have Orca say too little, too much or the wrong thing. Only the
// Qt backend sees this.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>

class QAccessibleInterface;
class TGridView;

// Installs the accessibles below and the filter on what Qt reports of the
// fields; once, before the first window is built.
void InstallAccessibility();

// The list's table for a screen reader (GridAccessible.cpp).
QAccessibleInterface* NewGridAccessible(TGridView* view);

// The label that shows the status bar's text. The bar carries the text as
// its own name, which is what a screen reader reads of it; the label says
// nothing itself, or the text would be read twice.
class TStatusText : public QLabel {
public:
    using QLabel::QLabel;
};

// Tells a screen reader a text once each time Say is called: a notification,
// which Orca speaks as it shows (inside a status bar without its role word).
// It has no size and paints nothing, so it changes nothing on the screen, and
// a reader reading the status bar finds nothing there.
class TNotice : public QWidget {
public:
    explicit TNotice(QWidget* parent);

    void Say(const QString& text);
};

// A push button that is the form's default only when it is set to be. Qt
// reports a button that clicks on Enter while it has the keyboard (ours all
// do) as the default while it has it, and a reader goes on believing it.
class TPushButton : public QPushButton {
public:
    using QPushButton::QPushButton;

    bool formDefault = false;
};

// A field's line edit, with a text interface of its own: Qt 6.4's gives the
// text's first run of attributes as empty, and Orca, which reads a line run
// by run, then reads a field's value cut short or not at all as it gets the
// keyboard. The whole text is one run here.
class TLineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

    // Where the character at `offset` is drawn, in the field's coordinates.
    QRect CharacterRect(int offset) const;
};
