#pragma once

#include "app/model/state/BookingLink.hpp"
#include "app/model/state/DeviceEntryStage.hpp"
#include "app/storage/UserDefaults.hpp"
#include "core/bookings/CopyPassRecords.hpp"

#include <functional>
#include <vector>

namespace norvalle {

// This device's links between records of the state and system-calendar events: the
// booking links (occurrence -> the event mirroring its appointment) and the copy
// links (own event -> its copy). Calendar event identifiers are local to a device.
// The booking links live in the user defaults ("agenda.bookingLinks", a JSON object
// keyed by the map's keys), read once and written back whole. The copy links live in
// the book, one device entry per own event ("copyLink/" and its id), so that a link is
// stored in the same transaction as the settling of the queued copy it was written for;
// a save stages the entries that changed.
class AgendaLinks {
public:
    // Reads the booking links (see loadBookingLinks); the copy links come with the book
    // (adoptCopyLinks).
    AgendaLinks(UserDefaults& defaults, DeviceEntryStage& stage);

    // The booking links under "agenda.bookingLinks". When nothing there reads as an
    // object, the older "agenda.bookingEventIds" (occurrence -> event identifier) is
    // taken instead, or nothing when any of its values is not a text; the older key
    // is then removed, and the links reach the new key at the next save. An entry
    // that does not read is skipped with a diagnostic line; the others are kept.
    static BookingLinks loadBookingLinks(UserDefaults& defaults);
    // The copy links an older version kept under "agenda.copyLinks", entries read as for
    // the booking links; nothing when no object is stored.
    static CopyPass::Links loadCopyLinks(const UserDefaults& defaults);
    // Removes them from the defaults, once the book holds them.
    static void forgetOlderCopyLinks(UserDefaults& defaults);
    // The copy links among the book's device entries; one that does not read is named on a
    // diagnostic line and left in the book as it is.
    static CopyPass::Links readCopyLinks(const DeviceEntries& entries);
    // The device entry of an own event's copy link.
    static std::string copyLinkKey(const std::string& eventId);
    // Takes the copy links the book holds, in place of those held, without storing them.
    void adoptCopyLinks(CopyPass::Links links);

    const BookingLinks& bookingLinks() const { return bookingLinks_; }
    // Runs edit on the booking links and saves them when it returns. An edit that
    // throws leaves the links in memory and in the defaults as they were.
    template <class Edit> void editBookingLinks(Edit&& edit) {
        BookingLinks edited = bookingLinks_;
        edit(edited);
        bookingLinks_ = std::move(edited);
        saveBookingLinks();
    }

    // While one lives, the saves of either map wait; as the last one ends, the maps saved
    // meanwhile are stored in one write of the defaults, the revision raised once.
    class SaveBatch {
    public:
        explicit SaveBatch(AgendaLinks& links) : links_(links) { ++links_.batches_; }
        ~SaveBatch() { links_.endBatch(); }
        SaveBatch(const SaveBatch&) = delete;
        SaveBatch& operator=(const SaveBatch&) = delete;

    private:
        AgendaLinks& links_;
    };

    // Runs `then` once the links saved so far are in the defaults: at once, or while a
    // save batch lives, right after the last one ends and stores them. So what must not
    // reach the disk before the links (the settled copy queue) follows them there.
    void afterStored(std::function<void()> then);

    // The copy pass changes the copy links in place and saves them when it is done.
    const CopyPass::Links& copyLinks() const { return copyLinks_; }
    CopyPass::Links& copyLinks() { return copyLinks_; }

    // Each save raises the revision by one and replaces the whole stored map, "{}"
    // when it is empty. When the map cannot be encoded the stored value stays.
    void saveBookingLinks();
    void saveCopyLinks();

    // Counts the saves of either map, so that data derived from the links can tell
    // that it is stale. Not stored.
    int revision() const { return revision_; }
    // Called after each save, once the revision is raised.
    void setOnSave(std::function<void()> saved) { saved_ = std::move(saved); }

private:
    void endBatch();
    // Stores the maps marked, in one write, and tells of the save.
    void store(bool booking, bool copy);

    // Stages the copy links that differ from those stored.
    void stageCopyLinks();

    UserDefaults& defaults_;
    DeviceEntryStage& stage_;
    BookingLinks bookingLinks_;
    CopyPass::Links copyLinks_;
    // As the book holds them, once what is staged is written.
    CopyPass::Links storedCopyLinks_;
    int revision_ = 0;
    std::function<void()> saved_;
    int batches_ = 0;
    bool bookingWaits_ = false;
    bool copyWaits_ = false;
    std::vector<std::function<void()>> afterStored_;
};

} // namespace norvalle
