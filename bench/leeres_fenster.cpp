// An empty fixed-size Qt Widgets window of Velquist's size: what the toolkit
// costs before any program of ours runs.
//
//   leeres_fenster             the window alone; it draws no text, so it never
//                              starts the font machinery (fontconfig, FreeType)
//   leeres_fenster --mit-text  the same window with one label on it: the
//                              toolkit's floor for any window that shows text
//
// In the browser the label takes the font the program carries, as the
// browser's Qt has none of its own.

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget fenster;
    fenster.setWindowTitle(QStringLiteral("Leer"));
    fenster.setFixedSize(679, 418);
    fenster.move(205, 165);
    if (argc > 1 && std::strcmp(argv[1], "--mit-text") == 0) {
        auto* text = new QLabel(QStringLiteral("Velquist"), &fenster);
        text->move(8, 8);
    }
    fenster.show();
    return QApplication::exec();
}
