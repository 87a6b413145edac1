#include "core/journal/LineReader.hpp"

#include "core/journal/BookLine.hpp"
#include "core/journal/LineKey.hpp"

#include <utility>

namespace norvalle {

void LineReader::add(std::string_view key, std::string_view text) {
    if (failure_)
        return;
    auto names = lineKeyNames(key);
    try {
        if (BookLine::isTombstone(text)) {
            if (names.tombstone)
                builder_.addTombstone(std::string(*names.tombstone), JSONValue::parse(text));
            return;
        }
        // A collection named "tombstones" would stand for the tombstones themselves.
        if (!names.record || names.record->first == "tombstones")
            return;
        auto& [collection, id] = *names.record;
        builder_.addRecordText(collection, std::string(id), text);
    } catch (const JSONDecodingError& failure) {
        failure_ = failure;
    }
}

GlobalState LineReader::state() && {
    if (failure_)
        throw *failure_;
    return std::move(builder_).state();
}

} // namespace norvalle
