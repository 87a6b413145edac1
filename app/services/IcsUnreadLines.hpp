#pragma once

// The lines of an event file that libical cannot read, kept as written.

#include <memory>
#include <string>
#include <vector>

namespace norvalle {

// libical drops a content line it cannot read (an empty value, a value of the wrong
// type) and leaves an error property in its place. Before parsing, each such line is
// replaced by a marker property that libical keeps in the same place; writing puts the
// line back as it was, so nothing this code did not understand is rewritten. Inline
// attachments are kept so too: libical never holds their values, and they are written
// back whole.
class IcsUnreadLines {
public:
    // `text` with each line that libical would drop, and each inline attachment,
    // replaced by a marker; the lines are kept here.
    std::string mark(const std::string& text);
    // A text that libical wrote with the markers in it, with the kept lines in their place.
    std::string restore(const std::string& written) const;

    bool empty() const { return lines().empty(); }

    // The name of the marker property.
    static const std::string& markerName();
    // The property name of the line a marker with this value stands for; empty when none.
    std::string nameOf(const std::string& markerValue) const;
    // Whether a marker with this value stands for an inline attachment.
    bool standsForInlineAttachment(const std::string& markerValue) const;

private:
    std::size_t indexOf(const std::string& markerValue) const;
    const std::vector<std::string>& lines() const;

    // Shared by the copies (each event of a file, each edit's copy): an attachment's
    // line may be megabytes long, and once marked the lines do not change.
    std::shared_ptr<const std::vector<std::string>> lines_;
};

} // namespace norvalle
