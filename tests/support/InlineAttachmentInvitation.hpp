#pragma once

// Invitations as mail programs send them: an event whose attachment travels inside the
// file, in base64 folded at 75 octets, for the tests and benchmarks of large event files.

#include <cstddef>
#include <cstdint>
#include <string>

namespace norvalle {

// How an attachment travels inside the file: as a base64 value, or as a URI that holds
// the bytes (a data: URI).
enum class InlineAttachmentForm { base64, dataUri };

// The content line of an inline attachment of `bytes` pseudo-random bytes (the same for
// the same seed), folded at 75 octets with CRLF.
inline std::string inlineAttachmentLine(std::size_t bytes, std::uint32_t seed = 1,
                                        InlineAttachmentForm form = InlineAttachmentForm::base64) {
    static constexpr char digits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string value;
    value.reserve((bytes + 2) / 3 * 4);
    std::uint32_t state = seed;
    auto next = [&] {
        state = state * 1664525u + 1013904223u;
        return std::uint32_t(state >> 24);
    };
    for (std::size_t done = 0; done < bytes; done += 3) {
        const std::size_t taken = bytes - done < 3 ? bytes - done : 3;
        std::uint32_t group = next() << 16;
        group |= taken > 1 ? next() << 8 : 0;
        group |= taken > 2 ? next() : 0;
        value += digits[(group >> 18) & 63];
        value += digits[(group >> 12) & 63];
        value += taken > 1 ? digits[(group >> 6) & 63] : '=';
        value += taken > 2 ? digits[group & 63] : '=';
    }
    const std::string unfolded =
        form == InlineAttachmentForm::base64
            ? "ATTACH;FMTTYPE=application/pdf;ENCODING=BASE64;VALUE=BINARY;"
              "X-FILENAME=\"minutes; final.pdf\":" +
                  value
            : "ATTACH;VALUE=URI;FMTTYPE=application/pdf:data:application/pdf;base64," + value;
    std::string folded;
    folded.reserve(unfolded.size() + unfolded.size() / 24 + 2);
    // 75 octets on the first line, and a space and 74 on each that follows.
    std::size_t at = 0;
    for (std::size_t width = 75; at < unfolded.size(); width = 74) {
        if (at > 0)
            folded += "\r\n ";
        folded.append(unfolded, at, width);
        at += width;
    }
    return folded + "\r\n";
}

// An invitation of one event from 10:00 to 11:30 Paris time on `day` ("20240312"),
// repeating by `rule` when one is given, with a link to its agenda and an inline
// attachment of `attachmentBytes` (none when 0) in `form`.
inline std::string
inlineAttachmentInvitation(const std::string& uid, const std::string& title, const std::string& day,
                           std::size_t attachmentBytes, const std::string& rule = {},
                           InlineAttachmentForm form = InlineAttachmentForm::base64) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example//Mail 1.0//EN\r\n"
           "METHOD:REQUEST\r\nBEGIN:VEVENT\r\nUID:" +
           uid + "\r\nDTSTAMP:20240301T090000Z\r\nDTSTART;TZID=Europe/Paris:" + day +
           "T100000\r\nDTEND;TZID=Europe/Paris:" + day + "T113000\r\n" +
           (rule.empty() ? "" : "RRULE:" + rule + "\r\n") + "SUMMARY:" + title +
           "\r\nORGANIZER;CN=Ana Silva:mailto:ana@example.org\r\n"
           "ATTENDEE;PARTSTAT=NEEDS-ACTION;RSVP=TRUE:mailto:me@example.org\r\n"
           "ATTACH;FMTTYPE=text/html:https://example.org/agenda.html\r\n" +
           (attachmentBytes > 0 ? inlineAttachmentLine(attachmentBytes, 1, form) : std::string()) +
           "END:VEVENT\r\nEND:VCALENDAR\r\n";
}

} // namespace norvalle
