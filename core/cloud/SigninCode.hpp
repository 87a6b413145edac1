#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

// One-time sign-in codes: reading what the user types, showing a code, and the
// "norvalle://signin?code=" links that carry one. A code or link is a credential:
// none of these texts may go into a diagnostic line.
namespace norvalle::SigninCode {

inline constexpr std::size_t length = 8;
// Capital letters without I, L and O, then the digits 2 to 9.
inline constexpr std::string_view alphabet = "ABCDEFGHJKMNPQRSTUVWXYZ23456789";
// Dropped between symbols: hyphen-minus, hyphen, non-breaking hyphen, figure dash,
// en dash, em dash.
inline constexpr std::array<std::string_view, 6> separators{"-",      "\u2010", "\u2011",
                                                            "\u2012", "\u2013", "\u2014"};
inline constexpr std::string_view linkPrefix = "norvalle://signin?";

// What reading a typed code or an opened link gives. `code` is empty unless the
// reading is valid.
class Reading {
public:
    enum class Case { valid, invalid, notALink };

    static Reading valid(std::string code) { return Reading(Case::valid, std::move(code)); }
    static Reading invalid() { return Reading(Case::invalid, {}); }
    static Reading notALink() { return Reading(Case::notALink, {}); }

    Case kind() const { return kind_; }
    const std::string& code() const { return code_; }

    bool operator==(const Reading&) const = default;

private:
    Reading(Case kind, std::string code) : kind_(kind), code_(std::move(code)) {}

    Case kind_;
    std::string code_;
};

// White space and separators dropped, then upper-cased: valid when exactly
// `length` symbols of the alphabet remain. Never notALink.
Reading normalize(std::string_view typed);

// The first four characters, "-", then the rest: "ABCD-EFGH".
std::string display(std::string_view code);

// "norvalle://signin?code=" followed by the code as it is.
std::string link(std::string_view code);

// The code of the first "code" item of an opened link's query, normalised. The
// prefix is matched without regard to case; a query that is not well-formed reads
// as invalid.
Reading reading(std::string_view url);

} // namespace norvalle::SigninCode
