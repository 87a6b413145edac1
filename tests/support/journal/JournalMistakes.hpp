#pragma once

#include "core/journal/JournalPass.hpp"

#include <set>

namespace norvalle::testing {

// The deliberate mistakes a test switches on in a journal pass.
class JournalMistakes : public JournalPass::Mistakes {
public:
    explicit JournalMistakes(std::set<JournalPass::Mistake> mistakes = {})
        : mistakes_(std::move(mistakes)) {}
    bool has(JournalPass::Mistake mistake) const override { return mistakes_.contains(mistake); }

private:
    std::set<JournalPass::Mistake> mistakes_;
};

} // namespace norvalle::testing
