#pragma once

// The content lines of an iCalendar text as written, for the parts of a file that are
// kept byte for byte.

#include <string>
#include <vector>

namespace norvalle {

// One content line: its physical lines as written (folded, with their line breaks), and
// the unfolded name (upper-case), name with parameters as written, and value.
struct IcsContentLine {
    std::string raw;
    std::string name;
    std::string head;
    std::string value;
};

// The content lines of `text`, in order; joined, their `raw` parts give `text` again.
std::vector<IcsContentLine> icsContentLines(const std::string& text);

// `text` (written with CRLF) with the line breaks `model` uses: a file written with bare
// line feeds stays so.
std::string withLineBreaksOf(const std::string& model, std::string text);

} // namespace norvalle
