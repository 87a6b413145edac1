#include "app/shell/UnsavedChangesTexts.hpp"

#include <filesystem>

namespace norvalle {
namespace {

// The sentence of each cause, `otherKey` that of any other failure.
const char* causeKey(FaultCause cause, const char* otherKey) {
    switch (cause) {
    case FaultCause::diskFull:
        return "notebook.unsaved.diskFull";
    case FaultCause::quotaFull:
        return "notebook.unsaved.quotaFull";
    case FaultCause::readOnlyDevice:
        return "notebook.unsaved.readOnlyDevice";
    case FaultCause::inputOutputError:
        return "notebook.unsaved.inputOutputError";
    case FaultCause::folderNotWritable:
        return "notebook.unsaved.folderNotWritable";
    case FaultCause::bookReplaced:
        return "notebook.unsaved.bookReplaced";
    case FaultCause::lockTaken:
        return "notebook.unsaved.lockTaken";
    case FaultCause::unreadable:
        break;
    }
    return otherKey;
}

} // namespace

std::string bookFaultSentence(const Phrases& phrases, const BookFault& fault) {
    return phrases.sentence(causeKey(fault.cause, "notebook.unsaved.unreadable"),
                            {fault.folder.string()});
}

std::string bookSilentSentence(const Phrases& phrases, const std::filesystem::path& folder) {
    return phrases.sentence("notebook.unsaved.diskSilent", {folder.string()});
}

std::string calendarFaultSentence(const Phrases& phrases, const CalendarWriteFault& fault,
                                  const std::string& calendarName) {
    const std::string name = calendarName.empty()
                                 ? std::filesystem::path(fault.folder).filename().string()
                                 : calendarName;
    switch (fault.kind) {
    case CalendarWriteFault::Kind::away:
        return phrases.sentence("agenda.copiesWaiting.away", {name, fault.folder});
    case CalendarWriteFault::Kind::gone:
        return phrases.sentence("agenda.copiesWaiting.gone", {name, fault.folder});
    case CalendarWriteFault::Kind::refused:
        break;
    }
    return phrases.sentence(causeKey(fault.cause, "agenda.copiesWaiting.failed"), {fault.folder});
}

std::vector<std::string> unsavedChangeLines(const Phrases& phrases, const UnwrittenNames& names,
                                            std::size_t shown) {
    std::vector<std::string> lines;
    for (std::size_t index = 0; index < names.titles.size() && index < shown; ++index)
        lines.push_back(phrases.sentence("notebook.unsaved.title", {names.titles[index]}));
    const auto rest = static_cast<std::int64_t>(names.others + names.titles.size() - lines.size());
    if (rest > 0)
        lines.push_back(phrases.countPhrase(
            lines.empty() ? "notebook.unsaved.changes" : "notebook.unsaved.others", rest));
    return lines;
}

} // namespace norvalle
