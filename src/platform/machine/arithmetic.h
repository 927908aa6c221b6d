// The rounding rule of all layout percentages, scalings and gauges.
#pragma once

#include <cstdint>

namespace kestrel {

// a * b / c, rounded half up for operands that are not negative; 0 when c is 0. Twice the remainder plus one
// is compared with c as unsigned 16-bit words, so a small negative remainder gives the quotient plus one and
// one of more than half of c does not.
constexpr int sys_mul_div_round(int a, int b, int c) {
    if (c == 0) return 0;
    const std::int64_t product = std::int64_t{a} * b;
    const bool round_up = static_cast<std::uint16_t>(2 * (product % c) + 1) > static_cast<std::uint16_t>(c);
    return static_cast<int>(product / c + (round_up ? 1 : 0));
}

}  // namespace kestrel
