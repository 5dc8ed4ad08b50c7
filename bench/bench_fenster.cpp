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

// A keystroke in the price field: the text changes, its change event runs the
// evaluation, which writes Add's state, the status line and both results.
void Tastendruck(benchmark::State& state) {
    auto fenster = neues_Fenster();
    fenster->Edit_LR_BP.SetText("12,5");
    fenster->Edit_Entfernung.SetText("7");
    const std::string preise[] = {"145", "1450"};
    std::size_t i = 0;
    for (auto _ : state) {
        fenster->Edit_Preis.SetText(preise[i++ & 1]);
    }
    benchmark::DoNotOptimize(fenster->Label_Effizienz_MIT_Zurueckfliegen.Caption());
}
BENCHMARK(Tastendruck);

// The same keystroke with the route switching between complete and missing
// a value, so the status line and Add's state change on every run too.
void Tastendruck_mit_Statuswechsel(benchmark::State& state) {
    auto fenster = neues_Fenster();
    fenster->Edit_LR_BP.SetText("12,5");
    fenster->Edit_Entfernung.SetText("7");
    const std::string preise[] = {"145", ""};
    std::size_t i = 0;
    for (auto _ : state) {
        fenster->Edit_Preis.SetText(preise[i++ & 1]);
    }
}
BENCHMARK(Tastendruck_mit_Statuswechsel);

// A keystroke at the end of the longest text a field takes: the field lays
// out 32,767 characters and the evaluation reads all of them.
void Tastendruck_laengster_Text(benchmark::State& state) {
    auto fenster = neues_Fenster();
    fenster->Edit_LR_BP.SetText("12,5");
    fenster->Edit_Entfernung.SetText("7");
    const std::string lang(32767, '7');
    const std::string preise[] = {lang, lang.substr(1)};
    std::size_t i = 0;
    for (auto _ : state) {
        fenster->Edit_Preis.SetText(preise[i++ & 1]);
    }
    state.SetLabel(fenster->Statuszeile.SimpleText());
}
BENCHMARK(Tastendruck_laengster_Text)->Unit(benchmark::kMicrosecond);

// One Add with `range(0)` rows already in the list. Each timed Add is undone
// outside the timing, so the list keeps its length. The undo, a row removed
// from the end, costs the view far more than the Add at 100,000 rows, so the
// number of runs is fixed rather than left to the clock.
void Hinzufuegen(benchmark::State& state) {
    auto fenster = neues_Fenster();
    fenster->Edit_LR_BP.SetText("12,5");
    fenster->Edit_Zielname.SetText("Station Aldebaran");
    fenster->Edit_Entfernung.SetText("7");
    fenster->Edit_Preis.SetText("145,5");
    TStringGrid& liste = fenster->StringGrid1;
    liste.SetRowCount(static_cast<int>(state.range(0)) + 2);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        fenster->Button_Hinzufuegen.Click();
        const auto ende = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(ende - start).count());
        liste.SetRowCount(liste.RowCount() - 1);
    }
}
BENCHMARK(Hinzufuegen)->Arg(10)->Arg(1000)->Arg(100000)->UseManualTime()->Iterations(20000);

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
