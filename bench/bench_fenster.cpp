// The real window, offscreen: one keystroke's evaluation, and the list.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <chrono>
#include <memory>

#include "Event.h"
#include "Velquistunit.h"

namespace {

std::unique_ptr<TFenster> neues_Fenster() {
    auto fenster = std::make_unique<TFenster>();
    Fenster = fenster.get();
    RunHandler(fenster->OnCreate);
    fenster->Show();
    QApplication::processEvents();
    return fenster;
}

// Keystrokes in the price field, BP and distance filled: each one changes the
// field's text between the two given, its change event runs the evaluation,
// which writes Add's state, the status line and both results. The status line
// ends up as the label.
void Tastendruecke(benchmark::State& state, const std::string& preis, const std::string& danach) {
    auto fenster = neues_Fenster();
    fenster->Edit_LR_BP.SetText("12,5");
    fenster->Edit_Entfernung.SetText("7");
    const std::string* const preise[] = {&preis, &danach};
    std::size_t i = 0;
    for (auto _ : state) {
        fenster->Edit_Preis.SetText(*preise[i++ & 1]);
    }
    state.SetLabel(fenster->Statuszeile.SimpleText());
}

// A digit more or less: two complete routes, only the results change.
void Tastendruck(benchmark::State& state) { Tastendruecke(state, "145", "1450"); }
BENCHMARK(Tastendruck);

// Complete and missing the price in turn, so the status line and Add's state
// change on every run too.
void Tastendruck_mit_Statuswechsel(benchmark::State& state) { Tastendruecke(state, "145", ""); }
BENCHMARK(Tastendruck_mit_Statuswechsel);

// At the end of the longest text a field takes: the field lays out 32,767
// characters and the evaluation reads all of them.
void Tastendruck_laengster_Text(benchmark::State& state) {
    const std::string lang(32767, '7');
    Tastendruecke(state, lang, lang.substr(1));
}
BENCHMARK(Tastendruck_laengster_Text)->Unit(benchmark::kMicrosecond);

// Adds with `range(0)` rows in the list, in runs of ten; each run is taken
// back outside the timing, so the list keeps its length (removing rows costs
// the view more than adding them). With `neu_zeichnen` each Add is followed by
// the event loop's pass in which the list lays itself out and repaints.
void Hinzufuegungen(benchmark::State& state, bool neu_zeichnen) {
    auto fenster = neues_Fenster();
    fenster->Edit_LR_BP.SetText("12,5");
    fenster->Edit_Zielname.SetText("Station Aldebaran");
    fenster->Edit_Entfernung.SetText("7");
    fenster->Edit_Preis.SetText("145,5");
    TStringGrid& liste = fenster->StringGrid1;
    const int zeilen = static_cast<int>(state.range(0)) + 2;
    liste.SetRowCount(zeilen);
    QApplication::processEvents();
    constexpr int kLauf = 10;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kLauf; ++i) {
            fenster->Button_Hinzufuegen.Click();
            if (neu_zeichnen) {
                QApplication::processEvents();
            }
        }
        const auto ende = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(ende - start).count() / kLauf);
        liste.SetRowCount(zeilen);
        QApplication::processEvents();
    }
}

// The Add handler alone: the row's five cells and one more row.
void Hinzufuegen(benchmark::State& state) { Hinzufuegungen(state, false); }
BENCHMARK(Hinzufuegen)->Arg(10)->Arg(1000)->Arg(100000)->UseManualTime()->Iterations(2000);

// One Add as the player meets it: the handler, then the list laid out and
// repainted.
void Hinzufuegen_mit_Neuzeichnen(benchmark::State& state) { Hinzufuegungen(state, true); }
BENCHMARK(Hinzufuegen_mit_Neuzeichnen)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

// Heap bytes per filled row, at `range(0)` rows added one by one through the
// Add button, with the window laid out and painted in between as a player
// would see it.
void Speicher_pro_Zeile(benchmark::State& state) {
    const auto zeilen = state.range(0);
    double pro_zeile = 0;
    for (auto _ : state) {
        auto fenster = neues_Fenster();
        fenster->Edit_LR_BP.SetText("12,5");
        fenster->Edit_Zielname.SetText("Station Aldebaran");
        fenster->Edit_Entfernung.SetText("7");
        fenster->Edit_Preis.SetText("145,5");
        QApplication::processEvents();
        malloc_trim(0);
        const auto vorher = mallinfo2().uordblks;
        for (int64_t i = 0; i < zeilen; ++i) {
            fenster->Button_Hinzufuegen.Click();
        }
        QApplication::processEvents();
        const auto nachher = mallinfo2().uordblks;
        pro_zeile = static_cast<double>(nachher - vorher) / static_cast<double>(zeilen);
    }
    state.counters["Bytes_pro_Zeile"] = pro_zeile;
}
BENCHMARK(Speicher_pro_Zeile)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The offscreen platform warns on every window activation; that is noise here.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
