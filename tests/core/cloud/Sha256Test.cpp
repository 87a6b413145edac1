/*
 * Checks the digest code in two ways: fixed messages against published digests in hexadecimal, and
 * then generated messages against OpenSSL, compared as raw bytes.
 */
#include "core/cloud/Sha256.hpp"

#include <gtest/gtest.h>
#include <openssl/sha.h>
#include <string>

namespace norvalle {
namespace {

TEST(Sha256, GivesTheStandardsKnownAnswers) {
    struct Case {
        std::string message;
        const char* digest;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1'000'000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sha256Hex(c.message), c.digest) << c.message.size() << " bytes";
}

// Every length across the one- and two-block ends, against OpenSSL's digest.
TEST(Sha256, AgreesWithOpenSSLAtEveryLengthAroundTheBlockEnds) {
    std::string message;
    // Padding needs nine bytes, so 55 is the last length that fits one block and 56 needs a
    // second; the same step returns at 119 and 120.
    for (std::size_t length = 0; length <= 200; ++length) {
        Sha256Digest expected{};
        SHA256(reinterpret_cast<const unsigned char*>(message.data()), message.size(),
               expected.data());
        EXPECT_EQ(sha256(message), expected) << length << " bytes";
        // Appended after the comparison, so the message is exactly length bytes long in each pass.
        // The cast keeps the low byte: length 7 gives 270, stored as 14.
        message += static_cast<char>(length * 37 + 11);
    }
}

} // namespace
} // namespace norvalle
