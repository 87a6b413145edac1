// Reads and writes of the vdir store's events on its worker.
#include "app/services/VdirWorkerWriting.hpp"

#include "app/services/VdirEventId.hpp"
#include "app/services/VdirReader.hpp"

namespace norvalle {

// The three members copy the parameters before writer_ moves them away. Members are initialised in
// the order the class declares them, so writer_ must stay declared after the other three.
VdirWorkerWriting::VdirWorkerWriting(std::shared_ptr<VdirReader> reader, std::vector<QString> roots,
                                     DayBridge zone)
    : reader_(reader), roots_(roots), zone_(zone),
      writer_(std::move(reader), std::move(roots), std::move(zone)) {}

std::optional<StoreCalendar> VdirWorkerWriting::calendar(const std::string& id) const {
    for (StoreCalendar& calendar : reader_->calendars(roots_))
        if (calendar.id == id)
            return std::move(calendar);
    return std::nullopt;
}

std::optional<StoreEvent> VdirWorkerWriting::event(const std::string& identifier) const {
    // An identifier that does not resolve against the roots gives no event, and the reader is then
    // not asked for an occurrence.
    const auto id = VdirEventId::present(identifier, roots_);
    if (!id)
        return std::nullopt;
    return reader_->occurrenceOf(id->path, id->uid, std::nullopt, zone_,
                                 VdirReader::Wait::asLongAsItTakes);
}

bool VdirWorkerWriting::save(StoreEvent& event, EventSpan span) {
    const bool saved = writer_.save(event, span);
    // Once true it stays true: a save that succeeds followed by one that fails still leaves
    // wrote() true.
    wrote_ = wrote_ || saved;
    return saved;
}

bool VdirWorkerWriting::remove(const StoreEvent& event, EventSpan span) {
    const bool removed = writer_.remove(event, span);
    wrote_ = wrote_ || removed;
    return removed;
}

} // namespace norvalle
