#include "core/text/Utf16Order.hpp"

#include <algorithm>

namespace norvalle {

namespace {

// UTF-8 byte order is code point order. UTF-16 order differs only in that the
// characters above U+FFFF (surrogate units D800-DBFF) come before U+E000-U+FFFF.
// Within well-formed UTF-8 the first differing byte is either a continuation byte
// of two characters with the same lead byte (whose class then agrees) or a pair of
// lead bytes; so moving the lead bytes of U+E000-U+FFFF (0xEE, 0xEF) above all
// others turns byte order into UTF-16 order.
int byteRank(unsigned char byte) {
    return byte == 0xEE || byte == 0xEF ? byte + 0x100 : byte;
}

} // namespace

int utf16Compare(std::string_view a, std::string_view b) {
    const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    if (ia == a.end()) {
        return ib == b.end() ? 0 : -1;
    }
    if (ib == b.end()) {
        return 1;
    }
    return byteRank(static_cast<unsigned char>(*ia)) - byteRank(static_cast<unsigned char>(*ib));
}

bool utf16Precedes(std::string_view a, std::string_view b) {
    return utf16Compare(a, b) < 0;
}

} // namespace norvalle
