#pragma once

// The short line under a date field that says why a typed text was not taken: it is no
// date, told with the field's format as people read it, or it lies before the earliest
// or after the latest value the field allows, told with that value. The field shows its
// kept value again, and the line stays until a value is taken or the text being typed
// reads as one, so that the kept value never reads as the one typed.

#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

class QDateTimeEdit;

namespace norvalle {

class DateTyping;

class DateTypingNote final : public PlainLabel {
    Q_OBJECT
public:
    DateTypingNote(const QDateTimeEdit& editor, const DateTyping& typing,
                   const ViewEnvironment& environment, QWidget* parent);
};

} // namespace norvalle
