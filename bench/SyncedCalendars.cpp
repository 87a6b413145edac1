// Writes the generated calendars: each event is first drawn as a SyncedEvent with its
// texts, then written as one whole calendar file, folded at 75 octets as RFC 5545 asks.
// The draws use the engine's own output (std::mt19937_64 is fully specified), never the
// standard distributions, whose results differ between libraries.
#include "bench/SyncedCalendars.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string_view>

namespace norvalle::bench {
namespace {

using namespace std::chrono;

// Each call of below() uses up one engine output, so the order and number of draws decide
// everything drawn later. Functions take the Dice by reference: a copy would repeat the same
// outputs. `n` must be positive, because zero would divide by zero.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : engine_(seed) {}
    // [0, n)
    int below(int n) { return int(engine_() % std::uint64_t(n)); }
    // [low, high]
    int between(int low, int high) { return low + below(high - low + 1); }
    // below(100) gives 0 to 99, so 30 passes for 0 to 29; 0 never passes and 100 always does.
    bool chance(int percent) { return below(100) < percent; }
    template <std::size_t n> std::string_view pick(const std::array<std::string_view, n>& from) {
        return from[std::size_t(below(int(n)))];
    }
    // Takes one draw per digit, so hex(8) moves the engine on by eight outputs.
    std::string hex(int digits) {
        static constexpr char digitsOf[] = "0123456789abcdef";
        std::string text;
        for (int i = 0; i < digits; ++i)
            text += digitsOf[below(16)];
        return text;
    }

private:
    std::mt19937_64 engine_;
};

// A pick costs one draw whatever the table's size, so changing these titles changes which one is
// taken but leaves the later draws aligned.
constexpr std::array<std::string_view, 12> workTitles{
    "Point équipe",        "Revue de sprint",   "Comité produit", "1:1 avec Claire",
    "Appel client Dupont", "Démo du trimestre", "Planning",       "Atelier sécurité",
    "Entretien candidat",  "Formation RGPD",    "Revue de code",  "Déjeuner d'équipe"};
constexpr std::array<std::string_view, 10> personalTitles{
    "Dentiste",          "Dîner chez Marc", "Piscine", "Cours de piano",        "Médecin",
    "Garage — révision", "Cinéma",          "Yoga",    "Réunion parents-profs", "Coiffeur"};
constexpr std::array<std::string_view, 8> wholeDayTitles{
    "Congés",     "Déménagement", "Salon VivaTech",       "Vacances en Bretagne",
    "Jour férié", "Séminaire",    "Grève des transports", "Télétravail"};
// Some places hold commas, which must be escaped in the file: "Bureau de Lyon, salle B" is written
// as "Bureau de Lyon\, salle B".
constexpr std::array<std::string_view, 8> places{"Salle Turing, 3e étage",
                                                 "12 rue de la Paix, 75002 Paris",
                                                 "Visioconférence",
                                                 "Café de Flore",
                                                 "Bureau de Lyon, salle B",
                                                 "Cabinet du Dr Martin",
                                                 "Piscine Pontoise, Paris 5e",
                                                 "https://meet.example.com/qxz-hwpt-kue"};
constexpr std::array<std::string_view, 12> firstNames{"Claire", "Hélène", "Marc",    "Julien",
                                                      "Sophie", "Léa",    "Thomas",  "Inès",
                                                      "Hugo",   "Chloé",  "Nicolas", "Zoé"};
// Parallel to firstNames: drawPerson reads both with one index, so the order and length must stay
// the same or a person gets someone else's address.
constexpr std::array<std::string_view, 12> asciiFirstNames{"claire", "helene", "marc",    "julien",
                                                           "sophie", "lea",    "thomas",  "ines",
                                                           "hugo",   "chloe",  "nicolas", "zoe"};
constexpr std::array<std::string_view, 8> lastNames{"Martin",  "Bernard", "Dubois", "Durand",
                                                    "Lefèvre", "Moreau",  "Girard", "Roux"};
// Parallel to lastNames in the same way.
constexpr std::array<std::string_view, 8> asciiLastNames{"martin",  "bernard", "dubois", "durand",
                                                         "lefevre", "moreau",  "girard", "roux"};
// The octet lengths of these words decide how many sentences fill an invitation, so a change here
// also shifts every draw after the first body.
constexpr std::array<std::string_view, 24> words{
    "ordre du jour", "point",     "budget",    "livraison", "client",   "risques",
    "décisions",     "suivi",     "équipe",    "priorités", "planning", "retours",
    "migration",     "serveur",   "documents", "à relire",  "avant",    "la réunion",
    "merci",         "questions", "objectifs", "trimestre", "bilan",    "actions"};

// Added raw, so each line must already end in CRLF and stay within 75 octets. Its TZID must match
// the one timeProperty writes, since that is how a time finds its zone.
constexpr std::string_view parisZone = "BEGIN:VTIMEZONE\r\n"
                                       "TZID:Europe/Paris\r\n"
                                       "X-LIC-LOCATION:Europe/Paris\r\n"
                                       "BEGIN:DAYLIGHT\r\n"
                                       "TZOFFSETFROM:+0100\r\n"
                                       "TZOFFSETTO:+0200\r\n"
                                       "TZNAME:CEST\r\n"
                                       "DTSTART:19700329T020000\r\n"
                                       "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\n"
                                       "END:DAYLIGHT\r\n"
                                       "BEGIN:STANDARD\r\n"
                                       "TZOFFSETFROM:+0200\r\n"
                                       "TZOFFSETTO:+0100\r\n"
                                       "TZNAME:CET\r\n"
                                       "DTSTART:19701025T030000\r\n"
                                       "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\n"
                                       "END:STANDARD\r\n"
                                       "END:VTIMEZONE\r\n";

// Indexed by weekday::c_encoding(), which counts from Sunday as 0.
constexpr std::array<std::string_view, 7> weekDayCodes{"SU", "MO", "TU", "WE", "TH", "FR", "SA"};

// "20240304"
std::string icsDate(local_days day) {
    const year_month_day date{day};
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02u%02u", int(date.year()), unsigned(date.month()),
                  unsigned(date.day()));
    return text;
}

// "20240304T093000"
std::string icsDateTime(local_seconds moment) {
    // Flooring rather than truncating keeps the time of day between 0:00 and 23:59:59 for moments
    // before 1970 too, as birthdays can be.
    const auto day = floor<days>(moment);
    const hh_mm_ss time{moment - day};
    char text[16];
    std::snprintf(text, sizeof text, "T%02d%02d%02d", int(time.hours().count()),
                  int(time.minutes().count()), int(time.seconds().count()));
    return icsDate(day) + text;
}

// A TEXT value with its backslashes, separators and line breaks escaped.
std::string escaped(std::string_view text) {
    std::string value;
    for (char c : text) {
        // One pass over the input, so the backslashes added here are not escaped again. Comparing
        // single octets works on UTF-8, because every octet of a multi-octet character is 0x80 or
        // above and cannot equal one of these.
        if (c == '\\' || c == ';' || c == ',')
            value += '\\';
        if (c == '\n')
            value += "\\n";
        else
            value += c;
    }
    return value;
}

// Content lines, each folded into lines of at most 75 octets, never inside a UTF-8
// character.
class ContentLines {
public:
    // Takes one unfolded line without its CRLF, in valid UTF-8 and already escaped. 200 ASCII
    // octets come out as pieces of 75, 74 and 51.
    void add(std::string_view line) {
        std::size_t room = 75;
        while (line.size() > room) {
            std::size_t cut = room;
            // Octets of the form 10xxxxxx continue a character, so the cut steps back to the octet
            // that starts one. With a two-octet "é" at offsets 74 and 75, the cut moves from 75 to
            // 74 and the whole letter goes to the next line. line[cut] exists because the line is
            // longer than `room`.
            while ((static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
                --cut;
            text_.append(line.substr(0, cut)).append("\r\n ");
            line.remove_prefix(cut);
            // The space that opens a continuation line counts towards its 75 octets.
            room = 74;
        }
        text_.append(line).append("\r\n");
    }
    void addRaw(std::string_view lines) { text_.append(lines); }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

struct Person {
    std::string name;
    std::string address;
};

// What the file says besides the times: drawn with the event, written with it. The
// first person organises.
struct EventTexts {
    // The only text that every event has; an empty location, description or list of people leaves
    // its lines out of the file.
    std::string summary;
    std::string location;
    std::string description;
    std::vector<Person> people;
    bool alarm = false;
};

Person drawPerson(Dice& dice) {
    // One index serves the accented and the ASCII table, so name and address belong together:
    // "Hélène Lefèvre" gets "helene.lefevre". Nothing stops the same person from being drawn twice
    // for one event.
    const auto first = std::size_t(dice.below(int(firstNames.size())));
    const auto last = std::size_t(dice.below(int(lastNames.size())));
    return {std::string(firstNames[first]) + " " + std::string(lastNames[last]),
            std::string(asciiFirstNames[first]) + "." + std::string(asciiLastNames[last]) +
                "@example.com"};
}

// An invitation's body: paragraphs of about `length` octets, then the meeting's link.
std::string invitationBody(Dice& dice, std::size_t length) {
    std::string body = "Bonjour à tous,\n\n";
    // `length` is a threshold, not a limit: whole sentences are added until it is reached, and the
    // closing lines come on top. Sizes are in octets, so an accented letter counts as two.
    while (body.size() < length) {
        std::string sentence(dice.pick(words));
        // toupper needs a value in unsigned char's range, hence the cast. It sees one octet only,
        // so in the "C" locale "budget" becomes "Budget" while "équipe" keeps its small letter.
        sentence[0] = char(std::toupper(static_cast<unsigned char>(sentence[0])));
        for (int i = dice.between(5, 14); i > 0; --i)
            sentence.append(dice.chance(15) ? ", " : " ").append(dice.pick(words));
        body += sentence + (dice.chance(25) ? ".\n\n" : ". ");
    }
    body += "\n-- \nRejoindre la réunion : https://meet.example.com/" + dice.hex(10) +
            "\nID de réunion : " + std::to_string(dice.between(100000000, 999999999)) +
            "\nCode secret : " + std::to_string(dice.between(1000, 9999)) + "\n";
    return body;
}

// The event must be complete first, its calendar included, since the odds below depend on it. How
// many draws are taken varies from event to event.
EventTexts drawTexts(Dice& dice, const SyncedEvent& event) {
    EventTexts texts;
    const bool work = event.calendar == "work";
    // Tested before wholeDay because a birthday is a whole-day event as well.
    if (event.repeat == SyncedEvent::Repeat::yearly)
        texts.summary = "Anniversaire de " + std::string(dice.pick(firstNames));
    else if (event.wholeDay)
        texts.summary = dice.pick(wholeDayTitles);
    else
        texts.summary = work ? dice.pick(workTitles) : dice.pick(personalTitles);
    if (event.repeat == SyncedEvent::Repeat::yearly)
        return texts;
    if (dice.chance(work ? 70 : 35))
        texts.location = dice.pick(places);
    // The && stops early, so personal and whole-day events take no draw here.
    if (work && !event.wholeDay && dice.chance(80)) {
        // The bound is drawn once. The organiser is among the 2 to 12, which leaves 1 to 11
        // guests.
        for (int i = dice.between(2, 12); i > 0; --i)
            texts.people.push_back(drawPerson(dice));
    }
    if (dice.chance(work ? 85 : 45))
        texts.description =
            invitationBody(dice, std::size_t(dice.between(300, work ? 8000 : 3000)));
    texts.alarm = !event.wholeDay && dice.chance(50);
    return texts;
}

// A timed event of 30 minutes to 3 hours between 8:00 and 22:15, or from one evening to
// another two to four days later.
void drawTimed(Dice& dice, SyncedEvent& event, local_days day) {
    // The long form runs from 18:00 to 20:00 two to four days later, which is 50 to 98 hours.
    if (dice.chance(3)) {
        event.start = day + 18h;
        event.end = day + days(dice.between(2, 4)) + 20h;
        return;
    }
    constexpr std::array<int, 6> lengths{30, 45, 60, 90, 120, 180};
    // below(46) gives at most 45 quarter hours, so the latest start is 8:00 plus 11 h 15, or
    // 19:15; the longest length then ends at 22:15.
    event.start = day + 8h + minutes(15 * dice.below(46));
    event.end = event.start + minutes(lengths[std::size_t(dice.below(int(lengths.size())))]);
}

void drawWholeDay(Dice& dice, SyncedEvent& event, local_days day) {
    event.wholeDay = true;
    event.start = day;
    // The end is exclusive: three days from 4 March end at midnight on 7 March and cover the 4th
    // to the 6th.
    event.end = day + days(dice.chance(35) ? dice.between(2, 9) : 1);
}

// A weekly meeting on its start's week day and maybe one or two more working days,
// ending after a count, on the day of a last meeting (as a client that is told the end
// writes it), or never; some with one to three weeks excluded.
void drawWeekly(Dice& dice, SyncedEvent& event, local_days day) {
    event.repeat = SyncedEvent::Repeat::weekly;
    // At most 20 half hours after 8:00, so the latest start is 18:00. ruleOf relies on these hours
    // when it writes the last day as a UTC time.
    event.start = day + 8h + minutes(30 * dice.below(21));
    event.end = event.start + minutes(dice.chance(60) ? 30 : 60);
    const weekday first{day};
    // The start's own day goes in first, and ruleOf leaves BYDAY out when it stays the only one.
    event.weekDays.push_back(first);
    if (first != Saturday && first != Sunday && dice.chance(40)) {
        for (int extra = dice.between(1, 2); extra > 0; --extra) {
            // 1 to 5 encode Monday to Friday. A day already listed is dropped, not drawn again, so
            // the series may end up with fewer days than `extra` asked for.
            const weekday other{unsigned(dice.between(1, 5))};
            if (std::find(event.weekDays.begin(), event.weekDays.end(), other) ==
                event.weekDays.end())
                event.weekDays.push_back(other);
        }
    }
    // One roll for three outcomes, 35 % a count, 35 % a last day and 30 % neither, so that a rule
    // never carries both COUNT and UNTIL, which RFC 5545 forbids.
    const int end = dice.below(100);
    if (end < 35)
        event.count = dice.between(4, 40);
    else if (end < 70)
        event.lastDay = day + days(7 * dice.between(2, 43));
    if (dice.chance(30)) {
        for (int week = 1; week <= 3; ++week) {
            // At most this many occurrences come before the week's, which is the start's
            // week day.
            const int before = int(event.weekDays.size()) * week;
            // Only dates that surely belong to the series are excluded. With three week days and a
            // count of 4, week 1 has at most 3 occurrences before it and qualifies; week 2 could
            // have 6 and does not.
            const bool counted = !event.count || before < *event.count;
            // The last day can be as near as 14 days after the start, which rules out week 3.
            const bool beforeEnd = !event.lastDay || day + days(7 * week) <= *event.lastDay;
            if (counted && beforeEnd && dice.chance(50))
                event.excluded.push_back(event.start + days(7 * week));
        }
    }
}

// A birthday written as its whole day in a year between 1950 and 2012, every year.
void drawBirthday(Dice& dice, SyncedEvent& event) {
    event.repeat = SyncedEvent::Repeat::yearly;
    event.wholeDay = true;
    // Days stop at 28 so that the date exists in every month. The type is written std::chrono::day
    // because the variable being declared hides the plain name within its own initialiser.
    const local_days day{year{dice.between(1950, 2012)} / month{unsigned(dice.between(1, 12))} /
                         std::chrono::day{unsigned(dice.between(1, 28))}};
    event.start = day;
    event.end = day + days(1);
}

SyncedEvent drawEvent(Dice& dice) {
    SyncedEvent event;
    // Shaped like a random (version 4) UUID. It also names the file, and its 120 drawn bits keep
    // the names apart.
    event.uid = dice.hex(8) + "-" + dice.hex(4) + "-4" + dice.hex(3) + "-a" + dice.hex(3) + "-" +
                dice.hex(12);
    // From 5 March 2022 to 3 March 2026. It is drawn for a birthday too, although that picks its
    // own date.
    const auto day = local_days{syncedCalendarsAnchor} + days(dice.between(-730, 729));
    // Out of 100: 2 birthdays, 10 weekly series, 10 whole-day events and 78 timed ones.
    const int kind = dice.below(100);
    if (kind < 2)
        drawBirthday(dice, event);
    else if (kind < 12)
        drawWeekly(dice, event, day);
    else if (kind < 22)
        drawWholeDay(dice, event, day);
    else
        drawTimed(dice, event, day);
    // Birthdays are always personal and take no draw here; of the others, about 60 % go to work.
    event.calendar =
        event.repeat == SyncedEvent::Repeat::yearly || !dice.chance(60) ? "personal" : "work";
    return event;
}

// Used for start, end and exclusions alike, so that all have the same value type; an EXDATE has to
// match the start of an occurrence to remove it. Gives "DTSTART;VALUE=DATE:20240304" or
// "DTSTART;TZID=Europe/Paris:20240304T093000".
std::string timeProperty(std::string_view name, const SyncedEvent& event, local_seconds at) {
    if (event.wholeDay)
        return std::string(name) + ";VALUE=DATE:" + icsDate(floor<days>(at));
    return std::string(name) + ";TZID=Europe/Paris:" + icsDateTime(at);
}

// For repeating events only: whatever is not yearly is written as weekly. A Monday and Wednesday
// series of ten gives "RRULE:FREQ=WEEKLY;COUNT=10;BYDAY=MO,WE".
std::string ruleOf(const SyncedEvent& event) {
    if (event.repeat == SyncedEvent::Repeat::yearly)
        return "RRULE:FREQ=YEARLY";
    std::string rule = "RRULE:FREQ=WEEKLY";
    if (event.count)
        rule += ";COUNT=" + std::to_string(*event.count);
    // The last day's end in UTC, as servers write it: after that day's occurrence (all
    // start before 19:00 in Paris) and before the next day's.
    if (event.lastDay)
        rule += ";UNTIL=" + icsDate(*event.lastDay) + "T235959Z";
    // Without BYDAY, a weekly rule takes its week day from DTSTART.
    if (event.weekDays.size() > 1) {
        rule += ";BYDAY=";
        for (std::size_t i = 0; i < event.weekDays.size(); ++i)
            rule += (i ? "," : "") + std::string(weekDayCodes[event.weekDays[i].c_encoding()]);
    }
    return rule;
}

std::string fileOf(const SyncedEvent& event, const EventTexts& texts, int sequence) {
    ContentLines lines;
    lines.addRaw("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example//CalDAV Server 4.2//EN\r\n"
                 "CALSCALE:GREGORIAN\r\n");
    lines.addRaw(parisZone);
    lines.add("BEGIN:VEVENT");
    lines.add("UID:" + event.uid);
    // These three stamps are constants, not the current time, so that the contents do not depend
    // on when the bench runs.
    lines.add("DTSTAMP:20240301T081500Z");
    lines.add("CREATED:20230915T101200Z");
    lines.add("LAST-MODIFIED:20240228T173000Z");
    lines.add("SEQUENCE:" + std::to_string(sequence));
    // Escaping comes before folding, because add() counts the octets as written. A fold may
    // separate a backslash from its character; unfolding joins them again.
    lines.add("SUMMARY:" + escaped(texts.summary));
    lines.add(timeProperty("DTSTART", event, event.start));
    lines.add(timeProperty("DTEND", event, event.end));
    if (event.repeat != SyncedEvent::Repeat::never)
        lines.add(ruleOf(event));
    for (auto excluded : event.excluded)
        lines.add(timeProperty("EXDATE", event, excluded));
    if (!texts.location.empty())
        lines.add("LOCATION:" + escaped(texts.location));
    if (!texts.description.empty())
        lines.add("DESCRIPTION:" + escaped(texts.description));
    // Transparent events do not count as busy time.
    lines.add(event.wholeDay ? "TRANSP:TRANSPARENT" : "TRANSP:OPAQUE");
    lines.add("STATUS:CONFIRMED");
    if (!texts.people.empty()) {
        const auto& organiser = texts.people.front();
        // A quoted parameter is not a TEXT value and is not escaped; the names come from the
        // tables above, which hold no double quote.
        lines.add("ORGANIZER;CN=\"" + organiser.name + "\":mailto:" + organiser.address);
        // Must loop by reference: the organiser is recognised by address, so a second person with
        // the same name still counts as a guest who has not answered.
        for (const auto& person : texts.people)
            lines.add("ATTENDEE;CN=\"" + person.name +
                      "\";CUTYPE=INDIVIDUAL;ROLE=REQ-PARTICIPANT;PARTSTAT=" +
                      (&person == &organiser ? "ACCEPTED" : "NEEDS-ACTION") +
                      ";RSVP=TRUE:mailto:" + person.address);
    }
    // Nested in the event, so it has to come before END:VEVENT; it goes off 15 minutes before the
    // start.
    if (texts.alarm)
        lines.addRaw("BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Rappel\r\n"
                     "TRIGGER:-PT15M\r\nEND:VALARM\r\n");
    lines.add("END:VEVENT");
    lines.add("END:VCALENDAR");
    return lines.text();
}

void writeFile(const std::filesystem::path& path, std::string_view text) {
    // Binary mode keeps each CRLF as it is on every platform. The parent folder must exist
    // already.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(text.data(), std::streamsize(text.size()));
    file.close();
    // One check covers opening, writing and closing, since the stream keeps its failed state. It
    // follows close(), which writes out what is still buffered and may be the first step to fail.
    if (!file)
        throw std::runtime_error("cannot write " + path.string());
}

// A person's calendar was written by the last sync, not a moment ago: a file changed
// within the clock's granularity of its reading is read again, which a bench would
// otherwise measure for its first seconds.
void dateFromLastSync(const std::filesystem::path& path) {
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() -
                                               std::chrono::hours(1));
}

void makeCalendarFolder(const std::filesystem::path& folder, std::string_view title,
                        std::string_view color) {
    // Folders that exist already are accepted, so a second set of events can be written under the
    // same root.
    std::filesystem::create_directories(folder);
    writeFile(folder / "displayname", title);
    writeFile(folder / "color", color);
}

// A single event on a day of 2012 to 2015.
SyncedEvent drawPastOneOff(Dice& dice) {
    SyncedEvent event;
    // The prefix keeps these file names apart from drawEvent's, which begin with a hexadecimal
    // digit.
    event.uid = "past-" + dice.hex(8) + "-" + dice.hex(4) + "-" + dice.hex(12);
    constexpr local_days first{year{2012} / January / 1};
    constexpr local_days last{year{2015} / December / 31};
    // The + 1 brings in the last day: the dates are 1460 days apart, which makes 1461 possible
    // days.
    const auto day = first + days(dice.below(int((last - first).count()) + 1));
    if (dice.chance(10))
        drawWholeDay(dice, event, day);
    else
        drawTimed(dice, event, day);
    event.calendar = dice.chance(60) ? "work" : "personal";
    return event;
}

// Writes each drawn event as its file under `root`.
template <class Draw>
SyncedCalendars writeDrawn(const std::filesystem::path& root, int count, Dice& dice, Draw draw) {
    makeCalendarFolder(root / "work", "Work", "#1F6FEB");
    makeCalendarFolder(root / "personal", "Personal", "#2DA44E");
    SyncedCalendars written;
    // A negative count would turn into a huge size and make reserve throw; as 0 it writes just the
    // two folders.
    written.events.reserve(std::size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        // Event, texts and sequence number are drawn in this order from the same dice, one event
        // after the other.
        auto event = draw(dice);
        const auto texts = drawTexts(dice, event);
        const auto text = fileOf(event, texts, dice.below(3));
        // event.calendar has to be the name of one of the two folders made above.
        const auto path = root / event.calendar / (event.uid + ".ics");
        writeFile(path, text);
        // After writeFile, since writing sets the time to now.
        dateFromLastSync(path);
        written.bytes += text.size();
        // Moved last, once the path and the text have been made from it.
        written.events.push_back(std::move(event));
    }
    return written;
}

} // namespace

// The fixed seed starts the same sequence at each call, so a smaller count gives the first events
// of a larger one.
SyncedCalendars writeSyncedCalendars(const std::filesystem::path& root, int count) {
    Dice dice(20240304);
    return writeDrawn(root, count, dice, drawEvent);
}

SyncedCalendars writePastOneOffs(const std::filesystem::path& root, int count) {
    // A separate Dice with its own seed, so these draws take nothing from the sequence of
    // writeSyncedCalendars.
    Dice dice(20120101);
    return writeDrawn(root, count, dice, drawPastOneOff);
}

} // namespace norvalle::bench
