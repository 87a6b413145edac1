#pragma once

#include <string>

namespace norvalle {

// Appends the canonical JSON text of a number.
//
// An integral value of magnitude below 2^53 is written as a plain integer ("1",
// "-42", "0" for -0). Every other value is written with the shortest decimal digits
// that read back as the same double, laid out as JavaScript's Number-to-String
// does: with those k digits and the decimal exponent n (value = 0.d1...dk x 10^n),
//   k <= n <= 21   the digits, then n - k zeros             ("1152921504606847000")
//   0 < n <= 21    the digits with a point after n of them  ("100.5")
//   -6 < n <= 0    "0.", -n zeros, the digits               ("0.5", "0.000001")
//   otherwise      d1, "." and the other digits if any, "e", the sign ("+" or "-")
//                  and n - 1 without leading zeros          ("1e+21", "1.5e-7")
// Infinities and not-a-number, which JSON cannot carry and reading never gives,
// are written "null".
void appendJSONNumber(double value, std::string& out);

} // namespace norvalle
