/*
 * Hashes a byte string in one call. Whole 64-byte blocks are folded straight from the caller's
 * memory, then a padded copy of the remainder, and the eight state words are written out as the
 * digest. The running state is a local that each fold updates by reference, so calls share
 * nothing. The hexadecimal form is made from the binary digest.
 */
#include "core/cloud/Sha256.hpp"

#include "core/text/Hexadecimal.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>

// SHA-256 as FIPS 180-4 defines it, here rather than through OpenSSL: the program
// needed nothing else of libcrypto, and loading its 4.5 MB took 3 to 5 ms of every
// start before the first frame.
namespace norvalle {
namespace {

using State = std::array<std::uint32_t, 8>;

constexpr State initialState{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                             0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

constexpr std::array<std::uint32_t, 64> roundConstants{
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

constexpr std::size_t blockBytes = 64;

// Needs bits between 1 and 31, since shifting a 32-bit value by 32 is undefined. The calls here
// pass 2 to 25.
constexpr std::uint32_t rotatedRight(std::uint32_t value, int bits) {
    return (value >> bits) | (value << (32 - bits));
}

// Folds one block of 64 bytes into the state.
void compress(State& state, const unsigned char* block) {
    std::array<std::uint32_t, 64> words{};
    // Joining bytes by shifts gives the same words on any byte order: 0x61, 0x62, 0x63, 0x80
    // become 0x61626380.
    for (std::size_t i = 0; i < 16; ++i)
        words[i] = std::uint32_t{block[4 * i]} << 24 | std::uint32_t{block[4 * i + 1]} << 16 |
                   std::uint32_t{block[4 * i + 2]} << 8 | std::uint32_t{block[4 * i + 3]};
    // Each further word depends on earlier ones, as far back as 16 places, so they must be filled
    // in ascending order. The sums wrap modulo 2^32, as the algorithm requires.
    for (std::size_t i = 16; i < 64; ++i) {
        const std::uint32_t low = words[i - 15];
        const std::uint32_t high = words[i - 2];
        words[i] = words[i - 16] + (rotatedRight(low, 7) ^ rotatedRight(low, 18) ^ (low >> 3)) +
                   words[i - 7] + (rotatedRight(high, 17) ^ rotatedRight(high, 19) ^ (high >> 10));
    }
    // The rounds change a copy, because the state from before the block is added back at the end.
    // The eight names refer to the copy's elements, so assigning to them changes `work`.
    State work = state;
    auto& [a, b, c, d, e, f, g, h] = work;
    for (std::size_t i = 0; i < 64; ++i) {
        const std::uint32_t first =
            h + (rotatedRight(e, 6) ^ rotatedRight(e, 11) ^ rotatedRight(e, 25)) +
            ((e & f) ^ (~e & g)) + roundConstants[i] + words[i];
        const std::uint32_t second =
            (rotatedRight(a, 2) ^ rotatedRight(a, 13) ^ rotatedRight(a, 22)) +
            ((a & b) ^ (a & c) ^ (b & c));
        // Moves from h down to a, so that each value is read before it is overwritten. Both sums
        // above must be taken first, from the old values.
        h = g;
        g = f;
        f = e;
        e = d + first;
        d = c;
        c = b;
        b = a;
        a = first + second;
    }
    for (std::size_t i = 0; i < state.size(); ++i)
        state[i] += work[i];
}

} // namespace

Sha256Digest sha256(std::string_view bytes) {
    State state = initialState;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // Rounds down to full blocks: 150 bytes give 128 here and leave 22 for the tail.
    const std::size_t whole = bytes.size() / blockBytes * blockBytes;
    for (std::size_t at = 0; at < whole; at += blockBytes)
        compress(state, data + at);
    // The last bytes, the 0x80 mark, zeros and the length in bits, big-endian, end the
    // message in one block or two.
    std::array<unsigned char, 2 * blockBytes> tail{};
    const std::size_t rest = bytes.size() - whole;
    // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (rest > 0)
        std::memcpy(tail.data(), data + whole, rest);
    tail[rest] = 0x80;
    // The mark and the length take nine bytes, so a rest of 55 still fits one block (55 + 9 = 64)
    // and a rest of 56 needs two.
    const std::size_t tailBytes = rest < blockBytes - 8 ? blockBytes : 2 * blockBytes;
    const std::uint64_t bits = std::uint64_t{bytes.size()} * 8;
    for (std::size_t i = 0; i < 8; ++i)
        tail[tailBytes - 1 - i] = static_cast<unsigned char>(bits >> (8 * i));
    for (std::size_t at = 0; at < tailBytes; at += blockBytes)
        compress(state, tail.data() + at);
    Sha256Digest digest{};
    // The shifts run 24, 16, 8, 0, so each word gives its highest byte first.
    for (std::size_t i = 0; i < state.size(); ++i)
        for (std::size_t byte = 0; byte < 4; ++byte)
            digest[4 * i + byte] = static_cast<unsigned char>(state[i] >> (24 - 8 * byte));
    return digest;
}

std::string sha256Hex(std::string_view bytes) {
    return text::lowercaseHex(sha256(bytes));
}

} // namespace norvalle
