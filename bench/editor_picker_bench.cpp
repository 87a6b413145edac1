// One keystroke in the new-thing picker over a catalog of 2,000 ready-made things.
// The regrouping (the picker's search over titles and kind names folded beforehand)
// beside its floor, a bare fold of the query and find over the same folded titles
// (target: within 2 times the floor, same run); and the visible update of the sheet
// after the key, with its tiles kept and only shown, hidden and placed (target: under
// 16 ms).
#include "app/editor/AddSheet.hpp"
#include "app/editor/PickerCatalog.hpp"
#include "app/editor/SuggestionTile.hpp"
#include "app/model/AppModel.hpp"
#include "bench/MachineLoad.hpp"
#include "bench/ViewServices.hpp"
#include "bench/WidgetApplication.hpp"
#include "core/json/JSONValue.hpp"
#include "core/planners/ProposalText.hpp"
#include "tests/support/TempFolder.hpp"
#include "tests/support/services/MemoryCalendarStore.hpp"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace norvalle {
namespace {

constexpr std::size_t catalogSize = 2000;

std::string fileText(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The shipped world catalog repeated, each copy's identifiers and titles numbered,
// until it holds `catalogSize` entries; no country content.
void writeLargeContent(const std::filesystem::path& folder) {
    const std::filesystem::path shipped = std::filesystem::path(NORVALLE_RESOURCE_DIR) / "content";
    JSONValue catalog = JSONValue::parse(fileText(shipped / "world" / "catalog.json"));
    const JSONValue::Array originals = catalog.find("entries")->asArray();
    JSONValue::Array entries;
    for (std::size_t index = 0; entries.size() < catalogSize; ++index) {
        JSONValue entry = originals[index % originals.size()];
        const std::string copy = std::to_string(index / originals.size());
        entry.set("id", entry.find("id")->asString() + "-" + copy);
        JSONValue titles = JSONValue::object();
        for (const auto& [language, title] : entry.find("title")->asObject())
            titles.set(language, JSONValue(title.asString() + " " + copy));
        entry.set("title", std::move(titles));
        entries.push_back(std::move(entry));
    }
    catalog.set("entries", JSONValue(std::move(entries)));
    writeFile(folder / "content" / "countries.json", R"({"countries": []})");
    writeFile(folder / "content" / "world" / "catalog.json", catalog.jsonText());
    writeFile(folder / "content" / "world" / "news.json",
              fileText(shipped / "world" / "news.json"));
}

// A model whose catalog holds 2,000 things, and the category styles and kinds the
// picker is given.
struct LargeCatalog : private bench::WithWidgetApplication, bench::ViewServices {
    CalendarService calendar{std::make_shared<MemoryCalendarStore>(zone), zone};
    std::unique_ptr<ContentLibrary> content;
    const FormRules rules = FormRules::load(NORVALLE_RESOURCE_DIR);
    std::unique_ptr<AppModel> model;

    LargeCatalog() {
        writeLargeContent(temp / "resources");
        content = std::make_unique<ContentLibrary>(temp / "resources", "en");
        defaults.setString("today", "2025-03-14");
        model = makeModel(calendar, *content);
    }

    std::vector<PickerKind> kinds() const {
        std::vector<PickerKind> kinds;
        for (const std::string& id : styles.allIds())
            kinds.push_back({id, styles.style(id).name});
        return kinds;
    }
};

LargeCatalog& largeCatalog() {
    static LargeCatalog* made = new LargeCatalog;
    return *made;
}

// The two queries a key and its undoing leave in turn.
const std::string queries[] = {"chec", "check"};

// The floor: the query folded, then found in every title folded beforehand.
std::size_t bareFoldAndFind(const std::vector<std::string>& foldedTitles, std::string_view query) {
    const std::string folded = ProposalText::folded(query);
    std::size_t found = 0;
    for (const std::string& title : foldedTitles)
        found += title.find(folded) != std::string::npos;
    return found;
}

std::vector<std::string> foldedTitles(const std::vector<CatalogEntry>& catalog) {
    std::vector<std::string> titles;
    for (const CatalogEntry& entry : catalog)
        titles.push_back(ProposalText::folded(entry.title));
    return titles;
}

void BM_BareFoldAndFind(benchmark::State& state) {
    LargeCatalog& fixture = largeCatalog();
    const std::vector<std::string> titles = foldedTitles(fixture.model->content().catalog);
    std::size_t turn = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(bareFoldAndFind(titles, queries[turn++ % 2]));
}
BENCHMARK(BM_BareFoldAndFind)->Unit(benchmark::kMicrosecond);

// Reports, as "toFloor", the regrouping's time over the floor's, both timed in turns
// within this run (target: at most 2).
void BM_RegroupingAfterAKey(benchmark::State& state) {
    LargeCatalog& fixture = largeCatalog();
    const std::vector<CatalogEntry>& catalog = fixture.model->content().catalog;
    if (catalog.size() != catalogSize) {
        state.SkipWithError("the catalog is not the large one");
        return;
    }
    const PickerCatalog picker(catalog, fixture.kinds());
    const std::vector<std::string> titles = foldedTitles(catalog);
    using Clock = std::chrono::steady_clock;
    Clock::duration regroupTime{};
    Clock::duration floorTime{};
    std::size_t turn = 0;
    for (auto _ : state) {
        const std::string& query = queries[turn++ % 2];
        const auto start = Clock::now();
        benchmark::DoNotOptimize(picker.groups({}, query));
        const auto regroupEnd = Clock::now();
        state.PauseTiming();
        benchmark::DoNotOptimize(bareFoldAndFind(titles, query));
        floorTime += Clock::now() - regroupEnd;
        state.ResumeTiming();
        regroupTime += regroupEnd - start;
    }
    if (floorTime.count() > 0)
        state.counters["toFloor"] = double(regroupTime.count()) / double(floorTime.count());
    state.SetLabel("load " + bench::machineLoad());
}
BENCHMARK(BM_RegroupingAfterAKey)->Unit(benchmark::kMicrosecond);

// A key typed into the search field of the shown sheet, then taken back, until the
// sheet has updated: from every tile shown to the tiles with a "d" (about two in five)
// and back. Fails when a tile was made or deleted on the way.
void BM_VisibleUpdateAfterASearchKey(benchmark::State& state) {
    LargeCatalog& fixture = largeCatalog();
    AddSheet sheet(
        *fixture.model, fixture.environment(),
        {fixture.rules, NORVALLE_RESOURCE_DIR, fixture.clock, AddSheetAssistant{}, [] {}});
    sheet.resize(AddSheet::sheetWidth, 1000);
    sheet.show();
    QCoreApplication::processEvents();
    QLineEdit* search = sheet.searchField();
    search->setFocus();
    const qsizetype tilesBefore = sheet.findChildren<SuggestionTile*>().size();
    bool typed = false;
    for (auto _ : state) {
        typed = !typed;
        QKeyEvent press(QEvent::KeyPress, typed ? Qt::Key_D : Qt::Key_Backspace, Qt::NoModifier,
                        typed ? QStringLiteral("d") : QString());
        QApplication::sendEvent(search, &press);
        QCoreApplication::processEvents();
    }
    if (sheet.tiles().empty() || (typed ? search->text() != "d" : !search->text().isEmpty()))
        state.SkipWithError("the keys did not reach the search field");
    if (sheet.findChildren<SuggestionTile*>().size() != tilesBefore)
        state.SkipWithError("tiles were made or deleted");
    state.counters["tiles"] = double(tilesBefore);
    state.SetLabel("load " + bench::machineLoad());
}
BENCHMARK(BM_VisibleUpdateAfterASearchKey)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace norvalle
