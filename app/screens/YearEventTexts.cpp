// The year frieze's event texts.
#include "app/screens/YearEventTexts.hpp"

#include "app/items/CancelledEvent.hpp"

namespace norvalle {

// Builds the words that go with a long event: the title to show, the rich help text and the spoken
// name. The last two take the title as an argument instead of reading it from the event, so a
// caller that masks titles must pass them the masked one. Both give the first and last day, short
// in the help text and long in speech, and leave a cancelled event's wording to shared helpers.
QString yearEventTitle(const LocaleTexts& texts, const YearEvent& event, bool masked) {
    return QString::fromStdString(masked ? texts.phrases().text("agenda.busy") : event.event.title);
}

QString yearEventToolTip(const LocaleTexts& texts, const QString& title, const YearEvent& event) {
    const std::string span =
        texts.phrases().sentence("year.eventSpan", {texts.dates().shortText(event.first),
                                                    texts.dates().shortText(event.last)});
    // Tool tips guess whether a text is markup: the paragraph makes the guess certain.
    const QString help = (title + QStringLiteral(" · ")).toHtmlEscaped() +
                         QString::fromStdString(span).toHtmlEscaped();
    // Asked with an empty help text, so the result holds nothing but what concerns the
    // cancellation, and an empty one adds no line break.
    const QString cancelled = helpWithCancellation(texts, &event.event, QString());
    return QStringLiteral("<p>") + help +
           (cancelled.isEmpty() ? QString() : QStringLiteral("<br>") + cancelled.toHtmlEscaped()) +
           QStringLiteral("</p>");
}

QString yearEventAccessibleName(const LocaleTexts& texts, const QString& title,
                                const YearEvent& event) {
    const std::string span =
        texts.phrases().sentence("year.eventSpan", {texts.dates().longText(event.first),
                                                    texts.dates().longText(event.last)});
    return spokenWithCancellation(texts, &event.event,
                                  title + QStringLiteral(", ") + QString::fromStdString(span));
}

} // namespace norvalle
