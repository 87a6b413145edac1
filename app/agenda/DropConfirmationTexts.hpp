#pragma once

#include "app/model/operations/PendingAnswers.hpp"
#include "app/model/state/ModelRecords.hpp"
#include "app/presentation/LocaleTexts.hpp"

#include <string>

// What the dialogs that confirm a drop on the agenda say: a title, a message of parts
// joined by one space (a part without text left out) and the confirm button's label. A
// title or date ending in a full stop is not followed by a second one.
namespace norvalle {

class AppModel;

struct ConfirmationWords {
    std::string title;
    std::string message;
    std::string confirm;
    bool operator==(const ConfirmationWords&) const = default;
};

// A moved appointment, plan or completion: titled for a completion whenever the move
// edits one, else for an appointment when the listed thing is one, else plainly.
ConfirmationWords moveConfirmationWords(const AppModel& model, const LocaleTexts& texts,
                                        const PendingMove& move);
ConfirmationWords completionConfirmationWords(const AppModel& model, const LocaleTexts& texts,
                                              const PendingCompletion& completion);
// Planning a task or booking an appointment, with when the thing then comes back.
ConfirmationWords placeConfirmationWords(const LocaleTexts& texts, const PendingPlace& place);
// Taking a completion back and placing the thing again on the new day.
ConfirmationWords replanConfirmationWords(const AppModel& model, const LocaleTexts& texts,
                                          const PendingReplan& replan);

} // namespace norvalle
