/*
 * Merges records that compare equal but are encoded differently, and checks that the same copy
 * wins whichever state comes first. Small builders make states that differ in the spelling of one
 * text, placed in a contact, an event, an unknown member or an opaque record. The last test looks
 * at HeldCopy directly, to show when a tie needs canonical bytes at all.
 */
#include "MergeFixtures.hpp"
#include "core/merge/HeldCopy.hpp"
#include "core/merge/Merge.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using namespace mergeFixtures;

const std::string composed = "\xC3\xA9";    // é as one code point
const std::string decomposed = "e\xCC\x81"; // e and a combining acute accent

GlobalState withEvent(const std::string& title) {
    Event event;
    event.id = "e";
    event.title = "F" + title + "te";
    event.startDate = event.endDate = CalendarDate::unchecked(2025, 5, 1);
    GlobalState state;
    state.events.insert_or_assign("e", Stamped<Event>(event, t1, "mac-a"));
    return state;
}

GlobalState withUnknownMember(const std::string& text) {
    Stamped<Contact> record = contact("c", "Ann", t1, "mac-a");
    record.unknown = JSONValue(JSONValue::Object{{"nickname", JSONValue(text)}});
    return withContact(record);
}

// The record is filed under the table name "settings" and the identifier "s", and the text sits
// one level down in its value.
GlobalState withOpaqueSetting(const std::string& text) {
    GlobalState state;
    state.opaque["settings"]["s"] = opaque(JSONValue(JSONValue::Object{{"v", text}}), t1, "mac-a");
    return state;
}

// Copies that the records' equality takes as one (canonically equivalent texts) but
// whose canonical bytes differ: with equal stamps the greater bytes win, in either
// order of the states. The composed form's lead byte 0xC3 sorts above 'e'.
TEST(IdenticalContentTest, EquivalentButDifferentlyEncodedCopiesAreDecidedByTheirBytes) {
    struct Case {
        const char* name;
        GlobalState composedState;
        GlobalState decomposedState;
    } cases[] = {
        {"contact name", withContact(contact("c", composed, t1, "mac-a")),
         withContact(contact("c", decomposed, t1, "mac-a"))},
        {"event title", withEvent(composed), withEvent(decomposed)},
        {"unknown member", withUnknownMember(composed), withUnknownMember(decomposed)},
        {"undecoded record", withOpaqueSetting(composed), withOpaqueSetting(decomposed)},
    };
    for (const Case& c : cases) {
        // These two checks secure the premise: the states are equal as records and yet differ in
        // bytes. If either failed, the merges below would prove nothing about ties.
        ASSERT_EQ(c.composedState, c.decomposedState) << c.name;
        ASSERT_NE(canonical(c.composedState), canonical(c.decomposedState)) << c.name;
        EXPECT_EQ(canonical(Merge::merge({c.composedState, c.decomposedState})),
                  canonical(c.composedState))
            << c.name;
        EXPECT_EQ(canonical(Merge::merge({c.decomposedState, c.composedState})),
                  canonical(c.composedState))
            << c.name;
    }
}

TEST(IdenticalContentTest, AnIdenticalTiedCopyLeavesTheFirstHeldWithoutWritingEither) {
    // The checks below compare addresses, so first has to be a named object that outlives held.
    // twin has the same content at another address, which shows which of the two is being held.
    const Stamped<Contact> first = contact("c", composed, t1, "mac-a");
    const Stamped<Contact> twin = first;
    const Stamped<Contact> equivalent = contact("c", decomposed, t1, "mac-a");
    using ContactCopy = Merge::Copy<Contact>;

    Merge::HeldCopy<Contact> held(ContactCopy::typed(first));
    held.offer(ContactCopy::typed(twin));
    EXPECT_EQ(&held.copy.typedRecord(), &first);
    // Still empty: the plain comparison already found the copies identical, so no canonical text
    // was needed.
    EXPECT_FALSE(held.bytes.has_value());

    // This name is equivalent but spelled with other bytes, so the tie is settled on canonical
    // bytes, which are then kept in held. The offered name starts with e, 0x65, below the 0xC3 of
    // the held one, so first stays.
    held.offer(ContactCopy::typed(equivalent));
    EXPECT_EQ(&held.copy.typedRecord(), &first);
    EXPECT_TRUE(held.bytes.has_value());
}

} // namespace
} // namespace norvalle
