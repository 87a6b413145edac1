/*
 * Keeps the picker's query and chips apart from the form's starting point, so that going back
 * clears the latter and leaves the former. Each return also raises a counter that becomes part of
 * the form's identity.
 */
#include "app/editor/PickerState.hpp"

#include "core/records/Categories.hpp"
#include "core/text/UnicodeText.hpp"

namespace norvalle {

bool PickerState::canSubmit() const {
    return !text::trimmedWhitespace(query_).empty();
}

void PickerState::toggleChip(const std::optional<std::string>& kindId) {
    filters_ = Categories::toggled(filters_, kindId);
}

void PickerState::choose(CatalogEntry entry) {
    chosen_ = std::move(entry);
}

void PickerState::chooseOwn() {
    isCustom_ = true;
}

// The entry must go, since initialCategory() and formIdentity() both look at it before anything
// else.
void PickerState::chooseOwnInstead() {
    chosen_.reset();
    isCustom_ = true;
}

void PickerState::back() {
    chosen_.reset();
    isCustom_ = false;
    ++openings_;
}

std::string PickerState::initialTitle() const {
    return isCustom_ ? text::trimmedWhitespace(query_) : std::string();
}

std::optional<std::string> PickerState::initialCategory() const {
    if (chosen_ || filters_.size() != 1) {
        return std::nullopt;
    }
    return *filters_.begin();
}

// Choosing entry "x", going back and choosing it again gives "x#0" and then "x#1".
std::string PickerState::formIdentity() const {
    return (chosen_ ? chosen_->id : std::string("own")) + "#" + std::to_string(openings_);
}

} // namespace norvalle
