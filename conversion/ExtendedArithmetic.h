// The extended arithmetic's interface, stated once for the compiler to
// check: what a backend provides (conversion/Extended.h says what each
// operation computes). It is defined inside the backend's namespace,
// after the backend, so that the operations that take no Extended
// (PendingFault, ClearFlags) are found where the backend declares them.
// Each backend's source asserts that it satisfies it.
#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>

namespace conversor {

// The working formats have no native arithmetic, do not turn into float or
// double by themselves, and are made only from their own native type.
template <typename T>
concept HasNativeArithmetic = requires(T a) {
    a + a;
    a * a;
    -a;
};
static_assert(!HasNativeArithmetic<Binary32> && !HasNativeArithmetic<Binary64>);
static_assert(!std::is_convertible_v<Binary32, float> && !std::is_convertible_v<Binary64, double>);
static_assert(!std::is_convertible_v<float, Binary32> && !std::is_convertible_v<double, Binary64>);
static_assert(!std::is_constructible_v<Binary32, double> && !std::is_constructible_v<Binary64, float>);

CONVERSOR_BACKEND_BEGIN

// E is the backend's Extended: a value copied freely (it is passed by
// value everywhere), with constants built at compile time; Scope is its
// ArithmeticScope, made once around a run of operations and never copied.
template <typename E, typename Scope>
concept ExtendedArithmetic =
    std::semiregular<E> && std::is_trivially_copyable_v<E> &&
    std::is_nothrow_default_constructible_v<Scope> && !std::copy_constructible<Scope> &&
    // A constant from its fields is a constant expression.
    std::bool_constant<(E::FromBits(ExtendedBits{0x3FFF, 0x8000000000000000}), true)>::value &&
    requires(E a, E b, ExtendedBits bits, int i, std::int64_t i64, Binary32 s, Binary64 d) {
        // Fields and exact widenings.
        { E::FromBits(bits) } -> std::same_as<E>;
        { a.Bits() } -> std::same_as<ExtendedBits>;
        { E::FromInt(i) } -> std::same_as<E>;
        { E::FromInt64(i64) } -> std::same_as<E>;
        { E::FromBinary32(s) } -> std::same_as<E>;
        { E::FromBinary64(d) } -> std::same_as<E>;
        // The basic operations, each rounded once to Extended.
        { Add(a, b) } -> std::same_as<E>;
        { Sub(a, b) } -> std::same_as<E>;
        { Mul(a, b) } -> std::same_as<E>;
        { Div(a, b) } -> std::same_as<E>;
        { Negate(a) } -> std::same_as<E>;
        { Abs(a) } -> std::same_as<E>;
        { Less(a, b) } -> std::same_as<bool>;
        { RoundToInteger(a) } -> std::same_as<E>;
        { ToInt64(a) } -> std::same_as<std::int64_t>;
        // The stores, one rounding each.
        { StoreBinary32(a) } -> std::same_as<Binary32>;
        { StoreBinary64(a) } -> std::same_as<Binary64>;
        // The transcendental steps.
        { Sine(a) } -> std::same_as<E>;
        { Cosine(a) } -> std::same_as<E>;
        { ArcTangent(a) } -> std::same_as<E>;
        { YLog2X(a, b) } -> std::same_as<E>;
        { TwoToXMinusOne(a) } -> std::same_as<E>;
        { ScaleByPowerOfTwo(a, b) } -> std::same_as<E>;
        // The fault flags.
        { PendingFault() } -> std::same_as<Fault>;
        { ClearFlags() } -> std::same_as<void>;
    };

CONVERSOR_BACKEND_END
}  // namespace conversor
