// The toolkit's floor for a keystroke on screen: a fixed-size Qt Widgets
// window whose line edit echoes every change into a label beside it, and
// nothing else.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget fenster;
    fenster.setWindowTitle(QStringLiteral("Echo"));
    fenster.setFixedSize(679, 418);
    auto* feld = new QLineEdit(&fenster);
    feld->setGeometry(128, 116, 169, 21);
    auto* echo = new QLabel(&fenster);
    echo->setGeometry(496, 116, 120, 21);
    QObject::connect(feld, &QLineEdit::textChanged, echo, &QLabel::setText);
    fenster.show();
    feld->setFocus();
    return QApplication::exec();
}
