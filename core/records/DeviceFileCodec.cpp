/*
 * Packs and unpacks raw DEFLATE payloads with zlib. Both directions run the same loop: InputFeed
 * hands over input in chunks, and the output passes through a fixed 64 KiB buffer into a growing
 * string. The loop for unpacking reports an outcome, which inflate reduces to a value or nothing
 * and decode turns into a specific error. Only decode goes on to check that the bytes are the text
 * of a JSON object.
 */
#include "core/records/DeviceFileCodec.hpp"

#include "core/json/JSONValue.hpp"
#include "core/json/Utf8Sequence.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <zlib.h>

namespace norvalle::DeviceFileCodec {
namespace {

// The minus sign asks zlib for a raw stream, and 15 gives a window of 2^15 = 32768 bytes. Both
// directions share the constant because a smaller window on the reading side could reject valid
// streams.
constexpr int rawDeflateWindowBits = -15;
constexpr std::size_t bufferSize = 65536;
constexpr std::size_t maximumChunk = UINT_MAX;

// Gives zlib the next chunk of the input once it has used up the last one; zlib
// counts its input in 32 bits.
struct InputFeed {
    // Points into the caller's bytes without owning them, so they must outlive the feed.
    const unsigned char* next;
    std::size_t remaining;

    explicit InputFeed(std::string_view bytes)
        : next(reinterpret_cast<const unsigned char*>(bytes.data())), remaining(bytes.size()) {}

    void refill(z_stream& stream) {
        // Refilling before zlib has used up its chunk would overwrite next_in and lose the unread
        // bytes.
        if (stream.avail_in == 0 && remaining > 0) {
            std::size_t chunk = std::min(remaining, maximumChunk);
            // zlib's field is not const by default, but zlib only reads the input.
            stream.next_in = const_cast<unsigned char*>(next);
            stream.avail_in = static_cast<uInt>(chunk);
            next += chunk;
            remaining -= chunk;
        }
    }
};

bool isValidUtf8(std::string_view bytes) {
    const char* end = bytes.data() + bytes.size();
    for (const char* p = bytes.data(); p < end;) {
        if (static_cast<unsigned char>(*p) < 0x80) {
            ++p;
            continue;
        }
        std::size_t length = utf8SequenceLength(p, end);
        // Zero marks an ill-formed sequence; stepping on by it would loop forever.
        if (length == 0) {
            return false;
        }
        p += length;
    }
    return true;
}

enum class InflateOutcome { complete, malformed, tooLarge };

// Releases the zlib stream on every path out.
struct Inflater {
    z_stream stream{};
    bool open = false;
    Inflater() { open = inflateInit2(&stream, rawDeflateWindowBits) == Z_OK; }
    ~Inflater() {
        if (open) {
            inflateEnd(&stream);
        }
    }
    // A copy would share zlib's internal state and release it a second time.
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
};

// Keeps the status of the set-up call, both to know whether there is a stream to end and to let
// encode report the code.
struct Deflater {
    z_stream stream{};
    int status;
    Deflater() {
        status = deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, rawDeflateWindowBits, 8,
                              Z_DEFAULT_STRATEGY);
    }
    ~Deflater() {
        if (status == Z_OK) {
            deflateEnd(&stream);
        }
    }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;
};

// Feeds the input in chunks zlib can count and streams the output through one
// fixed buffer.
InflateOutcome inflateInto(std::string_view compressed, std::string& result) {
    if (compressed.empty()) {
        return InflateOutcome::malformed;
    }
    Inflater inflater;
    if (!inflater.open) {
        return InflateOutcome::malformed;
    }
    z_stream& stream = inflater.stream;
    std::array<unsigned char, bufferSize> buffer;
    InputFeed input(compressed);
    for (;;) {
        input.refill(stream);
        stream.next_out = buffer.data();
        stream.avail_out = static_cast<uInt>(buffer.size());
        // Taken after the refill, so that a drop in this number means zlib consumed input during
        // this call.
        uInt availableBefore = stream.avail_in;
        int status = inflate(&stream, Z_NO_FLUSH);
        std::size_t produced = buffer.size() - stream.avail_out;
        // Tested before appending, so the result does not grow past the limit. 4096 full buffers
        // of 65536 bytes make exactly 268435456 and still pass; one more byte is refused.
        if (result.size() + produced > maximumInflatedSize) {
            return InflateOutcome::tooLarge;
        }
        result.append(reinterpret_cast<const char*>(buffer.data()), produced);
        if (status == Z_STREAM_END) {
            // Bytes after the end of the stream make the payload malformed. Both counts matter, as
            // avail_in covers only the current chunk.
            bool allConsumed = stream.avail_in == 0 && input.remaining == 0;
            return allConsumed ? InflateOutcome::complete : InflateOutcome::malformed;
        }
        // Z_BUF_ERROR only says that this call could not move forward, so it is left to the
        // progress test below.
        if (status != Z_OK && status != Z_BUF_ERROR) {
            return InflateOutcome::malformed;
        }
        bool progressed = produced > 0 || stream.avail_in != availableBefore;
        // Without this exit a truncated stream would bring the same Z_BUF_ERROR back on each round
        // and the loop would not end.
        if (!progressed && stream.avail_in == 0 && input.remaining == 0) {
            return InflateOutcome::malformed; // the stream was cut short
        }
    }
}

// Throws Unreadable naming the first check the payload fails, in this order: a zero
// byte, ill-formed UTF-8, not JSON, not an object.
[[noreturn]] void throwUnreadableText(std::string_view bytes) {
    if (bytes.find('\0') != std::string::npos) {
        throw Unreadable("zero byte in the payload");
    }
    if (!isValidUtf8(bytes)) {
        throw Unreadable("payload is not UTF-8");
    }
    try {
        // Called only for its exception. A text that parses here can have failed only by not being
        // an object, so this function must be given payloads that already failed isJSONObjectText.
        JSONValue::parsedKind(bytes);
    } catch (const JSONDecodingError&) {
        throw Unreadable("payload is not JSON");
    }
    throw Unreadable("payload is not a JSON object");
}

bool isJSONObjectText(std::string_view bytes) {
    try {
        return JSONValue::parsedKind(bytes) == JSONValue::Kind::object;
    } catch (const JSONDecodingError&) {
        return false;
    }
}

// A JSON text holds neither a zero byte nor ill-formed UTF-8, so one checking parse
// covers every test; the byte checks run only to name what a failing payload lacks.
void checkPayloadText(std::string_view bytes) {
    if (!isJSONObjectText(bytes)) {
        throwUnreadableText(bytes);
    }
}

} // namespace

Unreadable::Unreadable(const std::string& reason)
    : std::runtime_error("DeviceFileCodec: unreadable payload: " + reason) {}

std::string encode(std::string_view bytes) {
    Deflater deflater;
    if (deflater.status != Z_OK) {
        throw std::runtime_error("DeviceFileCodec: compressor unavailable (zlib " +
                                 std::to_string(deflater.status) + ")");
    }
    z_stream& stream = deflater.stream;
    std::string result;
    std::array<unsigned char, bufferSize> buffer;
    InputFeed input(bytes);
    int status = Z_OK;
    do {
        input.refill(stream);
        stream.next_out = buffer.data();
        stream.avail_out = static_cast<uInt>(buffer.size());
        // Z_FINISH may be given only once the last chunk has been handed over, and must then be
        // repeated until Z_STREAM_END; remaining stays at 0, so it is. An input of 5368709120
        // bytes goes in as 4294967295 and then 1073741825. Empty input finishes at once and still
        // yields a valid stream.
        int flush = input.remaining == 0 ? Z_FINISH : Z_NO_FLUSH;
        status = deflate(&stream, flush);
        if (status == Z_STREAM_ERROR) {
            throw std::runtime_error("DeviceFileCodec: compression failed");
        }
        result.append(reinterpret_cast<const char*>(buffer.data()),
                      buffer.size() - stream.avail_out);
    } while (status != Z_STREAM_END);
    return result;
}

std::optional<std::string> inflate(std::string_view compressed) {
    std::string result;
    // Output gathered before a failure is dropped, so the caller gets the whole content or
    // nothing. The content itself is not checked.
    if (inflateInto(compressed, result) != InflateOutcome::complete) {
        return std::nullopt;
    }
    return result;
}

std::string decode(std::string_view compressed) {
    std::string bytes;
    switch (inflateInto(compressed, bytes)) {
    case InflateOutcome::complete:
        break;
    case InflateOutcome::malformed:
        throw Unreadable("not one complete raw DEFLATE stream");
    case InflateOutcome::tooLarge:
        throw Unreadable("decompressed size exceeds " +
                         std::to_string(maximumInflatedSize / (1024 * 1024)) + " MiB");
    }
    // Runs only on a completely unpacked payload, so a damaged stream is reported as such and not
    // as bad JSON.
    checkPayloadText(bytes);
    return bytes;
}

} // namespace norvalle::DeviceFileCodec
