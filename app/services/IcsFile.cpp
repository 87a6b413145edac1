#include "app/services/IcsFile.hpp"

#include "app/services/IcsContentLines.hpp"
#include "app/services/IcsEventPrivate.hpp"
#include "app/services/IcsInlineAttachments.hpp"

#include <algorithm>
#include <cctype>

namespace norvalle {

namespace {

// The UID as libical reads it: a text value with its backslash escapes undone.
std::string unescapedText(const std::string& value) {
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            text += value[i];
            continue;
        }
        char next = value[++i];
        text += next == 'n' || next == 'N' ? '\n' : next;
    }
    return text;
}

// How many event components of `uid` libical reads in `text`, at any depth; none when
// the text does not read as a calendar.
std::optional<std::size_t> eventComponentsOf(const std::string& text, const std::string& uid) {
    // Inline attachments hold no component: the count is the same without them.
    auto withoutAttachments = icsWithoutInlineAttachments(text);
    const auto& read = withoutAttachments ? *withoutAttachments : text;
    auto root = ics::oneCalendar(ics::parsed(read));
    if (!root || icalcomponent_isa(root.get()) != ICAL_VCALENDAR_COMPONENT)
        return std::nullopt;
    auto counts = ics::eventComponentsAtAnyDepth(root.get());
    auto found = counts.find(uid);
    return found == counts.end() ? 0 : found->second;
}

// `text` when libical reads in it `expected` event components of `uid`, and no others
// it might have kept from the file: lines the pieces split otherwise than libical reads
// them (a damaged component around an event, say) would leave one behind.
std::optional<std::string> checked(std::string text, const std::string& uid, std::size_t expected) {
    if (eventComponentsOf(text, uid) != expected)
        return std::nullopt;
    return text;
}

} // namespace

IcsFile IcsFile::parse(const std::string& written, const DayBridge& calendar, bool forWriting) {
    // A file kept for reading never holds the values of its inline attachments.
    auto withoutAttachments = forWriting ? std::nullopt : icsWithoutInlineAttachments(written);
    const auto& text = withoutAttachments ? *withoutAttachments : written;
    IcsFile file;
    file.text_ = text;
    file.readings_ = IcsEvent::parseAll(text, calendar, forWriting, file.reason_, file.cautions_,
                                        file.complaints_);
    // Depth 1 is inside the VCALENDAR: a BEGIN there starts a component of its own, and
    // every other line there or outside belongs to the calendar's pieces.
    int depth = 0;
    for (auto& line : icsContentLines(text)) {
        bool begins = line.name == "BEGIN", ends = line.name == "END";
        if (depth == 1 && begins) {
            Piece piece;
            auto kind = line.value;
            for (auto& c : kind)
                c = char(std::toupper(static_cast<unsigned char>(c)));
            piece.kind = kind == "VEVENT"      ? Piece::Kind::event
                         : kind == "VTIMEZONE" ? Piece::Kind::timeZone
                                               : Piece::Kind::other;
            file.pieces_.push_back(std::move(piece));
        } else if (depth < 2 &&
                   (file.pieces_.empty() || file.pieces_.back().kind != Piece::Kind::calendar)) {
            file.pieces_.push_back(Piece{});
        }
        auto& piece = file.pieces_.back();
        if (depth == 2 && line.name == "UID" && piece.uid.empty())
            piece.uid = unescapedText(line.value);
        piece.text += line.raw;
        depth = std::max(0, depth + (begins ? 1 : ends ? -1 : 0));
    }
    file.index();
    // Only a file that will be written needs its text: a file kept for reading is
    // held for long, and its text would double what it costs.
    if (!forWriting) {
        file.text_.clear();
        file.text_.shrink_to_fit();
        for (auto& piece : file.pieces_)
            piece.text = std::string();
    }
    return file;
}

void IcsFile::index() {
    for (auto& piece : pieces_) {
        if (piece.kind == Piece::Kind::event) {
            ++eventPiecesOfUid_[piece.uid];
            ++eventPieces_;
        }
        holdsOtherComponents_ = holdsOtherComponents_ || piece.kind == Piece::Kind::other;
    }
    for (std::size_t i = 0; i < readings_.size(); ++i) {
        const auto& reading = readings_[i];
        if (!reading.event)
            continue;
        readingOfUid_.emplace(reading.uid, i);
        if (eventPiecesOf(reading.uid) != reading.components ||
            reading.componentsAtAnyDepth != reading.components)
            refused_.insert(reading.uid);
    }
}

const IcsEvent* IcsFile::event(const std::optional<std::string>& uid) const {
    if (!uid) {
        for (auto& reading : readings_)
            if (reading.event)
                return &*reading.event;
        return nullptr;
    }
    auto found = readingOfUid_.find(*uid);
    return found == readingOfUid_.end() ? nullptr : &*readings_[found->second].event;
}

std::size_t IcsFile::eventPiecesOf(const std::string& uid) const {
    auto found = eventPiecesOfUid_.find(uid);
    return found == eventPiecesOfUid_.end() ? 0 : found->second;
}

bool IcsFile::holdsMoreThan(const std::string& uid) const {
    return holdsOtherComponents_ || eventPieces_ > eventPiecesOf(uid);
}

bool IcsFile::showsEvent(const std::string& uid) const {
    return eventPiecesOf(uid) > 0;
}

std::optional<std::string> IcsFile::textWith(const IcsEvent& event) const {
    if (!showsEvent(event.uid()))
        return std::nullopt;
    auto own = eventComponentsOf(
        "BEGIN:VCALENDAR\r\n" + event.componentsText() + "END:VCALENDAR\r\n", event.uid());
    if (!own)
        return std::nullopt;
    return checked(joined(&event, true, event.uid()), event.uid(), *own);
}

std::optional<std::string> IcsFile::textWithout(const std::string& uid) const {
    if (!showsEvent(uid))
        return std::nullopt;
    return checked(joined(nullptr, true, uid), uid, 0);
}

std::string IcsFile::textHolding(const IcsEvent& event) const {
    return joined(&event, false, {});
}

// The pieces in order, `event`'s components where the first event stood that is not
// kept (an event of `skippedUid`, or any when others are not kept).
std::string IcsFile::joined(const IcsEvent* event, bool keepOthers,
                            const std::string& skippedUid) const {
    std::string text;
    bool placed = event == nullptr;
    for (auto& piece : pieces_) {
        bool component = piece.kind == Piece::Kind::event || piece.kind == Piece::Kind::other;
        bool kept = !component ||
                    (keepOthers && !(piece.kind == Piece::Kind::event && piece.uid == skippedUid));
        if (kept) {
            text += piece.text;
        } else if (!placed && piece.kind == Piece::Kind::event) {
            text += withLineBreaksOf(text_, event->componentsText());
            placed = true;
        }
    }
    return text;
}

} // namespace norvalle
