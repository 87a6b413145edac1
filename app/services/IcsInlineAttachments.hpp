#pragma once

// The inline attachments of an event file: the ATTACH properties whose value is the
// attachment itself, in base64 or as a data: URI, as mail programs send invitations. Their values
// run to megabytes and nothing here shows them, so a file kept for reading is parsed without them;
// a file read for writing keeps them aside and writes them back.

#include <optional>
#include <string>
#include <string_view>

namespace norvalle {

struct IcsContentLine;

// Whether the line is an ATTACH property with ENCODING=BASE64 or VALUE=BINARY, or one
// whose value is a data: URI (in any case); an ATTACH that gives another URI is not.
bool icsIsInlineAttachment(const IcsContentLine& line);

bool icsHoldsInlineAttachment(std::string_view text);
// Whether the first content line of `text` is an inline attachment.
bool icsStartsWithInlineAttachment(std::string_view text);
// `text` without the content lines of its inline attachments, each taken out with its
// folded lines; none when it holds none. Reads the text once, without unfolding the
// attachments' values.
std::optional<std::string> icsWithoutInlineAttachments(std::string_view text);

} // namespace norvalle
