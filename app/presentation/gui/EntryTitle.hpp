#pragma once

#include "app/presentation/gui/AccessibleRow.hpp"
#include "app/presentation/gui/ThingTitle.hpp"

#include <optional>
#include <string>

class QLabel;

// A thing's title followed by a pill naming whom the thing is for.
namespace norvalle {

// The name the pill shows: whom the thing is for (the contact's or the group's name)
// when there is one; "add.forMe" for a thing for nobody when the user is to be named;
// otherwise none and no pill.
std::optional<std::string> entryPillName(const std::optional<std::string>& forWhomName,
                                         bool namesUser, const Phrases& phrases);

// A row (centred, 6 apart) of the title and the pill; at the accessibility sizes the
// pill goes below the title, leading-aligned. The name is plain text. On a change of text
// size the same title and pill move between row and column.
class EntryTitle : public AccessibleRow {
public:
    EntryTitle(const ViewEnvironment& environment, const Tracker& tracker,
               const std::optional<std::string>& pillName, QWidget* parent = nullptr);

    ThingTitle* title() const { return title_; }
    // None when there is no pill.
    QLabel* pill() const { return pill_; }

private:
    ThingTitle* title_;
    QLabel* pill_ = nullptr;
};

} // namespace norvalle
