/*
 * Checks the compressed form of a device file: JSON text packed as a bare DEFLATE stream. Payloads
 * are built both with the codec and with zlib directly, so that reading is not tested against the
 * codec's own writer alone. Inflating reports failure as an empty optional, while decoding also
 * checks the text and throws Unreadable with a reason. The refusals cover damaged streams,
 * unsuitable text and output beyond the size limit.
 */
#include "core/records/DeviceFileCodec.hpp"

#include <gtest/gtest.h>
#include <zlib.h>

namespace norvalle {
namespace {

// A raw DEFLATE stream made by zlib directly, independent of the codec's own encoder.
std::string rawDeflate(std::string_view bytes, int level = Z_BEST_SPEED) {
    z_stream stream{};
    // Negative window bits ask zlib for a raw stream with a 32 KiB window, without header or
    // checksum.
    EXPECT_EQ(deflateInit2(&stream, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // The bound is large enough for the whole result, which is why a single Z_FINISH call must
    // report Z_STREAM_END. The string is cut to the real length afterwards.
    std::string out(deflateBound(&stream, bytes.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

TEST(DeviceFileCodecTest, RoundTripsAndIsRawDeflate) {
    std::string json = R"({"a":[1,2,3],"b":"é"})";
    std::string compressed = DeviceFileCodec::encode(json);
    EXPECT_EQ(DeviceFileCodec::decode(compressed), json);
    // No zlib header: 0x78 would start a zlib stream at the default window size.
    EXPECT_NE(static_cast<unsigned char>(compressed[0]), 0x78);
    EXPECT_EQ(DeviceFileCodec::inflate(rawDeflate(json)), json);
}

TEST(DeviceFileCodecTest, LargeOutputComesOutWholeAndInOrder) {
    std::string json = "{\"k\":\"";
    // Multiplying by 7919 modulo the prime 100003 gives numbers that do not repeat within this
    // loop, so a lost or swapped block of output would change the text.
    for (int i = 0; json.size() < 300000; ++i) {
        json += std::to_string(i * 7919 % 100003);
    }
    json += "\"}";
    EXPECT_EQ(DeviceFileCodec::decode(DeviceFileCodec::encode(json)), json);
}

TEST(DeviceFileCodecTest, RefusesMalformedPayloads) {
    std::string valid = rawDeflate(R"({"a":1})");
    struct Case {
        const char* name;
        std::string payload;
    };
    // Stream faults come first, then streams that inflate well but hold unsuitable text. The zero
    // byte case passes an explicit length of 3, because a string built from the bare literal would
    // end before that byte.
    const Case cases[] = {
        {"empty input", ""},
        {"trailing byte", valid + "x"},
        {"cut stream", valid.substr(0, valid.size() - 1)},
        {"not deflate", "\xff\xff\xff\xff"},
        {"zlib header",
         [] {
             // The size starts as the buffer's capacity, and compress overwrites it with the
             // length used, which the resize below relies on.
             uLongf size = compressBound(7);
             std::string out(size, '\0');
             compress(reinterpret_cast<Bytef*>(out.data()), &size,
                      reinterpret_cast<const Bytef*>(R"({"a":1})"), 7);
             out.resize(size);
             return out;
         }()},
        {"empty text", rawDeflate("")},
        {"array", rawDeflate("[1]")},
        {"number", rawDeflate("12")},
        {"string", rawDeflate("\"s\"")},
        {"zero byte after object", rawDeflate(std::string("{}\0", 3))},
        {"invalid UTF-8", rawDeflate("{\"a\":\"\xc3\x28\"}")},
        {"overlong UTF-8", rawDeflate("{\"a\":\"\xc0\xaf\"}")},
        {"UTF-8 surrogate", rawDeflate("{\"a\":\"\xed\xa0\x80\"}")},
        {"not JSON", rawDeflate("{a}")},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(DeviceFileCodec::decode(c.payload), DeviceFileCodec::Unreadable) << c.name;
    }
    EXPECT_FALSE(DeviceFileCodec::inflate(valid + "x").has_value());
    EXPECT_FALSE(DeviceFileCodec::inflate("").has_value());
}

TEST(DeviceFileCodecTest, NamesTheFirstCheckAPayloadFails) {
    // Length 10 cuts the first text before its closing brace, so it breaks the zero byte, UTF-8
    // and JSON rules at once, and the zero byte must be the one named. The bare é in the third
    // text is valid UTF-8, so that text gets as far as the JSON check.
    const struct {
        std::string text;
        const char* reason;
    } cases[] = {
        {std::string("{\"a\":\"\xc3\x28\0\"}", 10), "zero byte"},
        {"{\"a\":\"\xc3\x28\"}", "not UTF-8"},
        {"{\"a\":\xc3\xa9}", "not JSON"},
        {"{\"a\":1,}", "not JSON"},
        {"[{}]", "not a JSON object"},
    };
    for (const auto& c : cases) {
        try {
            DeviceFileCodec::decode(rawDeflate(c.text));
            ADD_FAILURE() << c.reason << ": accepted";
        } catch (const DeviceFileCodec::Unreadable& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
    }
    const std::string text = "{\"a\":[\"\xc3\xa9\",{}]}";
    EXPECT_EQ(DeviceFileCodec::decode(rawDeflate(text)), text);
}

TEST(DeviceFileCodecTest, StopsAtTheOutputLimit) {
    // A bomb of a few hundred KiB that inflates to just over the limit, made one
    // MiB at a time.
    const std::string mebibyte(1 << 20, '0');
    z_stream stream{};
    ASSERT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY),
              Z_OK);
    std::string bomb;
    char buffer[1 << 16];
    // The extra chunk takes the total past the limit: a limit of 256 MiB gives 257 chunks.
    std::size_t chunks = DeviceFileCodec::maximumInflatedSize / mebibyte.size() + 1;
    for (std::size_t i = 0; i < chunks; ++i) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(mebibyte.data()));
        stream.avail_in = static_cast<uInt>(mebibyte.size());
        // Finishing on the last chunk alone keeps all chunks in one stream.
        int flush = i + 1 == chunks ? Z_FINISH : Z_NO_FLUSH;
        // A completely filled buffer may mean that zlib holds more output, so the loop runs until
        // a call leaves room to spare.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer);
            stream.avail_out = sizeof buffer;
            deflate(&stream, flush);
            bomb.append(buffer, sizeof buffer - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    EXPECT_FALSE(DeviceFileCodec::inflate(bomb).has_value());
    try {
        DeviceFileCodec::decode(bomb);
        ADD_FAILURE() << "decode accepted a payload beyond the limit";
    } catch (const DeviceFileCodec::Unreadable& error) {
        EXPECT_NE(std::string(error.what()).find("256 MiB"), std::string::npos) << error.what();
    }
}

} // namespace
} // namespace norvalle
