// What libical would print about an event file is said through the program's diagnostics,
// once for each version of the file, and nothing reaches standard error; the lines it is
// about read and are written back as before.
#include "app/services/IcsFile.hpp"
#include "app/services/VdirCalendarStore.hpp"
#include "tests/app/services/ParisCalendar.hpp"
#include "tests/app/services/StoreHarness.hpp"
#include "tests/support/CapturedDiagnostics.hpp"
#include "tests/support/CapturedStandardError.hpp"

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

// The uid serves as the title as well. `more` goes in just before the closing line, so it must
// consist of complete lines that end in CRLF.
std::string event(const std::string& uid, const std::string& more = {}) {
    return "BEGIN:VEVENT\r\nUID:" + uid +
           "\r\nDTSTART:20240305T080000Z\r\nDTEND:20240305T090000Z\r\nSUMMARY:" + uid + "\r\n" +
           more + "END:VEVENT\r\n";
}

// Takes complete components and closes the calendar once. A case that wants a stray END appends it
// to the result.
std::string calendar(const std::string& events) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example//Test//EN\r\n" + events +
           "END:VCALENDAR\r\n";
}

// Follows two files through two listings, an edit and another listing, counting what is said about
// each along the way.
TEST(LibicalComplaints, AreSaidOncePerVersionOfTheFileAndNeverPrinted) {
    struct Case {
        // The file's name, without ".ics".
        const char* name;
        std::string text;
        // What the diagnostics say, and the line the file keeps through an edit.
        std::string said;
        // For the stray END this is two END lines in a row, since a single one would also be found
        // in a file that had lost the extra line.
        std::string kept;
    };
    const std::vector<Case> cases = {
        // A value libical has no reader for.
        {"class", calendar(event("class", "X-LIC-CLASS:private\r\n")),
         "leaves out an X-LIC-CLASS line, whose value libical has no reader for",
         "X-LIC-CLASS:private\r\n"},
        {"extra-end", calendar(event("extra-end")) + "END:VCALENDAR\r\n",
         "reads past an END line that closes no component", "END:VCALENDAR\r\nEND:VCALENDAR\r\n"},
    };
    ensureCoreApplication();
    DeviceZone zone{"Europe/Paris"};
    QTemporaryDir dir;
    const QString folder = dir.path() + "/Home/Personal";
    QDir().mkpath(folder);
    // The store gets the root `Home`; the files are written below it, in `Personal`.
    auto store = std::make_shared<VdirCalendarStore>(std::vector<QString>{dir.path() + "/Home"},
                                                     zone, systemClock());
    for (const auto& each : cases)
        writeText(folder + "/" + each.name + ".ics", each.text);

    // Both captures start before the first listing and last to the end of the test, so they cover
    // the edits as well.
    CapturedStandardError printed;
    CapturedDiagnostics diagnostics;
    auto march = [&] { return store->events(at("2024-03-01", 0), at("2024-04-01", 0)); };
    // Counts the lines holding the slash, the full file name and the complaint in one piece, so a
    // complaint about one file is not counted for the other.
    auto timesSaid = [&](const Case& each) {
        const auto& lines = diagnostics.lines();
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find("/" + std::string(each.name) + ".ics " + each.said) !=
                   std::string::npos;
        });
    };
    // Both files must yield their event despite the line complained about: a complaint does not
    // cost the user the meeting.
    auto events = march();
    ASSERT_EQ(events.size(), cases.size()) << "each file reads as before";
    // Nothing has changed on disk, so this listing must add no line to the counts checked next.
    march();
    for (const auto& each : cases)
        EXPECT_EQ(timesSaid(each), 1) << each.name << ": once, also when listed again\n"
                                      << diagnostics.text();

    // An edit reads the same version again, then writes a new one, which is said anew.
    for (auto& listed : events) {
        // The longer title makes the saved text differ from the one already complained about, and
        // so a new version of the file.
        listed.title += " moved";
        ASSERT_TRUE(store->save(listed, EventSpan::thisEvent)) << listed.title;
    }
    // Reads the edited files, which brings each count from one to two. A third would mean that the
    // edit had complained again about the version it started from.
    EXPECT_EQ(march().size(), cases.size());
    for (const auto& each : cases) {
        EXPECT_EQ(timesSaid(each), 2) << each.name << "\n" << diagnostics.text();
        // The line libical cannot use must survive the rewrite, so saving an event does not drop
        // what was left out on reading.
        EXPECT_NE(readText(folder + "/" + each.name + ".ics").find(each.kept), std::string::npos)
            << each.name << ": kept as written";
    }
    EXPECT_EQ(printed.text(), "");
}

// The shapes in which libical would print, read as libical reads them; the shapes around
// them that it reads without a word are left alone.
TEST(LibicalComplaints, EachShapeThatWouldBePrintedIsTakenOutAndNamed) {
    // These are the openings of the complaints, and the check below asks only that a complaint
    // begins with them.
    const std::string strayEnd = "reads past an END line that closes no component";
    const std::string classValue = "leaves out an X-LIC-CLASS line";
    // The alarm is left open on purpose: the case adds its X-LIC-CLASS line and then the END,
    // which places that line inside the alarm.
    const std::string alarm = "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT5M\r\n";
    // These cases parse text directly, without a store or files, so they can vary line ends and
    // folding freely.
    const struct {
        const char* label;
        std::string text;
        // The complaint, none when libical says nothing.
        std::string complaint;
    } cases[] = {
        {"an END after the calendar, with a byte order mark before it",
         "\xEF\xBB\xBF" + calendar(event("a")) + "END:VCALENDAR\r\n", strayEnd},
        {"an END before the calendar, in lower case with a parameter",
         "end;x-a=1:vcalendar\r\n" + calendar(event("a")), strayEnd},
        {"an END whose name ends with a space", calendar(event("a")) + "END :VCALENDAR\r\n",
         strayEnd},
        {"an END between two calendars, lines ended by line feeds",
         "BEGIN:VCALENDAR\nBEGIN:VEVENT\nUID:a\nDTSTART:20240305T080000Z\nEND:VEVENT\n"
         "END:VCALENDAR\nEND:VEVENT\n",
         strayEnd},
        {"an X-LIC-CLASS in lower case in an alarm",
         calendar(event("a", alarm + "x-lic-class;x-a=\"b:c\":private\r\nEND:VALARM\r\n")),
         classValue},
        {"an X-LIC-CLASS whose name is folded",
         calendar(event("a", "X-LIC-CL\r\n ASS:private\r\n")), classValue},
        {"an X-LIC-CLASS without a value", calendar(event("a", "X-LIC-CLASS: \r\n")), ""},
        {"an X-LIC-CLASS outside any component", "X-LIC-CLASS:private\r\n" + calendar(event("a")),
         ""},
        {"a calendar closed once", calendar(event("a")), ""},
        // Line ends libical splits otherwise than at line feeds.
        {"lines ended by a lone carriage return, with a stray END",
         "BEGIN:VCALENDAR\rBEGIN:VEVENT\rUID:a\rDTSTART:20240305T080000Z\rSUMMARY:Walk\r"
         " ed\rEND:VEVENT\rEND:VCALENDAR\rEND:VCALENDAR\r",
         strayEnd},
        {"lines ended by a lone carriage return, with an X-LIC-CLASS",
         "BEGIN:VCALENDAR\rBEGIN:VEVENT\rUID:a\rDTSTART:20240305T080000Z\rSUMMARY:Walked\r"
         "X-LIC-CLASS:private\rEND:VEVENT\rEND:VCALENDAR\r",
         classValue},
        {"lines ended by CR CR LF, with a stray END",
         "BEGIN:VCALENDAR\r\r\nBEGIN:VEVENT\r\r\nUID:a\r\r\nDTSTART:20240305T080000Z\r\r\n"
         "SUMMARY:Walk\r\r\n ed\r\r\nEND:VEVENT\r\r\nEND:VCALENDAR\r\r\nEND:VCALENDAR\r\r\n",
         strayEnd},
        {"lines ended by CR CR LF, with an X-LIC-CLASS",
         "BEGIN:VCALENDAR\r\r\nBEGIN:VEVENT\r\r\nUID:a\r\r\nDTSTART:20240305T080000Z\r\r\n"
         "SUMMARY:Walk\r\r\n ed\r\r\nX-LIC-CLASS:private\r\r\nEND:VEVENT\r\r\n"
         "END:VCALENDAR\r\r\n",
         classValue},
        {"an empty line before a folded one, with a stray END",
         "BEGIN:VCALENDAR\nBEGIN:VEVENT\nUID:a\nDTSTART:20240305T080000Z\nSUMMARY:Walked\n\n"
         " note\nEND:VEVENT\nEND:VCALENDAR\nEND:VCALENDAR\n",
         strayEnd},
        {"an empty line before a folded one, with an X-LIC-CLASS",
         "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:a\r\nDTSTART:20240305T080000Z\r\n"
         "SUMMARY:Walked\r\n\r\n note\r\nX-LIC-CLASS:private\r\nEND:VEVENT\r\n"
         "END:VCALENDAR\r\n",
         classValue},
        {"line feeds, then lone carriage returns after the last one",
         "BEGIN:VCALENDAR\nBEGIN:VEVENT\nUID:a\nDTSTART:20240305T080000Z\nSUMMARY:Walked\n"
         "END:VEVENT\rEND:VCALENDAR\rEND:VCALENDAR\r",
         strayEnd},
    };
    for (const auto& each : cases) {
        // A new capture for each case ties anything printed to that case's label.
        CapturedStandardError printed;
        const auto file = IcsFile::parse(each.text, paris);
        // The event must be found wherever the stray line stands, even ahead of the calendar. A
        // null pointer ends the test here, before it is dereferenced.
        ASSERT_NE(file.event("a"), nullptr) << each.label;
        EXPECT_EQ(file.event("a")->uid(), "a") << each.label;
        // Read as libical reads the text: the title is unfolded where it folds it.
        if (each.text.find("Walk") != std::string::npos) {
            // Only texts with "Walk" get this far, as the helper's events are titled "a". "Walk"
            // followed by a folded " ed" joins into "Walked", while in "Walked", an empty line and
            // " note" the empty line ends the title, so " note" is not added.
            const auto occurrences = file.event("a")->stillOccurrences();
            ASSERT_EQ(occurrences.size(), 1u) << each.label;
            EXPECT_EQ(occurrences[0].title, "Walked") << each.label;
        }
        const auto& complaints = file.complaints();
        // Exactly one complaint, or none: a shape must not be named twice, and the shapes libical
        // reads silently must stay unmentioned.
        EXPECT_EQ(complaints.size(), each.complaint.empty() ? 0u : 1u) << each.label;
        // Guards the index, since a count that is off is reported above without ending the test.
        if (!complaints.empty()) {
            // A position of 0 means that the complaint starts with the expected words; what
            // follows them is left open.
            EXPECT_EQ(complaints[0].find(each.complaint), 0u) << each.label;
        }
        EXPECT_EQ(printed.text(), "") << each.label;
    }
}

} // namespace
} // namespace norvalle
