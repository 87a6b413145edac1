/*
 * Checks the document that carries lines between devices: write packs a state with a device, a
 * time and a format version, and read gives back either the document or the reason for skipping
 * it. Most cases build the JSON by hand and encode it with DeviceFileCodec, so that one part at a
 * time can be wrong.
 */
#include "core/journal/JournalBatch.hpp"

#include "core/records/DeviceFileCodec.hpp"
#include "tests/core/journal/LineFixtures.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using namespace fixtures;

TEST(JournalBatch, WrittenDocumentReadsBack) {
    auto bytes = JournalBatch::write(sample(), device, at, 1);
    EXPECT_EQ(JournalBatch::read(bytes, 1),
              JournalBatch::ReadOutcome(JournalBatch::Document{sample(), 1}));
    auto json = DeviceFileCodec::decode(bytes);
    // The members are expected in alphabetical order without spaces, so the encoded text is
    // compared literally and not as parsed JSON.
    EXPECT_TRUE(
        json.starts_with(R"({"deviceId":"mac-0000aaaa","format":"norvalle.device","state":)"))
        << json;
    EXPECT_NE(json.find(R"(,"version":1,"writtenAt":")"), std::string::npos);
}

TEST(JournalBatch, DocumentsThatAreNotUsed) {
    auto document = [](const std::string& json) { return DeviceFileCodec::encode(json); };
    // Format and version are inserted as raw JSON, so a case brings its own quotes and can give a
    // version as a number or as text.
    auto header = [&](const std::string& format, const std::string& version,
                      const std::string& state = "{}") {
        return document(R"({"deviceId":"d","format":)" + format + R"(,"state":)" + state +
                        R"(,"version":)" + version + R"(,"writtenAt":"w"})");
    };
    struct Case {
        std::string name;
        std::string bytes;
        JournalBatch::ReadOutcome outcome;
    } cases[] = {
        {"newer version, state never read", header(R"("norvalle.device")", "2", "7"),
         SyncSkip::newerFormat(2)},
        {"old version", header(R"("norvalle.device")", "0"), JournalBatch::Document{{}, 0}},
        {"state that does not decode", header(R"("norvalle.device")", "1", R"({"contacts":3})"),
         SyncSkip::undecodable()},
        {"version as text", header(R"("norvalle.device")", R"("1")"), SyncSkip::undecodable()},
        {"format in other case", header(R"("Norvalle.device")", "1"), SyncSkip::undecodable()},
        {"no format", document(R"({"version":1})"), SyncSkip::undecodable()},
        {"not compressed", "plain text", SyncSkip::unreadable()},
        {"empty text", document(""), SyncSkip::unreadable()},
        {"an array", document("[1]"), SyncSkip::unreadable()},
        {"invalid UTF-8", document("{\"a\":\"\xFF\"}"), SyncSkip::unreadable()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JournalBatch::read(c.bytes, 1), c.outcome) << c.name;
}

TEST(JournalBatch, DigestOfNothing) {
    // The digest is the algorithm's name followed by the base64 form between colons, and empty
    // input has one too.
    EXPECT_EQ(JournalBatch::digest(""), "sha-256=:47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU=:");
}

} // namespace
} // namespace norvalle
