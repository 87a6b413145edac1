/*
 * Checks how settings are turned into records and read back. A value at its default is kept as no
 * record at all, with a tombstone where a record used to be, and a refused value leaves the state
 * alone. Tests write through the model's setters, or store raw text to get past their checks, then
 * compare the stored text and the parsed reading. The last test erases the book and follows that
 * through the state, the device's defaults, the links, the session, the undo stack and the toast.
 */
#include "app/model/operations/ReminderSettings.hpp"
#include "app/model/session/AppSession.hpp"
#include "tests/app/model/operations/OperationsFixture.hpp"

#include <QCoreApplication>

namespace norvalle {
namespace {

using NotificationPlanner::Digest;
using NotificationPlanner::Settings;

class SettingsWritesTest : public OperationsFixture {
protected:
    // Gives the stored text as it is, so a test can tell a missing record from one that holds the
    // default. JSON strings keep their quotes here.
    std::optional<std::string> setting(const std::string& key) const {
        const auto found = model->state().settings.find(key);
        if (found == model->state().settings.end())
            return std::nullopt;
        return found->second.value;
    }
};

TEST_F(SettingsWritesTest, WeekHoursAreStoredSortedRemovedAtTheDefaultAndCheckedFirst) {
    start();
    model->setWeekHours(8, 20);
    EXPECT_EQ(setting("agenda.weekHours"), R"({"end":20,"start":8})");
    model->setWeekHours(0, 23);
    EXPECT_EQ(setting("agenda.weekHours"), R"({"end":23,"start":0})");
    // One pair for each way to be refused: end before start, an empty span, an end past 23 and a
    // negative start. The 0 to 23 stored just before is the widest span and has to survive all
    // four.
    for (auto [start, end] : {std::pair{20, 8}, {5, 5}, {0, 24}, {-1, 5}}) {
        model->setWeekHours(start, end);
        EXPECT_EQ(setting("agenda.weekHours"), R"({"end":23,"start":0})")
            << start << " to " << end << " is ignored";
    }
    // These hours equal the default, so the record is removed instead of written.
    model->setWeekHours(7, 21);
    EXPECT_EQ(setting("agenda.weekHours"), std::nullopt) << "the slot rules' hours";
    EXPECT_TRUE(hasTombstone("settings/agenda.weekHours"));
}

TEST_F(SettingsWritesTest, ReminderSettingsWriteOnlyTheChangedPartsAndDefaultsLeaveTombstones) {
    start();
    Settings settings = Settings::defaults();
    settings.reminderTime = "10:00";
    model->setReminderSettings(settings);
    EXPECT_EQ(setting("reminder_time"), R"("10:00")");
    EXPECT_EQ(setting("digest"), std::nullopt);

    // The weekday is left empty and so is absent from the stored JSON; only the frequency and the
    // day of the month appear.
    settings.digest = Digest{Digest::Frequency::monthly, std::nullopt, 3};
    model->setReminderSettings(settings);
    EXPECT_EQ(setting("digest"), R"({"frequency":"monthly","monthday":3})");
    EXPECT_EQ(setting("appointment_reminders"), std::nullopt) << "unchanged, not written";
    EXPECT_EQ(model->reminderSettings(), settings);

    // 09:30 is the default time: its record goes, while the digest record stays as it was.
    settings.reminderTime = "09:30";
    model->setReminderSettings(settings);
    EXPECT_EQ(setting("reminder_time"), std::nullopt);
    EXPECT_TRUE(hasTombstone("settings/reminder_time"));
    EXPECT_EQ(setting("digest"), R"({"frequency":"monthly","monthday":3})");
}

TEST_F(SettingsWritesTest, RefusedReminderSettingsWriteNothingAndMakeNoUndoStep) {
    start();
    Settings late = Settings::defaults();
    // Past the 20:00 limit. The setter returns nothing, so the refusal shows only in the untouched
    // state and undo stack.
    late.reminderTime = "21:00";
    model->setReminderSettings(late);
    EXPECT_TRUE(model->state().settings.empty());
    EXPECT_FALSE(undo.canUndo());
}

TEST_F(SettingsWritesTest, ReadingFallsBackPartByPartThenWholeWhenValidationRefuses) {
    start();
    // Writes the text straight into the state, past the setter's checks, which is how unreadable
    // or refused values get there.
    const auto put = [&](const char* key, const char* text) {
        storeRecords([&](GlobalState& state, const std::string& stamp, const std::string& device) {
            setSetting(state, key, std::string(text), stamp, device);
        });
    };
    put("reminder_time", R"("10:15")");
    put("digest", "{not json");
    Settings expected = Settings::defaults();
    expected.reminderTime = "10:15";
    EXPECT_EQ(model->reminderSettings(), expected) << "a bad digest keeps its default only";

    // Both texts parse this time, but 20:30 is refused, and the valid monthly digest is dropped
    // along with it.
    put("reminder_time", R"("20:30")");
    put("digest", R"({"frequency":"monthly","monthday":3})");
    EXPECT_EQ(model->reminderSettings(), Settings::defaults())
        << "a time after 20:00 resets all three";
}

TEST_F(SettingsWritesTest, AWriteOverRefusedStoredSettingsRewritesAllThreeRecords) {
    start();
    storeRecords([&](GlobalState& state, const std::string& stamp, const std::string& device) {
        setSetting(state, "reminder_time", std::string(R"("22:00")"), stamp, device);
        setSetting(state, "digest", std::string(R"({"frequency":"off"})"), stamp, device);
    });
    // The stored 22:00 makes the reading fall back to the defaults. Measured against that reading
    // only the digest differs, so writing just the differences would leave 22:00 in place.
    Settings wanted = Settings::defaults();
    wanted.digest = Digest{Digest::Frequency::weekly, 5, std::nullopt};
    model->setReminderSettings(wanted);
    EXPECT_EQ(setting("reminder_time"), std::nullopt)
        << "the refused time would otherwise keep every reading at the defaults";
    EXPECT_EQ(setting("digest"), R"({"frequency":"weekly","weekday":5})");
    EXPECT_EQ(model->reminderSettings(), wanted);
}

TEST_F(SettingsWritesTest, TheProfileWritesItsFivePairsAndTheDeviceIsPlainText) {
    start();
    // Stored beforehand because the profile saved below has no sex: an empty field has to remove
    // its record, not leave the old value standing.
    storeRecords([&](GlobalState& state, const std::string& stamp, const std::string& device) {
        setSetting(state, "profile.sex", std::string("f"), stamp, device);
    });
    ReaderProfile profile;
    profile.country = "fr";
    profile.birthYear = 1980;
    model->setReaderProfile(profile);
    EXPECT_EQ(setting("profile.country"), "fr");
    EXPECT_EQ(setting("profile.birthYear"), "1980");
    EXPECT_EQ(setting("profile.sex"), std::nullopt);
    EXPECT_TRUE(hasTombstone("settings/profile.sex"));

    // Stored without JSON quotes, unlike the reminder time.
    model->setReminderDevice("mac-0000bbbb");
    EXPECT_EQ(setting("reminders.device"), "mac-0000bbbb");
    model->setReminderDevice(std::nullopt);
    EXPECT_TRUE(hasTombstone("settings/reminders.device"));
}

TEST_F(SettingsWritesTest, ReadNewsIsNoUndoStep) {
    start();
    model->markNewsRead("w-flu-season");
    EXPECT_EQ(setting("news.read"), "w-flu-season");
    EXPECT_FALSE(undo.canUndo());
}

TEST_F(SettingsWritesTest, ErasingTheBookEmptiesStateLinksMemoryUndoAndToast) {
    // In place before start(), like something left by an earlier run.
    defaults.setTextList("agenda.announcedDone", {"x"});
    start();
    storeThing(monthly("t-1", "Water the ficus"));
    model->saveContact(person("c-1", "Anna"), {});
    model->session().setSelectedTrackerId("t-1");
    model->showToast("hello", std::nullopt, Toast::Button::none);
    model->agendaLinks().editBookingLinks([](BookingLinks& links) {
        links.emplace("o-1", BookingLink{"e-1", std::nullopt, std::nullopt, std::nullopt});
    });
    model->agendaLinks().copyLinks()["own-1"] = CopyPass::Link{"copy.ics", "cal", "u", {}, {}};
    model->agendaLinks().saveCopyLinks();
    // Reads the book itself, not the model's memory of the links.
    const auto deviceEntries = [&] {
        return model->stateStore().database.sync(
            [](BookDatabase& book) { return book.deviceEntries(); });
    };
    QCoreApplication::processEvents(); // the staged link handed to the book
    // Proves that the copy link reached the book; without it the empty result after the erase
    // would mean nothing.
    ASSERT_EQ(deviceEntries().size(), 1u);

    ASSERT_TRUE(model->eraseBook());
    EXPECT_TRUE(model->state().isEmpty());
    EXPECT_FALSE(undo.canUndo());
    EXPECT_FALSE(model->toast());
    EXPECT_EQ(model->session().selectedTrackerId(), std::nullopt);
    EXPECT_TRUE(model->announcedDone().empty());
    EXPECT_EQ(defaults.textList("agenda.announcedDone"), std::vector<std::string>());
    EXPECT_EQ(defaults.value("agenda.bookingLinks"), JSONValue::object());
    // A link still waiting to be handed over would be written to the book now, so this has to run
    // before the check.
    QCoreApplication::processEvents();
    EXPECT_TRUE(deviceEntries().empty());

    // A fresh model has only the stored data to read, so this catches anything that was cleared in
    // memory alone.
    makeModel();
    EXPECT_TRUE(model->state().isEmpty()) << "the book is empty too";
    EXPECT_TRUE(model->agendaLinks().bookingLinks().empty());
}

} // namespace
} // namespace norvalle
