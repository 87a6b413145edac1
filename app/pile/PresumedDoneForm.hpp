#pragma once

#include "app/model/listing/Listing.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QWidget>
#include <functional>

// The presumed-done question: says on which day the thing is taken as done, and lets
// the user accept it ("action.close", Return) or say it was not done, which records the
// presumed occurrence as missed. Escape is not bound here: it closes the sheet, changing
// nothing.

class QLabel;

namespace norvalle {

class AppModel;
class Answers;

class PresumedDoneForm final : public QWidget {
public:
    PresumedDoneForm(AppModel& model, const ViewEnvironment& environment, Entry entry,
                     std::function<void()> close, QWidget* parent);

    // Written from the thing's presumed day, or today without one.
    static QString statement(const AppModel& model, const ViewEnvironment& environment,
                             const Entry& entry);

    QLabel* statementLabel() const { return statement_; }
    Answers* answers() const { return answers_; }

private:
    void markNotDone();

    AppModel& model_;
    Entry entry_;
    std::function<void()> close_;
    QLabel* statement_;
    Answers* answers_;
};

} // namespace norvalle
