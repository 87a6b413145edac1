/*
 * Turns a fault of the book or of a calendar into a sentence, by joining a prefix and the cause's
 * name into a text key and letting Phrases fill in the folder and, for calendars, the name. Book
 * faults take a key for each cause, while calendar faults send the causes outside the disk and
 * folder to one shared ending. The names returned here are parts of keys, so they must change
 * together with the texts.
 */
#include "app/model/FaultSentences.hpp"

namespace norvalle {
namespace {

// The cause's name, as its texts' keys end.
std::string_view causeName(FaultCause cause) {
    // Without a default label, a compiler that checks enum switches can point out a cause that has
    // no case. Until it gets one, such a cause reads as unreadable.
    switch (cause) {
    case FaultCause::diskFull:
        return "diskFull";
    case FaultCause::quotaFull:
        return "quotaFull";
    case FaultCause::readOnlyDevice:
        return "readOnlyDevice";
    case FaultCause::inputOutputError:
        return "inputOutputError";
    case FaultCause::folderNotWritable:
        return "folderNotWritable";
    case FaultCause::bookReplaced:
        return "bookReplaced";
    case FaultCause::lockTaken:
        return "lockTaken";
    case FaultCause::unreadable:
        break;
    }
    return "unreadable";
}

// A cause that answers false here loses its own name in faultCauseKey and takes the caller's
// substitute.
bool isOfDiskOrFolder(FaultCause cause) {
    switch (cause) {
    case FaultCause::diskFull:
    case FaultCause::quotaFull:
    case FaultCause::readOnlyDevice:
    case FaultCause::inputOutputError:
    case FaultCause::folderNotWritable:
        return true;
    case FaultCause::unreadable:
    case FaultCause::bookReplaced:
    case FaultCause::lockTaken:
        break;
    }
    return false;
}

} // namespace

// With the prefix "agenda.copiesWaiting" and the substitute "failed", diskFull gives
// "agenda.copiesWaiting.diskFull", while lockTaken gives "agenda.copiesWaiting.failed".
std::string faultCauseKey(std::string_view prefix, FaultCause cause, std::string_view otherwise) {
    const std::string_view name = isOfDiskOrFolder(cause) ? causeName(cause) : otherwise;
    return std::string(prefix) + "." + std::string(name);
}

// This goes to causeName directly, without a substitute: lockTaken asks for
// "notebook.unsaved.lockTaken", so a new cause needs its text here too.
std::string bookFaultSentence(const Phrases& phrases, const BookFault& fault) {
    // Every cause of the book has a sentence of its own.
    return phrases.sentence("notebook.unsaved." + std::string(causeName(fault.cause)),
                            {fault.folder.string()});
}

std::string bookSilentSentence(const Phrases& phrases, const std::filesystem::path& folder) {
    return phrases.sentence("notebook.unsaved.diskSilent", {folder.string()});
}

std::string calendarFaultSentence(const Phrases& phrases, const CalendarWriteFault& fault,
                                  const std::string& calendarName) {
    // The last part of the folder's path stands in for a missing name: "/data/calendars/work"
    // gives "work".
    const std::string name = calendarName.empty()
                                 ? std::filesystem::path(fault.folder).filename().string()
                                 : calendarName;
    // For a calendar that is away or gone the cause is not consulted; only a refused write goes on
    // to a sentence chosen by cause.
    switch (fault.kind) {
    case CalendarWriteFault::Kind::away:
        return phrases.sentence("agenda.copiesWaiting.away", {name, fault.folder});
    case CalendarWriteFault::Kind::gone:
        return phrases.sentence("agenda.copiesWaiting.gone", {name, fault.folder});
    case CalendarWriteFault::Kind::refused:
        break;
    }
    return phrases.sentence(faultCauseKey("agenda.copiesWaiting", fault.cause, "failed"),
                            {name, fault.folder});
}

} // namespace norvalle
