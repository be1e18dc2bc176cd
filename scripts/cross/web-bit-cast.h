// Included before every C++ file of the browser build (scripts/cross/web.cmake):
// emscripten 3.1.6's C++ library predates std::bit_cast, which the engine
// reads its values' bits with. The compiler's builtin is what the library
// defines it as where it has it. Only C++20, as std::bit_cast itself:
// GoogleTest and Google Benchmark are built for older C++ with it too.
#pragma once

#if __cplusplus >= 202002L
#include <version>
#endif

#if __cplusplus >= 202002L && !defined(__cpp_lib_bit_cast)
#include <type_traits>

namespace std {
template <class To, class From>
    requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
[[nodiscard]] constexpr To bit_cast(const From& from) noexcept
{
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
