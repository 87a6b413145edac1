#pragma once

// The seam between a reading and the language model that answers it.

#include "core/json/JSONValue.hpp"

#include <stdexcept>
#include <stop_token>
#include <string>

namespace norvalle {

// One question: the session's instructions, the user's message and the schema of the
// object to generate.
struct ModelQuestion {
    std::string instructions;
    std::string prompt;
    std::string schemaName;
    JSONValue schema;
};

// The model gave no usable answer; `timedOut` when it took longer than allowed.
struct LanguageModelFailure : std::runtime_error {
    LanguageModelFailure(const std::string& what, bool timedOut = false)
        : std::runtime_error(what), timedOut(timedOut) {}
    bool timedOut;
};

class LanguageModel {
public:
    virtual ~LanguageModel() = default;
    // The generated object as JSON text, greedy and following the schema. Blocks; throws
    // LanguageModelFailure, or PassCancelled once `stop` is requested.
    virtual std::string respond(const ModelQuestion& question, std::stop_token stop) = 0;
};

} // namespace norvalle
