// The extended arithmetic on MPFR: the operations, the limits of the
// formats, the flags and the scope.
//
// Every result is computed by MPFR rounded to nearest once, at 64 bits and
// in MPFR's own exponent range, which is far wider than the format's; then
// Limit() applies the format: overflow past the largest finite value and
// the coarser grid of the subnormals. The 64-bit rounding and the subnormal
// rounding together equal one rounding at the subnormal's precision because
// Limit() breaks a tie of the second by the ternary value of the first (the
// sign of rounded minus exact), as mpfr_subnormalize does. The stores to
// binary32 and binary64, FSCALE, FRNDINT and FISTP need no MPFR at all:
// they are rounding or shifting of the 64-bit significand in integers.
//
// Operands are lent to MPFR as views (mpfr_custom_init_set on limbs on the
// stack), so no operation allocates. NaN operands never reach MPFR: they
// propagate as the x87 unit propagates them (a signalling NaN is quieted
// and raises invalid), and the operands the unit rejects outright (unnormals,
// pseudo-NaNs and pseudo-infinities) give the invalid flag and the default
// NaN. With that done, a NaN out of MPFR always means an invalid operation.
//
// Error bound: Add, Sub, Mul, Div, the stores, RoundToInteger, ToInt64 and
// ScaleByPowerOfTwo are correctly rounded. Sine, Cosine, ArcTangent and
// TwoToXMinusOne are correctly rounded functions of their (exactly reduced)
// argument. YLog2X rounds y times log2(x) carried to 128 bits: off the
// correct rounding only within 2^-127 (relative) of a midpoint.
#include "conversion/Extended.h"

#include "conversion/ControlWords.h"

#include <gmp.h>
#include <mpfr.h>

#include <cfenv>
#include <cstring>

namespace conversor {
CONVERSOR_BACKEND_BEGIN

// This backend provides the whole interface the engine is written against.
static_assert(ExtendedArithmetic<Extended, ArithmeticScope>);

namespace {

static_assert(GMP_NUMB_BITS == 64 || GMP_NUMB_BITS == 32, "limbs of 32 or 64 bits");
static_assert(MPFR_VERSION >= MPFR_VERSION_NUM(4, 2, 0), "mpfr_exp2m1 needs MPFR 4.2");

constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;
constexpr int kBias = 16383;
constexpr int kMinNormalExponent = -16382;  // unbiased
constexpr int kMaxExponent = 16383;

// The x87 default NaN (the "real indefinite"), the result of an invalid
// operation.
constexpr Extended kIndefinite = Extended::FromBits({0xFFFF, 0xC000000000000000});

void Raise(unsigned flag) { detail::faultFlags |= flag; }

// ---------------------------------------------------------------------------
// Decoding the format.

enum class Kind { Zero, Finite, Infinity, QuietNaN, SignalingNaN, Unsupported };

// A value taken apart: for Finite, value = significand * 2^(exponent - 63)
// with the integer bit of the significand set, subnormals normalised.
struct Decoded {
    Kind kind;
    bool negative;
    int exponent;
    std::uint64_t significand;
};

Decoded Decode(Extended value)
{
    const ExtendedBits bits = value.Bits();
    const bool negative = (bits.signAndExponent & 0x8000) != 0;
    const int field = bits.signAndExponent & 0x7FFF;
    const std::uint64_t s = bits.significand;
    if (field == 0x7FFF) {
        if (!(s & kIntegerBit)) return {Kind::Unsupported, negative, 0, s};
        if ((s << 1) == 0) return {Kind::Infinity, negative, 0, s};
        return {(s & kQuietBit) ? Kind::QuietNaN : Kind::SignalingNaN, negative, 0, s};
    }
    if (field == 0) {
        if (s == 0) return {Kind::Zero, negative, 0, 0};
        // A subnormal, or a pseudo-denormal (integer bit set), which the
        // unit reads as the same value with the exponent field 1.
        const int shift = std::countl_zero(s);
        return {Kind::Finite, negative, kMinNormalExponent - shift, s << shift};
    }
    if (!(s & kIntegerBit)) return {Kind::Unsupported, negative, 0, s};  // an unnormal
    return {Kind::Finite, negative, field - kBias, s};
}

constexpr bool IsNaN(Kind kind) { return kind == Kind::QuietNaN || kind == Kind::SignalingNaN; }
constexpr bool NeedsNoArithmetic(Kind kind) { return IsNaN(kind) || kind == Kind::Unsupported; }

Extended Make(bool negative, int biasedExponent, std::uint64_t significand)
{
    return Extended::FromBits(
        {static_cast<std::uint16_t>((negative ? 0x8000 : 0) | biasedExponent), significand});
}
Extended Infinity(bool negative) { return Make(negative, 0x7FFF, kIntegerBit); }
Extended Zero(bool negative) { return Make(negative, 0, 0); }
Extended Quieted(Extended nan)
{
    const ExtendedBits bits = nan.Bits();
    return Extended::FromBits({bits.signAndExponent, bits.significand | kQuietBit});
}

// The result of a one-operand instruction whose operand is a NaN or not
// accepted by the unit.
Extended NaNResult(Extended a, const Decoded& da)
{
    if (da.kind == Kind::Unsupported) {
        Raise(detail::kInvalidFlag);
        return kIndefinite;
    }
    if (da.kind == Kind::SignalingNaN) Raise(detail::kInvalidFlag);
    return Quieted(a);
}

// The same for two operands: a QNaN wins over an SNaN, and of two NaNs of
// the same kind the one with the larger significand.
Extended NaNResult(Extended a, const Decoded& da, Extended b, const Decoded& db)
{
    if (da.kind == Kind::Unsupported || db.kind == Kind::Unsupported) {
        Raise(detail::kInvalidFlag);
        return kIndefinite;
    }
    if (da.kind == Kind::SignalingNaN || db.kind == Kind::SignalingNaN) Raise(detail::kInvalidFlag);
    if (!IsNaN(db.kind)) return Quieted(a);
    if (!IsNaN(da.kind)) return Quieted(b);
    if (da.kind != db.kind) return da.kind == Kind::QuietNaN ? a : b;
    return Quieted((da.significand << 2) >= (db.significand << 2) ? a : b);
}

// ---------------------------------------------------------------------------
// Rounding in integers.

// significand / 2^drop rounded to nearest, ties to even, for 1 <= drop.
// `away` is the sign of (rounded - exact) of an earlier rounding that made
// `significand` (0 when it is exact): it decides what looks like a tie.
std::uint64_t RoundShift(std::uint64_t significand, int drop, int away = 0)
{
    if (drop > 64) return 0;  // below half of the last place: the integer bit alone is < 1/2
    const std::uint64_t kept = drop == 64 ? 0 : significand >> drop;
    const std::uint64_t rest = drop == 64 ? significand : significand & ((std::uint64_t{1} << drop) - 1);
    const std::uint64_t half = std::uint64_t{1} << (drop - 1);
    const bool up = rest > half || (rest == half && (away < 0 || (away == 0 && (kept & 1))));
    return kept + (up ? 1 : 0);
}

// A value rounded to 64 bits with an unbounded exponent (significand with
// its integer bit set, unbiased exponent, `away` the sign of |rounded| -
// |exact|) brought into the format: overflow to infinity with the flag, or
// the second rounding of a subnormal.
Extended Limit(bool negative, long exponent, std::uint64_t significand, int away)
{
    if (exponent > kMaxExponent) {
        Raise(detail::kOverflowFlag);
        return Infinity(negative);
    }
    if (exponent >= kMinNormalExponent) return Make(negative, static_cast<int>(exponent + kBias), significand);
    const long drop = kMinNormalExponent - exponent;
    const std::uint64_t kept = RoundShift(significand, drop > 65 ? 65 : static_cast<int>(drop), away);
    // A carry into the integer bit makes the smallest normal, whose
    // exponent field is 1; any other result keeps the field 0.
    return Make(negative, (kept & kIntegerBit) ? 1 : 0, kept);
}

// A binary format of `precision` significand bits and the exponents
// [minExponent, maxExponent] of its normal values, unbiased.
struct BinaryFormat {
    int precision, exponentBits, minExponent, maxExponent;
};
constexpr BinaryFormat kBinary32{24, 8, -126, 127};
constexpr BinaryFormat kBinary64{53, 11, -1022, 1023};

// The bits of the value stored in the binary format, rounded once.
std::uint64_t Store(Extended value, BinaryFormat format)
{
    const int p = format.precision;
    const std::uint64_t fractionMask = (std::uint64_t{1} << (p - 1)) - 1;
    const int exponentBits = format.exponentBits;
    const std::uint64_t exponentAllOnes = ((std::uint64_t{1} << exponentBits) - 1) << (p - 1);
    const std::uint64_t signBit = std::uint64_t{1} << (p - 1 + exponentBits);

    const Decoded d = Decode(value);
    const std::uint64_t sign = d.negative ? signBit : 0;
    switch (d.kind) {
    case Kind::Zero: return sign;
    case Kind::Infinity: return sign | exponentAllOnes;
    case Kind::Unsupported:
        Raise(detail::kInvalidFlag);
        return signBit | exponentAllOnes | (std::uint64_t{1} << (p - 2));
    case Kind::SignalingNaN:
    case Kind::QuietNaN:
        // The payload's leading bits, quieted.
        if (d.kind == Kind::SignalingNaN) Raise(detail::kInvalidFlag);
        return sign | exponentAllOnes | (std::uint64_t{1} << (p - 2)) | ((d.significand << 1) >> (65 - p));
    case Kind::Finite: break;
    }
    if (d.exponent >= format.minExponent) {
        std::uint64_t kept = RoundShift(d.significand, 64 - p);
        int exponent = d.exponent;
        if (kept >> p) {  // rounded up to the next power of two
            kept >>= 1;
            ++exponent;
        }
        if (exponent > format.maxExponent) {
            Raise(detail::kOverflowFlag);
            return sign | exponentAllOnes;
        }
        const std::uint64_t field = static_cast<std::uint64_t>(exponent + format.maxExponent);
        return sign | (field << (p - 1)) | (kept & fractionMask);
    }
    // A subnormal: the rounded value is the fraction field itself, and a
    // carry into bit p - 1 is the exponent field 1 of the smallest normal.
    return sign | RoundShift(d.significand, 64 - p + (format.minExponent - d.exponent));
}

// ---------------------------------------------------------------------------
// MPFR views.

constexpr int kLimbsPerWord = 64 / GMP_NUMB_BITS;

// 64-bit words, most significant first, into limbs, least significant first.
void PutWords(mp_limb_t* limbs, const std::uint64_t* words, int count)
{
    for (int i = 0; i < count; ++i) {
        const std::uint64_t word = words[count - 1 - i];
        if constexpr (GMP_NUMB_BITS == 64) {
            limbs[i] = static_cast<mp_limb_t>(word);
        } else {
            limbs[2 * i] = static_cast<mp_limb_t>(word & 0xFFFFFFFF);
            limbs[2 * i + 1] = static_cast<mp_limb_t>(word >> 32);
        }
    }
}
std::uint64_t GetTopWord(const mp_limb_t* limbs, int limbCount)
{
    if constexpr (GMP_NUMB_BITS == 64) {
        return limbs[limbCount - 1];
    } else {
        return (std::uint64_t{limbs[limbCount - 1]} << 32) | limbs[limbCount - 2];
    }
}

// A number of `Precision` bits whose significand lives in this object.
template <mpfr_prec_t Precision>
class Number {
public:
    static constexpr int kLimbs = static_cast<int>((Precision + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS);

    Number() { mpfr_custom_init_set(value_, MPFR_ZERO_KIND, 0, Precision, limbs_); }
    // A view of an Extended that is neither a NaN nor unsupported.
    explicit Number(const Decoded& d) requires(Precision == 64)
    {
        switch (d.kind) {
        case Kind::Finite:
            PutWords(limbs_, &d.significand, 1);
            mpfr_custom_init_set(value_, d.negative ? -MPFR_REGULAR_KIND : MPFR_REGULAR_KIND,
                                 d.exponent + 1, 64, limbs_);
            break;
        case Kind::Infinity:
            mpfr_custom_init_set(value_, d.negative ? -MPFR_INF_KIND : MPFR_INF_KIND, 0, 64, limbs_);
            break;
        default:
            mpfr_custom_init_set(value_, d.negative ? -MPFR_ZERO_KIND : MPFR_ZERO_KIND, 0, 64, limbs_);
            break;
        }
    }
    Number(const Number&) = delete;
    Number& operator=(const Number&) = delete;

    mpfr_ptr get() { return value_; }
    mpfr_srcptr get() const { return value_; }
    const mp_limb_t* limbs() const { return limbs_; }

private:
    mp_limb_t limbs_[kLimbs];
    mpfr_t value_;
};

using Operand = Number<64>;
using Result = Number<64>;

// The Extended of an MPFR result of precision 64, `ternary` the sign of
// (rounded - exact) of its computation.
Extended Finish(const Result& result, int ternary)
{
    mpfr_srcptr r = result.get();
    if (mpfr_nan_p(r)) {
        Raise(detail::kInvalidFlag);
        return kIndefinite;
    }
    const bool negative = mpfr_signbit(r) != 0;
    if (mpfr_inf_p(r)) return Infinity(negative);
    if (mpfr_zero_p(r)) return Zero(negative);
    const int away = ternary == 0 ? 0 : ((ternary > 0) != negative ? 1 : -1);
    return Limit(negative, mpfr_get_exp(r) - 1, GetTopWord(result.limbs(), Result::kLimbs), away);
}

using BinaryOp = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);
using UnaryOp = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

Extended Binary(Extended a, Extended b, BinaryOp op)
{
    const Decoded da = Decode(a), db = Decode(b);
    if (NeedsNoArithmetic(da.kind) || NeedsNoArithmetic(db.kind)) return NaNResult(a, da, b, db);
    const Operand x(da), y(db);
    Result r;
    const int ternary = op(r.get(), x.get(), y.get(), MPFR_RNDN);
    return Finish(r, ternary);
}

Extended Unary(Extended a, UnaryOp op)
{
    const Decoded da = Decode(a);
    if (NeedsNoArithmetic(da.kind)) return NaNResult(a, da);
    const Operand x(da);
    Result r;
    const int ternary = op(r.get(), x.get(), MPFR_RNDN);
    return Finish(r, ternary);
}

// pi as the unit's argument reduction knows it: 66 significant bits,
// 0xC90FDAA22168C234C * 2^-66. Its half is the step of the reduction.
class HalfReductionPi {
public:
    HalfReductionPi()
    {
        // The 68-bit integer 0xC90FDAA22168C234C, left-aligned in two words;
        // as a fraction 0.C90F... its value is P / 4, so P / 2 has exponent 1.
        const std::uint64_t words[2] = {0xC90FDAA22168C234, 0xC000000000000000};
        // Declared at the 128 bits of the two words: at 66 bits MPFR would
        // read only the three lowest of four 32-bit limbs, and so miss the
        // top one. The trailing zeros change no result.
        PutWords(limbs_, words, 2);
        mpfr_custom_init_set(value_, MPFR_REGULAR_KIND, 1, 128, limbs_);
    }
    mpfr_srcptr get() const { return value_; }

private:
    mp_limb_t limbs_[2 * kLimbsPerWord];
    mpfr_t value_;
};
const HalfReductionPi kHalfReductionPi;

// FSIN and FCOS: r = x - k * P/2 with k the integer nearest x / (P/2), both
// exact; then sin(x) is sin r, cos r, -sin r or -cos r for k mod 4 = 0, 1,
// 2, 3, and cos(x) likewise one step further. The quotient is carried to
// 192 bits: x / (P/2) is at least 2^-67 away from any half-integer (P/2
// has 66 significant bits, x lies on a grid no finer than 2^-64 once it
// exceeds P/4) and below 2^63, so 192 bits place k without doubt. k * P/2
// needs 63 + 66 bits and r, between 2^63 and 2^-66, 129 bits: 192 hold both
// exactly.
Extended SineOrCosine(Extended a, bool cosine)
{
    const Decoded d = Decode(a);
    if (NeedsNoArithmetic(d.kind)) return NaNResult(a, d);
    if (d.kind == Kind::Infinity) {
        Raise(detail::kInvalidFlag);
        return kIndefinite;
    }
    if (d.kind == Kind::Zero) return cosine ? Extended::FromInt(1) : a;
    // Out of the instructions' range: +0, without a flag, as the x87
    // backend gives (docs/behaviour.md).
    if (d.exponent >= 63) return Extended();

    const Operand x(d);
    Number<192> k;
    mpfr_div(k.get(), x.get(), kHalfReductionPi.get(), MPFR_RNDN);
    mpfr_rint(k.get(), k.get(), MPFR_RNDN);

    Number<192> reduced;
    unsigned quarter = 0;
    if (mpfr_zero_p(k.get())) {
        mpfr_set(reduced.get(), x.get(), MPFR_RNDN);
    } else {
        Number<192> multiple;
        mpfr_mul(multiple.get(), k.get(), kHalfReductionPi.get(), MPFR_RNDN);
        mpfr_sub(reduced.get(), x.get(), multiple.get(), MPFR_RNDN);
        // k mod 4 from the remainder, which has the sign of k and |.| < 4;
        // k itself may not fit a long.
        Number<192> remainder;
        mpfr_fmod_ui(remainder.get(), k.get(), 4, MPFR_RNDN);
        quarter = static_cast<unsigned>(mpfr_get_si(remainder.get(), MPFR_RNDN) + 4) & 3u;
    }

    // The quarter turns: for the cosine, cos(x) = sin(x + pi/2).
    if (cosine) quarter = (quarter + 1) & 3u;
    Result r;
    int ternary = (quarter & 1) ? mpfr_cos(r.get(), reduced.get(), MPFR_RNDN)
                                : mpfr_sin(r.get(), reduced.get(), MPFR_RNDN);
    if (quarter & 2) {
        mpfr_neg(r.get(), r.get(), MPFR_RNDN);  // exact; rounding to nearest is symmetric
        ternary = -ternary;
    }
    return Finish(r, ternary);
}

}  // namespace

// ---------------------------------------------------------------------------
// Widenings.

Extended Extended::FromBinary32(Binary32 value)
{
    const auto bits = std::bit_cast<std::uint32_t>(value.Native());
    const bool negative = (bits >> 31) != 0;
    const int field = static_cast<int>((bits >> 23) & 0xFF);
    const std::uint64_t fraction = bits & 0x7FFFFF;
    if (field == 0xFF) {
        if (fraction == 0) return Infinity(negative);
        if (!(fraction & 0x400000)) Raise(detail::kInvalidFlag);  // a signalling NaN
        return Make(negative, 0x7FFF, kIntegerBit | kQuietBit | (fraction << 40));
    }
    if (field == 0) {
        if (fraction == 0) return Zero(negative);
        const int shift = std::countl_zero(fraction);
        return Make(negative, -149 + 63 - shift + kBias, fraction << shift);
    }
    return Make(negative, field - 127 + kBias, kIntegerBit | (fraction << 40));
}

Extended Extended::FromBinary64(Binary64 value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value.Native());
    const bool negative = (bits >> 63) != 0;
    const int field = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & 0xFFFFFFFFFFFFF;
    if (field == 0x7FF) {
        if (fraction == 0) return Infinity(negative);
        if (!(fraction & 0x8000000000000)) Raise(detail::kInvalidFlag);
        return Make(negative, 0x7FFF, kIntegerBit | kQuietBit | (fraction << 11));
    }
    if (field == 0) {
        if (fraction == 0) return Zero(negative);
        const int shift = std::countl_zero(fraction);
        return Make(negative, -1074 + 63 - shift + kBias, fraction << shift);
    }
    return Make(negative, field - 1023 + kBias, kIntegerBit | (fraction << 11));
}

#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
namespace {
// The x87 format in memory: significand, then sign and exponent, padded.
struct LongDoubleMemory {
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::uint16_t padding[(sizeof(long double) - 10) / 2];
};
static_assert(sizeof(LongDoubleMemory) == sizeof(long double));
}  // namespace

Extended::Extended(long double value)
{
    LongDoubleMemory m;
    std::memcpy(&m, &value, sizeof m);
    *this = FromBits({m.signAndExponent, m.significand});
}

long double Extended::Raw() const
{
    const LongDoubleMemory m{significand_, signAndExponent_, {}};
    long double value;
    std::memcpy(&value, &m, sizeof value);
    return value;
}
#else
// Elsewhere MPFR converts: exactly where long double is wider than the
// format (binary128), rounded where it is narrower. MPFR does that in long
// double arithmetic, which raises the processor's flags (overflow for the
// largest binary128, underflow and inexact for small values); the caller's
// flags are kept out of it.
namespace {
class KeepFloatingPointState {
public:
    KeepFloatingPointState() { std::feholdexcept(&saved_); }
    ~KeepFloatingPointState() { std::fesetenv(&saved_); }
    KeepFloatingPointState(const KeepFloatingPointState&) = delete;
    KeepFloatingPointState& operator=(const KeepFloatingPointState&) = delete;

private:
    std::fenv_t saved_;
};
}  // namespace

Extended::Extended(long double value)
{
    const KeepFloatingPointState keep;
    Result r;
    const int ternary = mpfr_set_ld(r.get(), value, MPFR_RNDN);
    *this = mpfr_nan_p(r.get()) ? Quieted(Make(false, 0x7FFF, kIntegerBit)) : Finish(r, ternary);
}

long double Extended::Raw() const
{
    const Decoded d = Decode(*this);
    if (NeedsNoArithmetic(d.kind)) return __builtin_nanl("");
    const KeepFloatingPointState keep;
    const Operand x(d);
    return mpfr_get_ld(x.get(), MPFR_RNDN);
}
#endif

// ---------------------------------------------------------------------------
// The operations.

Extended Add(Extended a, Extended b) { return Binary(a, b, mpfr_add); }
Extended Sub(Extended a, Extended b) { return Binary(a, b, mpfr_sub); }
Extended Mul(Extended a, Extended b) { return Binary(a, b, mpfr_mul); }

Extended Div(Extended a, Extended b)
{
    const Decoded da = Decode(a), db = Decode(b);
    // MPFR gives the infinity; the flag is the unit's.
    if (db.kind == Kind::Zero && da.kind == Kind::Finite) Raise(detail::kZeroDivideFlag);
    return Binary(a, b, mpfr_div);
}

// As the x87 build compiles `<`: an ordered comparison (FCOMI), so any NaN
// or unsupported operand raises invalid, as IEEE 754's compareSignalingLess.
bool Less(Extended a, Extended b)
{
    const Decoded da = Decode(a), db = Decode(b);
    if (NeedsNoArithmetic(da.kind) || NeedsNoArithmetic(db.kind)) {
        Raise(detail::kInvalidFlag);
        return false;
    }
    const Operand x(da), y(db);
    return mpfr_less_p(x.get(), y.get()) != 0;
}

Extended RoundToInteger(Extended a)
{
    const Decoded d = Decode(a);
    if (NeedsNoArithmetic(d.kind)) return NaNResult(a, d);
    if (d.kind != Kind::Finite || d.exponent >= 63) return a;  // already integral
    if (d.exponent < -1) return Zero(d.negative);              // below 1/2
    const std::uint64_t integer = RoundShift(d.significand, 63 - d.exponent);
    return integer == 0 ? Zero(d.negative)
                        : Limit(d.negative, 63 - std::countl_zero(integer),
                                integer << std::countl_zero(integer), 0);
}

std::int64_t ToInt64(Extended a)
{
    constexpr std::int64_t kIntegerIndefinite = INT64_MIN;
    const Decoded d = Decode(a);
    if (d.kind == Kind::Zero) return 0;
    if (d.kind != Kind::Finite) {
        Raise(detail::kInvalidFlag);
        return kIntegerIndefinite;
    }
    const std::uint64_t magnitude = d.exponent >= 63 ? (d.exponent == 63 ? d.significand : ~std::uint64_t{0})
                                                     : RoundShift(d.significand, 63 - d.exponent);
    if (d.negative && magnitude == kIntegerBit) return INT64_MIN;
    if (magnitude >= kIntegerBit) {
        Raise(detail::kInvalidFlag);
        return kIntegerIndefinite;
    }
    const auto value = static_cast<std::int64_t>(magnitude);
    return d.negative ? -value : value;
}

Binary32 StoreBinary32(Extended a)
{
    return Binary32(std::bit_cast<float>(static_cast<std::uint32_t>(Store(a, kBinary32))));
}
Binary64 StoreBinary64(Extended a) { return Binary64(std::bit_cast<double>(Store(a, kBinary64))); }

Extended Sine(Extended a) { return SineOrCosine(a, false); }
Extended Cosine(Extended a) { return SineOrCosine(a, true); }

Extended ArcTangent(Extended quotient) { return Unary(quotient, mpfr_atan); }

// log2(x) carried to 128 bits, then the product rounded once to 64. MPFR's
// special values give the unit's: log2(1) = +0, so y * log2(1) has the sign
// of y; 0 * log2(+inf), inf * log2(1), 0 * log2(0) and log2 of a negative x
// are NaN, the invalid operation. Only the division-by-zero flag of a zero
// x is the unit's own.
Extended YLog2X(Extended y, Extended x)
{
    const Decoded dy = Decode(y), dx = Decode(x);
    if (NeedsNoArithmetic(dy.kind) || NeedsNoArithmetic(dx.kind)) return NaNResult(y, dy, x, dx);
    if (dx.kind == Kind::Zero && dy.kind == Kind::Finite) Raise(detail::kZeroDivideFlag);
    const Operand vy(dy), vx(dx);
    Number<128> logarithm;
    mpfr_log2(logarithm.get(), vx.get(), MPFR_RNDN);
    Result r;
    const int ternary = mpfr_mul(r.get(), vy.get(), logarithm.get(), MPFR_RNDN);
    return Finish(r, ternary);
}

Extended TwoToXMinusOne(Extended f) { return Unary(f, mpfr_exp2m1); }

// FSCALE: the exponent moves by trunc(n); no MPFR needed. A scale beyond
// 2^20 in magnitude takes any finite value out of the range either way, so
// it is clamped there to keep the exponent arithmetic small.
Extended ScaleByPowerOfTwo(Extended x, Extended n)
{
    const Decoded dx = Decode(x), dn = Decode(n);
    if (NeedsNoArithmetic(dx.kind) || NeedsNoArithmetic(dn.kind)) return NaNResult(x, dx, n, dn);
    if (dn.kind == Kind::Infinity) {
        const bool invalid = dn.negative ? dx.kind == Kind::Infinity : dx.kind == Kind::Zero;
        if (invalid) {
            Raise(detail::kInvalidFlag);
            return kIndefinite;
        }
        if (dx.kind != Kind::Finite) return x;
        return dn.negative ? Zero(dx.negative) : Infinity(dx.negative);
    }
    if (dx.kind != Kind::Finite) return x;
    long scale = 0;
    if (dn.kind == Kind::Finite && dn.exponent >= 0) {
        const long magnitude =
            dn.exponent >= 20 ? (1L << 20) : static_cast<long>(dn.significand >> (63 - dn.exponent));
        scale = dn.negative ? -magnitude : magnitude;
    }
    return Limit(dx.negative, dx.exponent + scale, dx.significand, 0);
}

// ---------------------------------------------------------------------------
// The scope.

#if defined(__i386__) || defined(__x86_64__)
namespace {
// Every SSE exception masked, rounding to nearest, no flush to zero: the
// modes MPFR's few double computations are written for.
constexpr std::uint32_t kWorkingMxcsr = 0x1F80;
constexpr std::uint32_t kMxcsrFlags = 0x003F;
}  // namespace
#endif

namespace {
// MPFR caches constants such as pi per thread. A thread that has converted
// frees them as it ends (conversor-cli's worker threads end before the
// program does), so they are not lost with the thread.
struct ThreadCaches {
    ~ThreadCaches() { mpfr_free_cache(); }
};
}  // namespace

// Out of line: at a call the i386 ABI leaves the x87 register stack empty,
// so the environment saved and restored there holds no value in flight.
__attribute__((noinline)) ArithmeticScope::ArithmeticScope() noexcept
    : callerFlags_(detail::faultFlags), callerMpfrFlags_(mpfr_flags_save()), callerMxcsr_(0)
{
    thread_local ThreadCaches caches;
    (void)caches;
    detail::faultFlags = 0;
#if defined(__i386__)
    // FNSTENV masks every exception; the control word loaded next sets the
    // modes in any case.
    __asm__ volatile("fnstenv %0" : "=m"(callerX87Environment_));
    const std::uint16_t control = kAbiControlWord;
    __asm__ volatile("fnclex\n\tfldcw %0" : : "m"(control) : "memory");
#endif
#if defined(__i386__) || defined(__x86_64__)
    __asm__ volatile("stmxcsr %0" : "=m"(callerMxcsr_));
    if ((callerMxcsr_ & ~kMxcsrFlags) != kWorkingMxcsr) {
        const std::uint32_t working = kWorkingMxcsr | (callerMxcsr_ & kMxcsrFlags);
        __asm__ volatile("ldmxcsr %0" : : "m"(working) : "memory");
    }
#endif
}

__attribute__((noinline)) ArithmeticScope::~ArithmeticScope()
{
    detail::faultFlags = callerFlags_;
    mpfr_flags_restore(callerMpfrFlags_, MPFR_FLAGS_ALL);
#if defined(__i386__)
    __asm__ volatile("fldenv %0" : : "m"(callerX87Environment_) : "memory");
#endif
#if defined(__i386__) || defined(__x86_64__)
    std::uint32_t mxcsr;
    __asm__ volatile("stmxcsr %0" : "=m"(mxcsr) : : "memory");
    if (mxcsr != callerMxcsr_) __asm__ volatile("ldmxcsr %0" : : "m"(callerMxcsr_) : "memory");
#endif
}

CONVERSOR_BACKEND_END
}  // namespace conversor
