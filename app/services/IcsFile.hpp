#pragma once

#include "app/clock/DayBridge.hpp"
#include "app/services/IcsEvent.hpp"

#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace norvalle {

// An event file as it was read: the events it holds (one per UID; other programs write
// several into one file) and its text in pieces, so that a write changes only the
// components of the event it is about and keeps every other byte of the file.
class IcsFile {
public:
    // Every UID of the text, each read as an event or with the reason it does not read;
    // none, with `reason()`, when the text is no calendar or holds no event. A file read
    // `forWriting` keeps the lines libical cannot read and its inline attachments, to
    // write them back; only such a file keeps its text, which the members that give a
    // text need. A file read otherwise is read without its inline attachments, whose
    // values nothing shows.
    static IcsFile parse(const std::string& text, const DayBridge& calendar,
                         bool forWriting = false);

    const std::vector<IcsEventReading>& readings() const { return readings_; }
    const std::string& reason() const { return reason_; }
    // What is read otherwise than the file writes it, to be said about the file: the zones
    // no one knows, read as floating; its own time zones read at a fixed offset; and the
    // repeating rules that are not followed, each with its event's UID; each with why. Found once,
    // when the file is read; writes keep the zones as the file writes them.
    const std::vector<std::string>& cautions() const { return cautions_; }
    // What libical would have printed about the text, which it is kept from printing
    // (IcsQuietText), to be said about the file.
    const std::vector<std::string>& complaints() const { return complaints_; }

    // The event with this UID, or the first that reads when none is given.
    const IcsEvent* event(const std::optional<std::string>& uid) const;
    // Whether a change of the event `uid` would be refused: the file's pieces and libical
    // do not find the same components of it (textWith and textWithout give none).
    bool refusesChangesTo(const std::string& uid) const { return refused_.contains(uid); }
    // Whether the file holds anything besides the event `uid` and its time zones.
    bool holdsMoreThan(const std::string& uid) const;

    // The file with `event`'s components in place of those of its UID; none when the
    // file's text shows no component of that UID (it could not be split safely), or when
    // the result would still hold a component of that UID besides `event`'s own, at any
    // depth (libical read the file's lines otherwise than its pieces were split).
    std::optional<std::string> textWith(const IcsEvent& event) const;
    // The file without any component of `uid`; none as for textWith.
    std::optional<std::string> textWithout(const std::string& uid) const;
    // A new file holding only `event`, with this file's calendar lines and time zones.
    std::string textHolding(const IcsEvent& event) const;

private:
    struct Piece {
        enum class Kind { calendar, timeZone, event, other };
        Kind kind = Kind::calendar;
        std::string uid;
        std::string text;
    };

    void index();
    std::size_t eventPiecesOf(const std::string& uid) const;
    bool showsEvent(const std::string& uid) const;
    std::string joined(const IcsEvent* event, bool keepOthers, const std::string& skippedUid) const;

    std::string text_;
    std::vector<Piece> pieces_;
    std::vector<IcsEventReading> readings_;
    std::string reason_;
    std::vector<std::string> cautions_;
    std::vector<std::string> complaints_;
    // Indexes made once per read, so that asking about each event costs no pass over
    // the file: the event pieces of each UID, the pieces that are events, whether a
    // piece is neither event nor time zone, and the first reading of each UID that reads.
    std::unordered_map<std::string, std::size_t> eventPiecesOfUid_;
    std::size_t eventPieces_ = 0;
    bool holdsOtherComponents_ = false;
    std::unordered_map<std::string, std::size_t> readingOfUid_;
    std::unordered_set<std::string> refused_;
};

} // namespace norvalle
