// Searches for the arguments of YLog2X (with y = ln 2, as Potencia calls
// it) and of TwoToXMinusOne whose exact results lie closest to a midpoint
// between two neighbouring Extended values: the cases a fast evaluation
// finds hardest to round. It samples arguments of the shapes the program
// produces (binary32 and binary64 values, and 64-bit significands of any
// exponent, half of them next to 1 for the logarithm) and prints the
// closest ones as lines of a C++ table, with the distance to the midpoint
// in units of the result's last place.
//
//   portable_log_exp_worst_cases ylog2x|exp2m1 [count [seed [how many]]]
//
// The exact values: for YLog2X, ln 2 times log2 x rounded to 128 bits (as
// the reference computes it), a 192-bit product held exactly; for
// TwoToXMinusOne, 2^f - 1 at 256 bits.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include <gmp.h>
#include <mpfr.h>

#include "conversion/Constants.h"
#include "conversion/Extended.h"

namespace {

using namespace conversor;

struct Candidate {
    double distance;  // from the midpoint, in units of the last place
    ExtendedBits argument;
};

// The distance of a nonzero z from the nearest midpoint between two
// 64-bit neighbours, in units of the last of the 64 bits.
double DistanceToMidpoint(mpfr_srcptr z, mpfr_ptr work)
{
    mpfr_abs(work, z, MPFR_RNDN);
    mpfr_mul_2si(work, work, 64 - mpfr_get_exp(z), MPFR_RNDN);  // in [2^63, 2^64)
    mpfr_frac(work, work, MPFR_RNDN);
    mpfr_sub_d(work, work, 0.5, MPFR_RNDN);
    return std::fabs(mpfr_get_d(work, MPFR_RNDN));
}

// Extended's value into an MPFR number of at least 64 bits, exactly.
void Set(mpfr_ptr target, ExtendedBits bits)
{
    const int field = bits.signAndExponent & 0x7FFF;
    const int exponent = (field == 0 ? 1 : field) - 16383 - 63;
    mpfr_set_uj_2exp(target, bits.significand, exponent, MPFR_RNDN);
    if (bits.signAndExponent & 0x8000) mpfr_neg(target, target, MPFR_RNDN);
}

class Search {
public:
    explicit Search(bool logarithm, std::uint64_t seed) : logarithm_(logarithm), random_(seed)
    {
        mpfr_inits2(256, argument_, value_, work_, nullptr);
        mpfr_init2(log128_, 128);
        mpfr_init2(ln2_, 64);
        Set(ln2_, constants::kLn2.Bits());
    }
    ~Search() { mpfr_clears(argument_, value_, work_, log128_, ln2_, nullptr); }

    void Run(long count, std::size_t keep)
    {
        for (long i = 0; i < count; ++i) {
            const ExtendedBits argument = logarithm_ ? LogarithmArgument(i) : ExponentialArgument(i);
            const double distance = Distance(argument);
            if (best_.size() < keep || distance < best_.back().distance) {
                Candidate c{distance, argument};
                best_.insert(std::upper_bound(best_.begin(), best_.end(), c,
                                              [](const Candidate& a, const Candidate& b) {
                                                  return a.distance < b.distance;
                                              }),
                             c);
                if (best_.size() > keep) best_.pop_back();
            }
        }
    }

    void Print(long count, std::uint64_t seed) const
    {
        std::printf("// %s: the %zu closest of %ld arguments (seed %llu)\n",
                    logarithm_ ? "YLog2X(ln 2, x)" : "TwoToXMinusOne(f)", best_.size(), count,
                    static_cast<unsigned long long>(seed));
        for (const Candidate& c : best_) {
            std::printf("{0x%04X, 0x%016llX},  // 2^%.1f ulp from a midpoint\n", c.argument.signAndExponent,
                        static_cast<unsigned long long>(c.argument.significand), std::log2(c.distance));
        }
    }

private:
    double Distance(ExtendedBits argument)
    {
        Set(argument_, argument);
        if (logarithm_) {
            mpfr_log2(log128_, argument_, MPFR_RNDN);
            mpfr_mul(value_, ln2_, log128_, MPFR_RNDN);  // exact: 192 bits of 256
        } else {
            mpfr_exp2m1(value_, argument_, MPFR_RNDN);
        }
        return DistanceToMidpoint(value_, work_);
    }

    std::uint64_t Significand() { return random_() | (std::uint64_t{1} << 63); }
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    static ExtendedBits FromFloat(float v) { return Extended::FromBinary32(Binary32(v)).Bits(); }
    static ExtendedBits FromDouble(double v) { return Extended::FromBinary64(Binary64(v)).Bits(); }

    // Positive x != 1: binary32, binary64, any 64-bit significand, and
    // 64-bit significands next to 1, in turn.
    ExtendedBits LogarithmArgument(long i)
    {
        for (;;) {
            ExtendedBits x;
            switch (i % 4) {
            case 0: {
                const auto bits = static_cast<std::uint32_t>(random_() % 0x7F800000);
                x = FromFloat(std::bit_cast<float>(bits));
                break;
            }
            case 1: {
                const std::uint64_t bits = random_() % 0x7FF0000000000000;
                x = FromDouble(std::bit_cast<double>(bits));
                break;
            }
            case 2:
                x = {static_cast<std::uint16_t>(Uniform(1, 0x7FFE)), Significand()};
                break;
            default: {
                const std::uint64_t d = random_() >> Uniform(1, 63);
                x = (random_() & 1) ? ExtendedBits{0x3FFF, (std::uint64_t{1} << 63) + d}
                                    : ExtendedBits{0x3FFE, 0 - (d | 1)};
                break;
            }
            }
            const bool one = x.signAndExponent == 0x3FFF && x.significand == std::uint64_t{1} << 63;
            if (x.significand != 0 && !one) return x;
        }
    }

    // f with 2^-64 <= |f| <= 1: binary32, binary64 and any 64-bit
    // significand, in turn.
    ExtendedBits ExponentialArgument(long i)
    {
        const bool negative = (random_() & 1) != 0;
        ExtendedBits f;
        switch (i % 3) {
        case 0: {
            const auto bits = static_cast<std::uint32_t>(((127 - Uniform(1, 64)) << 23) | (random_() & 0x7FFFFF));
            f = FromFloat(std::bit_cast<float>(bits));
            break;
        }
        case 1: {
            const std::uint64_t bits = (static_cast<std::uint64_t>(1023 - Uniform(1, 64)) << 52) |
                                       (random_() & 0xFFFFFFFFFFFFF);
            f = FromDouble(std::bit_cast<double>(bits));
            break;
        }
        default:
            f = {static_cast<std::uint16_t>(16383 - Uniform(1, 64)), Significand()};
            break;
        }
        if (negative) f.signAndExponent |= 0x8000;
        return f;
    }

    bool logarithm_;
    std::mt19937_64 random_;
    std::vector<Candidate> best_;
    mpfr_t argument_, value_, work_, log128_, ln2_;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || (std::strcmp(argv[1], "ylog2x") != 0 && std::strcmp(argv[1], "exp2m1") != 0)) {
        std::fprintf(stderr, "usage: %s ylog2x|exp2m1 [count [seed [how many]]]\n", argv[0]);
        return 2;
    }
    const long count = argc > 2 ? std::atol(argv[2]) : 1000000;
    const std::uint64_t seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1;
    const long keep = argc > 4 ? std::atol(argv[4]) : 20;
    if (count <= 0 || keep <= 0) {
        std::fprintf(stderr, "count and how many must be positive\n");
        return 2;
    }
    Search search(std::strcmp(argv[1], "ylog2x") == 0, seed);
    search.Run(count, static_cast<std::size_t>(keep));
    search.Print(count, seed);
    return 0;
}
