// The extended arithmetic's operations evaluated by MPFR, each rounded once
// to 64 bits: all of them for the reference backend, and the five functions
// for the portable one where its fast evaluation cannot decide the
// rounding.
//
// Operands are lent to MPFR as views (mpfr_custom_init_set on limbs on the
// stack), so no operation allocates. NaN operands never reach MPFR: they
// propagate as the x87 unit propagates them (a signalling NaN is quieted
// and raises invalid), and the operands the unit rejects outright (unnormals,
// pseudo-NaNs and pseudo-infinities) give the invalid flag and the default
// NaN. With that done, a NaN out of MPFR always means an invalid operation.
//
// Error bound: the basic operations are correctly rounded. Sine, Cosine,
// ArcTangent and TwoToXMinusOne are correctly rounded functions of their
// (exactly reduced) argument. YLog2X rounds y times log2(x) carried to 128
// bits: off the correct rounding only within 2^-127 (relative) of a
// midpoint.
#include "conversion/MpfrFunctions.h"

#include "conversion/SoftwareFormat.h"

#include <gmp.h>
#include <mpfr.h>

#include <cfenv>
#include <cfloat>
#include <cstring>

namespace conversor {
CONVERSOR_BACKEND_BEGIN

namespace {

using namespace detail;

static_assert(GMP_NUMB_BITS == 64 || GMP_NUMB_BITS == 32, "limbs of 32 or 64 bits");
static_assert(MPFR_VERSION >= MPFR_VERSION_NUM(4, 2, 0), "mpfr_exp2m1 needs MPFR 4.2");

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

namespace detail {

Extended AddByMpfr(Extended a, Extended b) { return Binary(a, b, mpfr_add); }
Extended SubByMpfr(Extended a, Extended b) { return Binary(a, b, mpfr_sub); }
Extended MulByMpfr(Extended a, Extended b) { return Binary(a, b, mpfr_mul); }

Extended DivByMpfr(Extended a, Extended b)
{
    const Decoded da = Decode(a), db = Decode(b);
    // MPFR gives the infinity; the flag is the unit's.
    if (db.kind == Kind::Zero && da.kind == Kind::Finite) Raise(detail::kZeroDivideFlag);
    return Binary(a, b, mpfr_div);
}

// As the x87 build compiles `<`: an ordered comparison (FCOMI), so any NaN
// or unsupported operand raises invalid, as IEEE 754's compareSignalingLess.
bool LessByMpfr(Extended a, Extended b)
{
    const Decoded da = Decode(a), db = Decode(b);
    if (NeedsNoArithmetic(da.kind) || NeedsNoArithmetic(db.kind)) {
        Raise(detail::kInvalidFlag);
        return false;
    }
    const Operand x(da), y(db);
    return mpfr_less_p(x.get(), y.get()) != 0;
}

Extended SineByMpfr(Extended a) { return SineOrCosine(a, false); }
Extended CosineByMpfr(Extended a) { return SineOrCosine(a, true); }

Extended ArcTangentByMpfr(Extended quotient) { return Unary(quotient, mpfr_atan); }

// log2(x) carried to 128 bits, then the product rounded once to 64. MPFR's
// special values give the unit's: log2(1) = +0, so y * log2(1) has the sign
// of y; 0 * log2(+inf), inf * log2(1), 0 * log2(0) and log2 of a negative x
// are NaN, the invalid operation. Only the division-by-zero flag of a zero
// x is the unit's own.
Extended YLog2XByMpfr(Extended y, Extended x)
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

Extended TwoToXMinusOneByMpfr(Extended f) { return Unary(f, mpfr_exp2m1); }

}  // namespace detail

CONVERSOR_BACKEND_END
}  // namespace conversor
