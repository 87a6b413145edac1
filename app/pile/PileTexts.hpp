#pragma once

#include "app/model/agenda/PanelViews.hpp"
#include "app/presentation/LocaleTexts.hpp"
#include "app/presentation/StatusLine.hpp"
#include "app/presentation/UnbrokenText.hpp"
#include "core/agenda/CardLines.hpp"
#include "core/agenda/WeekDrop.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The sentences of the side panel's cards and rows, each filled without a doubled full
// stop after a title, a name or a day that ends with one. A day, a time or a count in
// them never breaks over two lines: the sentence wraps around it.
namespace norvalle {

class AppModel;

// A line that may begin with a symbol ("repeat", "checkmark") drawn before its text.
struct SymbolLine {
    std::optional<std::string> symbol;
    std::string text;

    bool operator==(const SymbolLine&) const = default;
};

namespace PileTexts {

// The status line of a thing with today's cycle.
std::string statusText(const LocaleTexts& texts, const Cycle& cycle, const Rule& rule);
// The one line of a folded card.
std::string foldedText(const LocaleTexts& texts, const CardLines::Folded& folded);

// A status line's runs with the count of its rhythm prefix ("Every 2 weeks") kept with
// its words; the status, the last run, as it stands.
template <class Style>
std::vector<StatusRun<Style>> rhythmCountUnbroken(std::vector<StatusRun<Style>> runs) {
    for (std::size_t index = 0; index + 1 < runs.size(); ++index) {
        if (runs[index].kind == StatusRun<Style>::Kind::text) {
            runs[index].content = numbersUnbroken(runs[index].content);
        }
    }
    return runs;
}

// By when the thing is due, or the due day that has passed; an absent day count counts
// as 0.
std::string targetText(const LocaleTexts& texts, const CardLines::Target& target);
// By when to call, or to call today or now.
std::string callText(const LocaleTexts& texts, const CardLines::Call& call);
// Why: the typical wait, and, when the call is late, the day an appointment comes to.
std::string callWhyText(const LocaleTexts& texts, const CardLines::Call& call);

// When a completion was done, or presumed done (in the wording of the thing's mode).
std::string doneLineText(const LocaleTexts& texts, const PanelViews::DoneItem& item);
// On a thing's latest completion only: "pile.doneOnce" for a thing that does not come
// back; for one that does, when it comes back (estimated things) or its status line.
std::optional<SymbolLine> doneNextLine(const AppModel& model, const LocaleTexts& texts,
                                       const PanelViews::DoneItem& item);

// What follows the thing in the panel's current view: the cycle after its planned one
// (planned view, repeating things), its last completion (estimated view); none in the
// done and to-place views.
std::optional<SymbolLine> sequel(const AppModel& model, const LocaleTexts& texts,
                                 const Entry& entry);

// "card.dragLabel" for a drop that places the thing, "card.dragLabelMove" for the rest.
std::string dragLabelText(const LocaleTexts& texts, WeekDrop drop);

} // namespace PileTexts
} // namespace norvalle
