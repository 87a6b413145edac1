#include "app/model/FaultSentences.hpp"

namespace norvalle {
namespace {

// The sentence of each cause of the book.
const char* bookCauseKey(FaultCause cause) {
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
    return "notebook.unsaved.unreadable";
}

// The sentence of each cause of a calendar's folder that refused a write.
const char* calendarCauseKey(FaultCause cause) {
    switch (cause) {
    case FaultCause::diskFull:
        return "agenda.copiesWaiting.diskFull";
    case FaultCause::quotaFull:
        return "agenda.copiesWaiting.quotaFull";
    case FaultCause::readOnlyDevice:
        return "agenda.copiesWaiting.readOnlyDevice";
    case FaultCause::inputOutputError:
        return "agenda.copiesWaiting.inputOutputError";
    case FaultCause::folderNotWritable:
        return "agenda.copiesWaiting.folderNotWritable";
    case FaultCause::unreadable:
    case FaultCause::bookReplaced:
    case FaultCause::lockTaken:
        break;
    }
    return "agenda.copiesWaiting.failed";
}

} // namespace

std::string bookFaultSentence(const Phrases& phrases, const BookFault& fault) {
    return phrases.sentence(bookCauseKey(fault.cause), {fault.folder.string()});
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
    return phrases.sentence(calendarCauseKey(fault.cause), {name, fault.folder});
}

} // namespace norvalle
