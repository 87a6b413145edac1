// Cutting a new event's texts to a file the reader takes back.
#include "app/services/ReadableNewEvent.hpp"

#include "app/services/ShownText.hpp"
#include "app/services/VdirFolders.hpp"

#include <algorithm>

namespace norvalle {
namespace {

// The code points of the first `bytes` bytes of a UTF-8 text, a code point split there
// left out.
std::size_t codePointsWithin(const std::string& text, std::size_t bytes) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < std::min(bytes, text.size()); ++at)
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80)
            ++count;
    // A lead byte whose code point does not fit was counted.
    if (bytes < text.size() && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80 &&
        count > 0)
        --count;
    return count;
}

// The longest of the event's texts, none when all are empty.
std::string* longestText(StoreEvent& event) {
    std::string* longest = event.notes ? &*event.notes : nullptr;
    for (std::string* text : {&event.title, event.location ? &*event.location : nullptr})
        if (text && (!longest || text->size() > longest->size()))
            longest = text;
    return longest && !longest->empty() ? longest : nullptr;
}

} // namespace

IcsEvent readableNewEvent(const std::string& uid, StoreEvent& event, const DayBridge& zone) {
    IcsEvent made = IcsEvent::make(uid, event, zone);
    for (std::size_t size = made.text().size(); size > VdirFolders::maximumEventTextSize;
         size = made.text().size()) {
        std::string* text = longestText(event);
        if (!text)
            break;
        // Escapes and folded lines make a byte of text one or more in the file: cutting
        // the excess, and a little more, fits at the first or second try.
        const std::size_t excess = size - VdirFolders::maximumEventTextSize;
        const std::size_t cut = std::min(text->size(), excess + excess / 16 + 64);
        const std::size_t kept = codePointsWithin(*text, text->size() - cut);
        *text = shownText(std::move(*text), kept);
        made = IcsEvent::make(uid, event, zone);
    }
    return made;
}

} // namespace norvalle
