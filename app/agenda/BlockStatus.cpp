// The status words and spoken labels of the week grid's blocks.
#include "app/agenda/BlockStatus.hpp"

#include "app/agenda/ComesBack.hpp"
#include "app/items/CancelledEvent.hpp"
#include "app/model/AppModel.hpp"
#include "app/presentation/RhythmTexts.hpp"
#include "app/presentation/StatusTexts.hpp"
#include "core/agenda/ComingBack.hpp"

#include <algorithm>

namespace norvalle {
namespace {

// Turns the model's state of a thing into the short words of its block, and a block into one
// spoken string. Both status functions look the thing up by its tracker id on each call and branch
// on whether its schedule comes back; the repeating cases share the wording made from a cycle
// here, which is absent when no ComingBack can be made of that cycle. The spoken labels gather
// their parts in order and join them with commas, and the appointment label falls back to the
// event label when it finds no entry.
std::optional<StatusWords> comingBackWords(const LocaleTexts& texts, const Cycle& cycle) {
    const std::optional<ComingBack> comingBack = ComingBack::make(cycle);
    if (!comingBack)
        return std::nullopt;
    return StatusWords{true, comingBackText(texts, *comingBack)};
}

// The separator is left out while the text is still empty, so "A" and "B" give "A, B" and a single
// part stays as it is.
std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : ", ") + part;
    return text;
}

} // namespace

std::optional<StatusWords> appointmentStatusWords(const AppModel& model, const LocaleTexts& texts,
                                                  const std::string& trackerId) {
    const std::optional<Entry> entry = model.entry(trackerId);
    if (!entry)
        return std::nullopt;
    const Rule& rule = entry->tracker().rule;
    if (!comesBack(rule.schedule))
        return StatusWords{false,
                           texts.phrases().text(rule.mode == Mode::appointment ? "block.booked"
                                                                               : "block.planned")};
    // The words come from the model's next cycle, not from the entry's current one, which a
    // completion's words are made from.
    const std::optional<Cycle> next = model.nextCycle(trackerId);
    return next ? comingBackWords(texts, *next) : std::nullopt;
}

StatusWords completionStatusWords(const AppModel& model, const LocaleTexts& texts,
                                  const DoneSlot& slot) {
    const StatusWords done{false, texts.phrases().text("block.done")};
    const std::optional<DoneSlot> latest = model.latestDoneSlot(slot.trackerId);
    // An older completion stays at "block.done": what comes next is told by the thing's latest
    // occurrence alone.
    if (!latest || latest->occurrenceId != slot.occurrenceId)
        return done;
    const std::optional<Entry> entry = model.entry(slot.trackerId);
    if (!entry)
        return done;
    if (!comesBack(entry->tracker().rule.schedule))
        return {false, texts.phrases().text("block.ended")};
    const std::vector<std::string>& estimated = model.listing()->lists.estimated;
    // The estimated list is asked before the appointment date, so a thing in it gets its
    // coming-back words even when its cycle has a date, and "block.done" when those words can't be
    // made.
    if (std::find(estimated.begin(), estimated.end(), slot.trackerId) != estimated.end())
        return comingBackWords(texts, entry->cycle()).value_or(done);
    if (entry->cycle().appointmentDate)
        return {true, texts.dates().shortDayMonthText(*entry->cycle().appointmentDate)};
    return {true, texts.phrases().text("block.moment")};
}

std::string eventSpokenLabel(const LocaleTexts& texts, const GridBlock& block) {
    std::vector<std::string> parts{block.title};
    if (block.once)
        parts.push_back(texts.phrases().text("rhythm.once"));
    parts.push_back(texts.dates().timeText(block.start.text()));
    return spokenWithCancellation(texts, block.source.get(), joined(parts));
}

std::string appointmentSpokenLabel(const AppModel& model, const LocaleTexts& texts,
                                   const GridBlock& block) {
    const GridBlock::Appointment* appointment = block.appointment();
    // A block that holds no appointment has no tracker id to look up, so it takes the same way out
    // as an unlisted thing.
    const std::optional<Entry> entry =
        appointment ? model.entry(appointment->trackerId) : std::nullopt;
    if (!entry)
        return eventSpokenLabel(texts, block);
    std::vector<std::string> parts{block.title};
    if (block.once)
        parts.push_back(texts.phrases().text("rhythm.once"));
    parts.push_back(statusText(texts, entry->cycle(), entry->tracker().rule));
    return joined(parts);
}

} // namespace norvalle
