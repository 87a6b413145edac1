#pragma once

// The user's data a reading needs, taken from the model on the interface thread.

#include "app/editor/assistant/ReadingContext.hpp"

namespace norvalle {

class AppModel;
class CategoryStyles;
class Phrases;

namespace ThingAssistant {

// The kinds from the category styles; the people: each contact (display name, first
// name, and first and last name when there is a last name), then each group (its name,
// else its built-in name); the catalog of the reader's country.
ReadingContext gatherReadingContext(const AppModel& model, const CategoryStyles& styles,
                                    const Phrases& phrases);

} // namespace ThingAssistant

} // namespace norvalle
