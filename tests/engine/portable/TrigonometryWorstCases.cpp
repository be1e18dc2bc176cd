// Searches the arguments whose Sine, Cosine or ArcTangent lies closest to a
// midpoint between two neighbouring 64-bit values: the cases where the
// portable backend's fast evaluation is least likely to decide the
// rounding. Arguments of the shapes the program produces (radians from
// binary64 degrees, typed or random; quotients of two binary32 values;
// binary32-like short significands) and random 64-bit significands; each value computed by MPFR at 256 bits
// (the sine's argument reduced exactly by the unit's 66-bit pi, as FSIN).
// Prints the closest ones as a table for TrigonometryTest.cpp, and then the
// short arguments whose rounding the fast evaluations cannot decide.
//
//   portable_trigonometry_worst_cases [samples per shape, default 1000000] [kept, default 20]
#include "conversion/Constants.h"
#include "conversion/ExtendedSoftware.h"

#include <cstdint>  // before mpfr.h, for mpfr_set_uj

#include <gmp.h>
#include <mpfr.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <vector>

namespace {

using conversor::Extended;
using conversor::ExtendedBits;

constexpr mpfr_prec_t kPrecision = 256;

struct Candidate {
    ExtendedBits x;
    double distance;  // log2 of the distance to the midpoint, in units in the last place
};

// The `kept` closest candidates seen.
class Closest {
public:
    explicit Closest(std::size_t kept) : kept_(kept) {}
    void Offer(ExtendedBits x, double distance)
    {
        if (list_.size() == kept_ && distance >= list_.back().distance) return;
        for (const Candidate& c : list_)
            if (c.x.signAndExponent == x.signAndExponent && c.x.significand == x.significand) return;
        list_.push_back({x, distance});
        std::sort(list_.begin(), list_.end(),
                  [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
        if (list_.size() > kept_) list_.pop_back();
    }
    const std::vector<Candidate>& List() const { return list_; }

private:
    std::size_t kept_;
    std::vector<Candidate> list_;
};

// x as an MPFR number (exact); false for what is not a finite nonzero value.
bool Load(Extended x, mpfr_t v)
{
    const ExtendedBits bits = x.Bits();
    const int field = bits.signAndExponent & 0x7FFF;
    if (field == 0 || field == 0x7FFF || !(bits.significand >> 63)) return false;
    mpfr_set_uj(v, bits.significand, MPFR_RNDN);
    mpfr_mul_2si(v, v, field - 16383 - 63, MPFR_RNDN);
    if (bits.signAndExponent & 0x8000) mpfr_neg(v, v, MPFR_RNDN);
    return true;
}

// log2 of |v|'s distance to the nearest midpoint of 64-bit values, in ulps.
double MidpointDistance(mpfr_t v)
{
    mpfr_t t;
    mpfr_init2(t, kPrecision);
    mpfr_abs(t, v, MPFR_RNDN);
    mpfr_mul_2si(t, t, 64 - mpfr_get_exp(t), MPFR_RNDN);  // in [2^63, 2^64)
    mpfr_frac(t, t, MPFR_RNDN);
    mpfr_sub_d(t, t, 0.5, MPFR_RNDN);
    mpfr_abs(t, t, MPFR_RNDN);
    long exponent = 0;
    const double mantissa = mpfr_zero_p(t) ? 0 : mpfr_get_d_2exp(&exponent, t, MPFR_RNDN);
    mpfr_clear(t);
    return mantissa == 0 ? -1e9 : exponent + std::log2(mantissa);
}

// sin or cos as FSIN, FCOS define them: x - k P/2 exact, then sin or cos.
void SineOrCosine(mpfr_t result, mpfr_t x, bool cosine)
{
    mpfr_t halfPi, k;
    mpfr_inits2(kPrecision, halfPi, k, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_str(halfPi, "C90FDAA22168C234C", 16, MPFR_RNDN);
    mpfr_mul_2si(halfPi, halfPi, -67, MPFR_RNDN);
    mpfr_div(k, x, halfPi, MPFR_RNDN);
    mpfr_rint(k, k, MPFR_RNDN);
    mpfr_mul(k, k, halfPi, MPFR_RNDN);
    mpfr_sub(k, x, k, MPFR_RNDN);  // exact at 256 bits for |x| < 2^63
    if (cosine)
        mpfr_cos(result, k, MPFR_RNDN);
    else
        mpfr_sin(result, k, MPFR_RNDN);
    mpfr_clears(halfPi, k, static_cast<mpfr_ptr>(nullptr));
}

void Print(const char* name, const Closest& closest)
{
    std::printf("// %s\n", name);
    for (const Candidate& c : closest.List())
        std::printf("{0x%04X, 0x%016llX},  // 2^%.1f ulp\n", c.x.signAndExponent,
                    static_cast<unsigned long long>(c.x.significand), c.distance);
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace conversor;
    const std::size_t samples = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1000000;
    const std::size_t kept = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 20;
    const ArithmeticScope scope;
    std::mt19937_64 engine(20261215);
    mpfr_t x, value;
    mpfr_inits2(kPrecision, x, value, static_cast<mpfr_ptr>(nullptr));

    const auto radians = [](double degrees) {
        return Div(Mul(constants::kPi, Extended::FromBinary64(Binary64(degrees))),
                   Extended::FromBinary32(constants::kDegreesInPi));
    };
    const auto randomExtended = [&](int low, int high) {
        const int exponent = low + static_cast<int>(engine() % static_cast<unsigned>(high - low + 1));
        const std::uint64_t significand = engine() | (std::uint64_t{1} << 63);
        return Extended::FromBits({static_cast<std::uint16_t>(16383 + exponent), significand});
    };
    const auto randomFloat = [&] {
        for (;;) {
            const std::uint32_t bits = static_cast<std::uint32_t>(engine());
            const std::uint32_t field = bits & 0x7F800000;
            if (field != 0x7F800000 && field != 0) return std::bit_cast<float>(bits);
        }
    };
    // A binary32-like value: 24 significant bits, where the terms of the
    // series fall on the format's grid (as cos 2^-32 = 1 - 2^-65 + ...).
    const auto shortSignificand = [&](int low, int high) {
        const Extended a = randomExtended(low, high);
        return Extended::FromBits({a.Bits().signAndExponent, a.Bits().significand & 0xFFFFFF0000000000});
    };
    // Arguments: typed degrees (up to 6 decimals), random binary64 degrees,
    // random significands.
    const std::function<Extended(std::size_t)> angleShapes[] = {
        [&](std::size_t) {
            // As a user types them; the program reads text correctly rounded, as strtod.
            static constexpr long long kPowers[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
            const int decimals = static_cast<int>(engine() % 7);
            char text[48];
            std::snprintf(text, sizeof text, "%lld.%0*lld", static_cast<long long>(engine() % 100000), decimals,
                          static_cast<long long>(engine() % kPowers[decimals]));
            return radians(std::strtod(text, nullptr));
        },
        [&](std::size_t) {
            const int exponent = static_cast<int>(engine() % 64) - 40;
            const std::uint64_t bits = (engine() & 0x000FFFFFFFFFFFFF) | (std::uint64_t(1023 + exponent) << 52);
            return radians(std::bit_cast<double>(bits));
        },
        [&](std::size_t) { return randomExtended(-70, 45); },
        [&](std::size_t) { return shortSignificand(-45, 10); },
    };
    Closest sine(kept), cosine(kept), arcTangent(kept);
    for (const auto& shape : angleShapes) {
        for (std::size_t i = 0; i < samples; ++i) {
            const Extended a = shape(i);
            if (!Load(a, x) || mpfr_get_exp(x) > 63) continue;
            SineOrCosine(value, x, false);
            sine.Offer(a.Bits(), MidpointDistance(value));
            SineOrCosine(value, x, true);
            cosine.Offer(a.Bits(), MidpointDistance(value));
        }
    }
    // Quotients: y / x of two binary32 values, and random significands.
    for (std::size_t i = 0; i < 3 * samples; ++i) {
        const Extended q = i % 3 == 0   ? randomExtended(-64, 64)
                           : i % 3 == 1 ? shortSignificand(-45, 45)
                                        : Div(Extended::FromBinary32(Binary32(randomFloat())),
                                              Extended::FromBinary32(Binary32(randomFloat())));
        if (!Load(q, x)) continue;
        mpfr_atan(value, x, MPFR_RNDN);
        arcTangent.Offer(q.Bits(), MidpointDistance(value));
    }
    Print("Sine", sine);
    Print("Cosine", cosine);
    Print("ArcTangent", arcTangent);

    // The arguments that the fast evaluations leave to MPFR among the
    // short significands (17 bits) at exponents -40..62.
    const struct {
        const char* name;
        Extended (*function)(Extended);
    } functions[] = {{"Sine", Sine}, {"Cosine", Cosine}, {"ArcTangent", ArcTangent}};
    for (const auto& f : functions) {
        std::printf("// %s: hard cases of the fast evaluation\n", f.name);
        for (int exponent = -40; exponent <= 62; ++exponent) {
            for (std::uint64_t bits = 0; bits < (1u << 16); ++bits) {
                const ExtendedBits a{static_cast<std::uint16_t>(16383 + exponent),
                                     (std::uint64_t{1} << 63) | (bits << 47)};
                const std::uint64_t before = HardCaseCount();
                f.function(Extended::FromBits(a));
                if (HardCaseCount() != before)
                    std::printf("{0x%04X, 0x%016llX},\n", a.signAndExponent,
                                static_cast<unsigned long long>(a.significand));
            }
        }
    }
    mpfr_clears(x, value, static_cast<mpfr_ptr>(nullptr));
    return 0;
}
