// engine_corpus: the differential corpus on one software backend, as text,
// for comparing one processor's run with another's byte for byte
// (scripts/cross-test.sh).
//
//   engine_corpus outcomes [PAIRS [ENGINE]]  every conversion of the corpus,
//                                   both directions: texts or error, and the
//                                   bits of the eight working values, on
//                                   ENGINE (reference, the default, or
//                                   portable)
//   engine_corpus pairs [PAIRS]     the pairs as conversor-cli batch lines
//
// Both backends round every operation correctly, so they give the same
// result everywhere: any difference between two processors is a fault of
// the engine (byte order, limb size, long double, integer widths), not of
// the arithmetic.
#include <bit>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "conversion/DecimalSeparator.h"
#include "tests/engine/differential/Corpus.h"
#include "tests/engine/differential/Side.h"

namespace {

using namespace differential;

std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }
std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

// One line per conversion; the typed texts are quoted by their length,
// since they may hold blanks and tabs.
void Print(char direction, const corpus::Pair& pair, const Outcome& o)
{
    const conversor::WorkingValues& w = o.working;
    std::printf("%c %c %zu:%s %zu:%s | %s | %s | %s | %08" PRIx32 " %08" PRIx32 " %016" PRIx64 " %016" PRIx64
                " %08" PRIx32 " %016" PRIx64 " %016" PRIx64 " %016" PRIx64 "\n",
                direction, pair.separator, pair.a.size(), pair.a.c_str(), pair.b.size(), pair.b.c_str(),
                o.first.c_str(), o.second.c_str(), o.error.c_str(), Bits(w.CoordX), Bits(w.CoordY),
                Bits(w.ModuloOut), Bits(w.AnguloOut), Bits(w.ModuloIn), Bits(w.AnguloIn), Bits(w.XOut),
                Bits(w.YOut));
}

int Usage()
{
    std::fprintf(stderr, "usage: engine_corpus outcomes [PAIRS [reference|portable]] | pairs [PAIRS]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 4) return Usage();
    const bool outcomes = std::strcmp(argv[1], "outcomes") == 0;
    if (!outcomes && std::strcmp(argv[1], "pairs") != 0) return Usage();
    const char* engineName = argc == 4 ? argv[3] : "reference";
    const conversor::Engine* engine = conversor::FindEngine(engineName);
    if (!outcomes && argc == 4) return Usage();
    if (outcomes && engine == nullptr) return Usage();
    long size = corpus::Size();
    if (argc >= 3) {
        char* end = nullptr;
        size = std::strtol(argv[2], &end, 10);
        if (*end != '\0' || size <= 0) return Usage();
    }
    corpus::ForEachPair(size, [&](const corpus::Pair& pair) {
        if (outcomes) {
            conversor::SetDecimalSeparator(pair.separator);
            Print('P', pair, RunOn(*engine, Direction::ToPolar, pair.a, pair.b));
            Print('R', pair, RunOn(*engine, Direction::ToRectangular, pair.a, pair.b));
        } else {
            std::printf("%s\t%s\n", pair.a.c_str(), pair.b.c_str());
        }
        return true;
    });
    return std::fflush(stdout) == 0 ? 0 : 1;
}
