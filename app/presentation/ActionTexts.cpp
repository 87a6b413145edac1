#include "app/presentation/ActionTexts.hpp"

#include "app/presentation/UnbrokenText.hpp"

namespace norvalle {

std::string doneOnToastText(const LocaleTexts& texts, const std::string& title, CalendarDate day,
                            const std::optional<std::string>& time) {
    // A toast that wraps breaks around the day and the time, never inside them.
    const std::string dayText = unbroken(texts.dates().shortText(day));
    if (time) {
        return texts.phrases().sentence("toast.doneOnAt",
                                        {title, dayText, unbroken(texts.dates().timeText(*time))});
    }
    return texts.phrases().sentence("toast.doneOn", {title, dayText});
}

std::string dropWhenText(const LocaleTexts& texts, CalendarDate day,
                         const std::optional<WallTime>& time) {
    // A question that wraps breaks around the day and the time, never inside them.
    const std::string dayText = unbroken(texts.dates().shortText(day));
    if (!time) {
        return dayText;
    }
    return texts.phrases().sentence("drop.when",
                                    {dayText, unbroken(texts.dates().timeText(time->text()))});
}

std::string panelDropLabel(const LocaleTexts& texts, PanelDrop drop) {
    switch (drop) {
    case PanelDrop::cancelAppointment:
        return texts.phrases().text("action.cancelAppointment");
    case PanelDrop::unplanMoment:
        return texts.phrases().text("action.unplan");
    case PanelDrop::notDone:
        return texts.phrases().text("action.notDone");
    }
    return {};
}

} // namespace norvalle
