#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

// The model's enumerations that have a text form: the texts they are stored and passed
// as (the launch argument "screen", for one), read back exactly: same characters, same
// case, no trimming.
namespace norvalle {

enum class Screen { agenda, todo, contacts, news };
enum class AgendaMode { day, week, month, year };
enum class PanelView { done, toPlace, planned, estimated };
enum class ThingQuestion { book, chooseDay, alreadyDone, presumedDone, share };
enum class SettingsTab { general, agenda, calendars, profile, reminders, backup, about };
// How the thing-types sheet opens: to create a kind, or to edit the kinds.
enum class TypesSheetMode { create, manage };

template <class Enum> struct EnumTexts;

template <> struct EnumTexts<Screen> {
    static constexpr std::array<std::string_view, 4> texts{"agenda", "todo", "contacts", "news"};
};
template <> struct EnumTexts<AgendaMode> {
    static constexpr std::array<std::string_view, 4> texts{"day", "week", "month", "year"};
};
template <> struct EnumTexts<PanelView> {
    static constexpr std::array<std::string_view, 4> texts{"done", "toPlace", "planned",
                                                           "estimated"};
};
// The question of booking reads "booking", not its case name.
template <> struct EnumTexts<ThingQuestion> {
    static constexpr std::array<std::string_view, 5> texts{"booking", "chooseDay", "alreadyDone",
                                                           "presumedDone", "share"};
};
template <> struct EnumTexts<SettingsTab> {
    static constexpr std::array<std::string_view, 7> texts{
        "general", "agenda", "calendars", "profile", "reminders", "backup", "about"};
};
template <> struct EnumTexts<TypesSheetMode> {
    static constexpr std::array<std::string_view, 2> texts{"new", "manage"};
};

template <class Enum> constexpr std::string_view textOf(Enum value) {
    return EnumTexts<Enum>::texts[static_cast<std::size_t>(value)];
}

template <class Enum> constexpr std::optional<Enum> enumFromText(std::string_view text) {
    const auto& texts = EnumTexts<Enum>::texts;
    for (std::size_t index = 0; index < texts.size(); ++index)
        if (texts[index] == text)
            return static_cast<Enum>(index);
    return std::nullopt;
}

} // namespace norvalle
