// The pure rules: one field's conversion and one rating of three texts.

#include <benchmark/benchmark.h>

#include <string>

#include "Bewertung.h"
#include "Eingabe.h"

namespace {

// The longest text a field takes (QLineEdit's default limit).
const std::string kLaengster = std::string(32767, '7');
// Each pass adds ten bytes, as ä takes two in UTF-8, so the cut at 32,767 falls inside an ä; the
// conversion drops both its bytes anyway. Kept is "12.3.-12.3.-" and so on, cut after the first
// point to "123.", worth 123.
const std::string kLaengster_gemischt = [] {
    std::string s;
    while (s.size() < 32767) {
        s += "1 2.3,ä-x";
    }
    s.resize(32767);
    return s;
}();

void Eingabe_typisch(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(Eingabe_in_Hundertstel("1 234,56"));
    }
}
BENCHMARK(Eingabe_typisch);

void Eingabe_laengster_Text(benchmark::State& state) {
    const std::string& text = state.range(0) == 0 ? kLaengster : kLaengster_gemischt;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Eingabe_in_Hundertstel(text));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(Eingabe_laengster_Text)->Arg(0)->Arg(1);

void Bewertung_typisch(benchmark::State& state) {
    for (auto _ : state) {
        // Works out to 14550 / 2650 and 14550 / 1950, so "5.491" and "7.462".
        benchmark::DoNotOptimize(Route_bewerten("12,5", "7", "145,5"));
    }
}
BENCHMARK(Bewertung_typisch);

void Bewertung_unvollstaendig(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(Route_bewerten("12,5", "", ""));
    }
}
BENCHMARK(Bewertung_unvollstaendig);

void Bewertung_laengste_Texte(benchmark::State& state) {
    for (auto _ : state) {
        // Digits alone would stop at "BP zu groß"; the mixed text, worth 123 each time, reaches
        // both quotients, 123 / 369 and 123 / 246.
        benchmark::DoNotOptimize(
            Route_bewerten(kLaengster_gemischt, kLaengster_gemischt, kLaengster_gemischt));
    }
}
BENCHMARK(Bewertung_laengste_Texte);

}  // namespace

BENCHMARK_MAIN();
