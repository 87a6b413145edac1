#pragma once

#include "core/journal/SyncSkip.hpp"
#include "core/records/GlobalState.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

// The documents of the account's journal (batches and the snapshot): device-file
// documents in their compressed stored form.
namespace norvalle::JournalBatch {

struct Document {
    GlobalState state;
    std::int64_t version = 0;
    bool operator==(const Document&) const = default;
};

using ReadOutcome = std::variant<Document, SyncSkip>;

// The document's sorted-key JSON, compressed. Throws the encoder's or the codec's error.
std::string write(const GlobalState& state, const std::string& deviceId,
                  const std::string& writtenAt, std::int64_t version);

// Never throws: a document that cannot be used gives its SyncSkip reason. Versions up
// to `readsVersion` are read (0 and negative ones included).
ReadOutcome read(std::string_view bytes, std::int64_t readsVersion);

// "sha-256=:" + base64 of the SHA-256 of the bytes + ":".
std::string digest(std::string_view bytes);

} // namespace norvalle::JournalBatch
