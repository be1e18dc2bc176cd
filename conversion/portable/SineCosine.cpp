// Sine and Cosine (FSIN, FCOS) of the portable backend.
//
// Reduction, exact, as the x87 unit does it: with P/2 = M 2^-65 its 66-bit
// pi halved (M odd), x = k P/2 + r, k the integer nearest x / (P/2) (never a
// tie: M is odd and does not divide a 64-bit significand). For
// 2^-2 <= |x| < 2^62, |x| 2^65 and k M are integers below 2^127, so
// r 2^65 = |x| 2^65 - k M is exact, and nonzero. k comes from a 64-bit
// estimate of 1/(P/2) and is corrected until |r| <= P/4.
//
// Evaluation, in 128-bit fixed point, r held as a normalised significand so
// that a small r keeps its relative precision; z = r^2 <= (P/4)^2 < 0.6169:
//   sin r = r (1 - z S(z)),  S = 1/3! - z/5! + ... + z^14/31!
//   cos r = 1 - z C(z),      C = 1/2! - z/4! + ... + z^15/32!
// The terms left out are below z^16/33! < 2^-134 and z^17/34! < 2^-139.
// Error bound (fixed::AlternatingSeries, cmax = 1/6 and 1/24, z < 0.617):
// the sums are within 6 units of 2^-128, the products z S and z C within
// 5, so sin r is within 6 units of its significand's last bit, 12 after a
// normalising shift (16 is used), and cos r, in [0.7, 1), within 6 (8 is
// used). detail::RoundIfDecided rounds when that decides the rounding;
// otherwise MPFR evaluates the function (a counted hard case).
//
// Shortcuts, exact: for |x| < 2^-32, sin x rounds to x (x^2/6 < 2^-66 is
// below half of x's last place) and cos x to 1 (x^2/2 < 2^-65); the same for
// cos r with |r| < 2^-33. Infinities, NaNs, subnormals and |x| >= 2^62
// are left to MPFR.
#include "conversion/Extended.h"

#include "conversion/MpfrFunctions.h"
#include "conversion/SoftwareFormat.h"
#include "conversion/portable/TrigonometricSeries.h"
#include "conversion/portable/Rounding.h"

namespace conversor {
CONVERSOR_BACKEND_BEGIN

namespace {

using namespace detail;
using wide::UInt128;

// M = 0xC90FDAA22168C234C / 4: P/2 = M 2^-65.
constexpr UInt128 kHalfPi(0x3, 0x243F6A8885A308D3);
constexpr UInt128 kQuarterPi = kHalfPi >> 1;  // floor(M / 2)
// floor(2^129 / M) = floor(2^64 / (P/2)), for the estimate of k.
constexpr std::uint64_t kInverseHalfPi = fixed::PowerOfTwoDividedBy(129, kHalfPi);
static_assert(kInverseHalfPi == 0xA2F9836E4E44152A);  // 2/pi with the 66-bit pi

constexpr auto kFactorials = fixed::InverseFactorials<33>();
// 1/3!, 1/5!, ..., 1/31! and 1/2!, 1/4!, ..., 1/32!.
constexpr auto kSineSeries = [] {
    std::array<UInt128, 15> c{};
    for (std::size_t i = 0; i < c.size(); ++i) c[i] = kFactorials[2 * i + 3];
    return c;
}();
constexpr auto kCosineSeries = [] {
    std::array<UInt128, 16> c{};
    for (std::size_t i = 0; i < c.size(); ++i) c[i] = kFactorials[2 * i + 2];
    return c;
}();

// r = (-1)^negative significand 2^(exponent - 127), significand's top bit
// set, |r| <= P/4; `quarter` is k mod 4.
struct Remainder {
    UInt128 significand;
    int exponent;
    bool negative;
    unsigned quarter;
};

// |x| - k P/2 for |x| = significand 2^(exponent - 63), -32 <= exponent <= 61.
bool Reduce(std::uint64_t significand, int exponent, Remainder& r)
{
    if (exponent < -2) {  // below P/4 already
        r = {UInt128(significand, 0), exponent, false, 0};
        return true;
    }
    const UInt128 x = UInt128(0, significand) << (exponent + 2);  // |x| 2^65
    // floor(2 |x| / (P/2)) from below, halved with rounding: k or k - 1.
    std::uint64_t k = (wide::Multiply(significand, kInverseHalfPi) >> (126 - exponent)).Low();
    k = (k + 1) >> 1;
    for (int attempt = 0; attempt < 4; ++attempt) {
        const UInt128 multiple = fixed::MultiplySmall(kHalfPi, k);  // k P/2 2^65
        const bool below = multiple <= x;
        const UInt128 rest = below ? x - multiple : multiple - x;
        if (rest > kQuarterPi) {
            k = below ? k + 1 : k - 1;
            continue;
        }
        const int shift = fixed::CountLeadingZeros(rest);
        r = {rest << shift, 62 - shift, !below, static_cast<unsigned>(k & 3)};
        return true;
    }
    return false;
}

// r^2 2^128, truncated (one floor of the exact square).
UInt128 Square(const Remainder& r)
{
    return wide::MultiplyHigh(r.significand, r.significand) >> (-2 * r.exponent - 2);
}

Approximation SineOfRemainder(const Remainder& r, bool negative)
{
    const UInt128 z = Square(r);
    const UInt128 w = wide::MultiplyHigh(z, fixed::AlternatingSeries(kSineSeries, z));
    UInt128 s = r.significand - wide::MultiplyHigh(r.significand, w);
    int exponent = r.exponent;
    if (!(s.High() >> 63)) {  // 1 - w > 0.89: one shift at most
        s = s << 1;
        --exponent;
    }
    return {s, exponent, 16, negative};
}

Approximation CosineOfRemainder(const Remainder& r, bool negative)
{
    const UInt128 z = Square(r);
    const UInt128 w = wide::MultiplyHigh(z, fixed::AlternatingSeries(kCosineSeries, z));
    return {UInt128() - w, -1, 8, negative};  // 2^128 - w, in [0.7, 1) 2^128
}

Extended SineOrCosine(Extended a, bool cosine)
{
    const Decoded d = Decode(a);
    const auto slow = [&] { return cosine ? CosineByMpfr(a) : SineByMpfr(a); };
    if (d.kind != Kind::Finite || d.exponent < kMinNormalExponent || d.exponent >= 62) return slow();
    if (d.exponent < -32)
        return cosine ? Extended::FromInt(1) : Make(d.negative, d.exponent + kBias, d.significand);

    Remainder r;
    if (!Reduce(d.significand, d.exponent, r)) {
        CountHardCase();
        return slow();
    }
    // cos x = sin(x + pi/2); sin is odd, cos even.
    const unsigned quarter = cosine ? (r.quarter + 1) & 3u : r.quarter;
    const bool flip = ((quarter & 2) != 0) != (!cosine && d.negative);
    Extended result;
    if (quarter & 1) {
        if (r.exponent < -33) return flip ? Extended::FromInt(-1) : Extended::FromInt(1);
        if (RoundIfDecided(CosineOfRemainder(r, flip), result)) return result;
    } else {
        if (RoundIfDecided(SineOfRemainder(r, flip != r.negative), result)) return result;
    }
    CountHardCase();
    return slow();
}

}  // namespace

Extended Sine(Extended a) { return SineOrCosine(a, false); }
Extended Cosine(Extended a) { return SineOrCosine(a, true); }

CONVERSOR_BACKEND_END
}  // namespace conversor
