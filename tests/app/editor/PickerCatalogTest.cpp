// The new-thing picker: searching the catalog, the kind chips, the no-match line, and
// the sheet's state between the picker and the form.
#include "app/editor/PickerCatalog.hpp"

#include "app/editor/PickerState.hpp"
#include "app/presentation/Phrases.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

// Fills just the three fields that searching and grouping are tested on; the others keep their
// defaults.
CatalogEntry entry(std::string id, std::string title, std::string category) {
    CatalogEntry made;
    made.id = std::move(id);
    made.title = std::move(title);
    made.category = std::move(category);
    return made;
}

// Two kinds with entries, one without, and an entry of a kind the styles do not know.
const std::vector<CatalogEntry> catalog{
    entry("gp", "Médecin traitant", "health"),
    entry("boiler", "Chaudière", "home"),
    entry("dentist", "Dentiste", "health"),
    entry("ghost", "Médecin fantôme", "unknown"),
    entry("chimney", "Ramonage de la cheminée", "home"),
};
// This order decides the order of chips and groups: home comes before health although the catalog
// starts with a health entry. The kind "unknown" is left out on purpose for the ghost entry.
const std::vector<PickerKind> kinds{
    {"home", "Maison"}, {"car", "Voiture"}, {"health", "Santé"}, {"other", "Autre"}};

// The groups as kind id and entry ids, to compare at a glance.
std::vector<std::pair<std::string, std::vector<std::string>>>
shown(const std::vector<PickerGroup>& groups) {
    // Keeps the order of the groups and of the entries in them, so a comparison also fails on a
    // wrong order.
    std::vector<std::pair<std::string, std::vector<std::string>>> result;
    for (const PickerGroup& group : groups) {
        std::vector<std::string> ids;
        for (const CatalogEntry* found : group.entries) {
            ids.push_back(found->id);
        }
        result.emplace_back(group.kindId, ids);
    }
    return result;
}

using Shown = std::vector<std::pair<std::string, std::vector<std::string>>>;

// Car and other have no entries and get no chip, and neither does "unknown", which has an entry
// but is not among the kinds.
TEST(PickerCatalog, ChipsForTheKindsThatHaveEntriesInStyleOrder) {
    EXPECT_EQ(PickerCatalog(catalog, kinds).chipKinds(),
              (std::vector<std::string>{"home", "health"}));
    EXPECT_TRUE(PickerCatalog({}, kinds).chipKinds().empty());
}

TEST(PickerCatalog, GroupsWhatTheQueryAndTheChipsLeave) {
    const PickerCatalog picker(catalog, kinds);
    // Catalog order holds inside a group, while the groups follow the kinds. The ghost entry
    // appears nowhere.
    const Shown everything{{"home", {"boiler", "chimney"}}, {"health", {"gp", "dentist"}}};
    struct Case {
        const char* label;
        std::set<std::string> filters;
        std::string query;
        Shown expected;
    };
    // Case and accents are folded on both sides before comparing. "MEDECIN" would also match the
    // ghost's title, but its kind is unknown. "sant" matches the kind Santé, so both its entries
    // show though neither title contains it. With two chips, "ch" is found in Chaudière and
    // cheminée only, and the health group goes rather than staying empty.
    const Case cases[] = {
        {"empty query", {}, "", everything},
        {"spaces and tabs count as empty", {}, " \t  ", everything},
        {"capitals without accents", {}, "MEDECIN", {{"health", {"gp"}}}},
        {"accents against a plain title", {}, "dentïste", {{"health", {"dentist"}}}},
        {"inside a title, trimmed", {}, "  chemin ", {{"home", {"chimney"}}}},
        {"part of a kind's name shows the whole kind", {}, "sant", {{"health", {"gp", "dentist"}}}},
        {"a chip limits the groups", {"home"}, "", {{"home", {"boiler", "chimney"}}}},
        {"a chip whose kind has no match", {"home"}, "medecin", {}},
        {"two chips", {"home", "health"}, "ch", {{"home", {"boiler", "chimney"}}}},
        {"nothing matches", {}, "garage", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shown(picker.groups(c.filters, c.query)), c.expected) << c.label;
    }
}

TEST(PickerCatalog, TheNoMatchLineOnlyForANonEmptyQueryWithNothingLeft) {
    const Phrases english(NORVALLE_TRANSLATION_DIR, DisplayLocale{"en", "US"});
    const PickerCatalog picker(catalog, kinds);
    // Passes the raw query to both steps, so each has to trim it by itself.
    const auto line = [&](const std::set<std::string>& filters, const std::string& query) {
        return pickerNoMatchLine(query, picker.groups(filters, query), english);
    };
    EXPECT_FALSE(line({}, "   "));
    EXPECT_FALSE(line({}, "medecin"));
    // Médecin traitant matches but its kind is filtered out by the home chip, so the line appears,
    // quoting the query without its blanks.
    EXPECT_EQ(line({"home"}, " medecin "), english.sentence("add.noMatch", {"medecin"}));
    EXPECT_NE(line({"home"}, " medecin ")->find("medecin"), std::string::npos);
    EXPECT_TRUE(
        pickerNoMatchLine("garage", PickerCatalog({}, kinds).groups({}, "garage"), english));

    // A query ending with a full stop is not followed by a second one.
    const std::string stopped = *line({}, "garage.");
    EXPECT_NE(stopped.find("garage."), std::string::npos);
    EXPECT_EQ(stopped.find(".."), std::string::npos) << stopped;
}

// Tabs count as blanks just as spaces do.
TEST(PickerState, ReturnSubmitsOnlyAQueryWithMoreThanBlanks) {
    PickerState state;
    for (const char* blank : {"", "   ", "\t "}) {
        state.setQuery(blank);
        EXPECT_FALSE(state.canSubmit()) << '"' << blank << '"';
    }
    state.setQuery("  dentiste ");
    EXPECT_TRUE(state.canSubmit());
}

TEST(PickerState, OneChipGivesTheOwnFormItsKind) {
    PickerState state;
    state.setQuery("  garage du coin ");
    state.toggleChip("car");
    state.chooseOwn();
    EXPECT_TRUE(state.showsForm());
    EXPECT_EQ(state.initialTitle(), "garage du coin");
    EXPECT_EQ(state.initialCategory(), "car");

    // With two chips the kind is ambiguous, so none is proposed. Toggling home again removes it
    // and leaves car alone.
    state.toggleChip("home");
    EXPECT_FALSE(state.initialCategory());
    state.toggleChip("home");
    // A catalog entry is chosen while the car chip is still on: the chip's kind is no longer
    // proposed, but the title still comes from the query.
    state.choose(catalog[1]);
    EXPECT_FALSE(state.initialCategory());
    EXPECT_EQ(state.initialTitle(), "garage du coin");
    // Toggling no kind is the chip for all kinds, which clears the filters.
    state.toggleChip(std::nullopt);
    EXPECT_TRUE(state.filters().empty());
}

TEST(PickerState, BackKeepsQueryAndChipsAndTheSameTileThenBuildsAFreshForm) {
    PickerState state;
    state.setQuery("ram");
    state.toggleChip("home");
    state.choose(catalog[4]);
    // The identity tells whether a form can be kept. It stays the same when the same tile is
    // chosen twice in a row and changes with another tile.
    const std::string first = state.formIdentity();
    state.choose(catalog[4]);
    EXPECT_EQ(state.formIdentity(), first);
    state.choose(catalog[1]);
    EXPECT_NE(state.formIdentity(), first);

    state.back();
    EXPECT_FALSE(state.showsForm());
    EXPECT_EQ(state.query(), "ram");
    EXPECT_EQ(state.filters(), std::set<std::string>{"home"});
    // The same tile as at the start, but going back ended that form, so its identity must not
    // return.
    state.choose(catalog[4]);
    EXPECT_TRUE(state.showsForm());
    EXPECT_NE(state.formIdentity(), first);
}

} // namespace
} // namespace norvalle
