#pragma once

// The text libical's parser is given, made so that it writes nothing to standard error.
//
// libical 3.0 gives no hook for what it prints: its warnings are fprintf calls to standard
// error compiled into the library. Two of them come from what a file says: an END line that
// closes no component ("Encountered END before BEGIN"), and an X-LIC-CLASS property with a
// value, a type libical has no reader for ("icalvalue_new_from_string got an unknown value
// type"). libical reads both as nothing: it skips the first, and drops the second, leaving an
// error property in its place. The quiet text leaves the first out and gives the second no
// value, which libical reads the same without a word; what it would have said is kept, for
// the file's diagnostics.

#include <optional>
#include <string>
#include <vector>

namespace norvalle {

struct IcsQuietText {
    // The text to give libical; none when the text itself is quiet.
    std::optional<std::string> text;
    // What libical would have said of the text, each complaint once, in the order of its
    // lines.
    std::vector<std::string> complaints;
};

// A text whose lines libical splits otherwise than they are written (a bare carriage
// return, CR CR LF, an empty line before a folded one) is judged as libical splits it, and
// given to it, when it would complain, as libical's own lines, each ended by CR LF.
IcsQuietText icsQuietText(const std::string& written);

} // namespace norvalle
