/*
 * Checks that the model's enums and their texts convert both ways: a text must match exactly to
 * give a case, and each case walked must come back from its own text.
 */
#include "app/model/state/ModelEnums.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

TEST(ModelEnums, TextsReadBackExactly) {
    EXPECT_EQ(enumFromText<Screen>("agenda"), Screen::agenda);
    EXPECT_EQ(enumFromText<Screen>("Agenda"), std::nullopt);
    EXPECT_EQ(enumFromText<Screen>(" news"), std::nullopt);
    EXPECT_EQ(enumFromText<Screen>("settings"), std::nullopt);
    // The text of this case is not its name, so reading the name gives nothing.
    EXPECT_EQ(enumFromText<ThingQuestion>("booking"), ThingQuestion::book);
    EXPECT_EQ(enumFromText<ThingQuestion>("book"), std::nullopt);
    EXPECT_EQ(textOf(ThingQuestion::book), "booking");
    EXPECT_EQ(textOf(PanelView::toPlace), "toPlace");
    EXPECT_EQ(enumFromText<AgendaMode>("year"), AgendaMode::year);
    EXPECT_EQ(textOf(SettingsTab::about), "about");
    EXPECT_EQ(enumFromText<SettingsTab>("about"), SettingsTab::about);
}

TEST(ModelEnums, EveryCaseReadsBackFromItsText) {
    // Walks the values from 0 up to the one passed, so that must be the enum's last case and the
    // numbering must have no gaps. A case added after it would go unchecked.
    auto roundTrips = []<class Enum>(Enum last) {
        for (int index = 0; index <= static_cast<int>(last); ++index) {
            const auto value = static_cast<Enum>(index);
            EXPECT_EQ(enumFromText<Enum>(textOf(value)), value) << textOf(value);
        }
    };
    roundTrips(Screen::news);
    roundTrips(AgendaMode::year);
    roundTrips(PanelView::estimated);
    roundTrips(ThingQuestion::share);
    roundTrips(SettingsTab::about);
}

} // namespace
} // namespace norvalle
