/*
 * Checks the document a device writes, from building it out of an id, a time and a state, through
 * JSON and the codec, and back to an equal value. Decoding requires the members with their types
 * but accepts a foreign format name or version number, so a successful decode does not show that
 * the file is of the expected kind.
 */
#include "core/records/DeviceFile.hpp"

#include "core/records/DeviceFileCodec.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

TEST(DeviceFileTest, DocumentRoundTripsThroughTheCodec) {
    GlobalState state;
    state.contacts.emplace("c1", Stamped<Contact>(Contact{"c1", "Ann", {}, {}, {}}, "a", "b"));
    DeviceFile file = DeviceFile::make("mac-1", "2025-03-14T09:26:53.123Z", state);
    EXPECT_EQ(file.format, "norvalle.device");
    EXPECT_EQ(file.version, 1);

    std::string text = JSONValue::encoding(file).canonicalText();
    // Searching backwards from position 0 can match at the start alone, which makes this a prefix
    // test. Canonical text sorts its keys, so deviceId comes first.
    EXPECT_EQ(text.rfind(R"({"deviceId":"mac-1","format":"norvalle.device","state":{)", 0), 0u);
    std::string payload = DeviceFileCodec::encode(text);
    auto back = JSONValue::parse(DeviceFileCodec::decode(payload)).decoded<DeviceFile>();
    EXPECT_EQ(back, file);
}

TEST(DeviceFileTest, ReadingChecksTypesButNotValues) {
    auto other = JSONValue::parse(
        R"({"format":"other","version":7,"deviceId":"d","writtenAt":"w","state":{}})");
    EXPECT_EQ(other.decoded<DeviceFile>().format, "other");
    // These fail in turn for a version given as text, a missing state, a state that is an array,
    // and a missing deviceId.
    const char* failing[] = {
        R"({"format":"norvalle.device","version":"1","deviceId":"d","writtenAt":"w","state":{}})",
        R"({"format":"norvalle.device","version":1,"deviceId":"d","writtenAt":"w"})",
        R"({"format":"norvalle.device","version":1,"deviceId":"d","writtenAt":"w","state":[]})",
        R"({"format":"norvalle.device","version":1,"writtenAt":"w","state":{}})",
    };
    for (const char* text : failing) {
        EXPECT_THROW(JSONValue::parse(text).decoded<DeviceFile>(), JSONDecodingError) << text;
    }
}

} // namespace
} // namespace norvalle
