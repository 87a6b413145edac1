/*
 * Listens to a field's typing and turns its signals into one line of text. A refusal picks a
 * phrase by its fault, fills in a format or a date and shows the line; a value taken or a text
 * that reads hides and empties it.
 */
#include "app/editor/DateTypingNote.hpp"

#include "app/editor/DateTyping.hpp"
#include "app/editor/ReadableDateFormat.hpp"
#include "app/presentation/gui/LookFollowing.hpp"

#include <QDateTimeEdit>

namespace norvalle {

namespace {

const char* keyOf(TypedDateFault fault) {
    switch (fault) {
    case TypedDateFault::notADate:
        return "date.typedNotADate";
    case TypedDateFault::beforeEarliest:
        return "date.typedTooEarly";
    case TypedDateFault::afterLatest:
        return "date.typedTooLate";
    }
    // Reached only by a value outside the enumerators, so that every path returns a key.
    return "date.typedNotADate";
}

QColor coral(const ViewEnvironment& environment) {
    return environment.color(ColorTokens::coralText);
}

} // namespace

DateTypingNote::DateTypingNote(const QDateTimeEdit& editor, const DateTyping& typing,
                               const ViewEnvironment& environment, QWidget* parent)
    : PlainLabel(parent) {
    setWordWrap(true);
    // Starts hidden, or the empty label would appear with its parent.
    hide();
    followFont(*this, environment, TextStyle::callout);
    followTextColor(*this, environment, coral);
    // The editor is held by reference, so it has to outlive this connection; its format and locale
    // are read at each refusal.
    connect(&typing, &DateTyping::refused, this,
            [this, &editor, environment](TypedDateFault fault, const QDateTime& shown) {
                const QString told =
                    fault == TypedDateFault::notADate
                        ? readableDateFormat(editor.displayFormat(), environment.phrases())
                        : editor.locale().toString(shown, editor.displayFormat());
                setText(QString::fromStdString(
                    environment.phrases().sentence(keyOf(fault), {told.toStdString()})));
                show();
            });
    for (const auto told : {&DateTyping::taken, &DateTyping::typedReadable})
        connect(&typing, told, this, [this] {
            hide();
            clear();
        });
}

} // namespace norvalle
