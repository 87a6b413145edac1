/*
 * Adds the mark of a cancelled event to a label, a tooltip or a font; showsCancelledEvent() makes
 * the decision for all of them, and otherwise the input comes back unchanged.
 */
#include "app/items/CancelledEvent.hpp"

namespace norvalle {
namespace {

std::string cancelledWord(const LocaleTexts& texts) {
    return texts.phrases().text("event.cancelled");
}

} // namespace

bool showsCancelledEvent(const AgendaEvent* event) {
    // A null event counts as not cancelled, so callers can pass one without checking.
    return event && event->isCancelled();
}

std::string spokenWithCancellation(const LocaleTexts& texts, const AgendaEvent* event,
                                   std::string label) {
    if (showsCancelledEvent(event))
        label += ", " + cancelledWord(texts);
    return label;
}

QString spokenWithCancellation(const LocaleTexts& texts, const AgendaEvent* event,
                               const QString& label) {
    // The std::string argument picks the other overload, so this does not call itself.
    return QString::fromStdString(spokenWithCancellation(texts, event, label.toStdString()));
}

QString helpWithCancellation(const LocaleTexts& texts, const AgendaEvent* event,
                             const QString& help) {
    if (!showsCancelledEvent(event))
        return help;
    const QString word = QString::fromStdString(cancelledWord(texts));
    return help.isEmpty() ? word : help + QLatin1Char('\n') + word;
}

QFont fontWithCancellation(QFont font, const AgendaEvent* event) {
    if (showsCancelledEvent(event))
        font.setStrikeOut(true);
    return font;
}

} // namespace norvalle
