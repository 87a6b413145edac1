// A keystroke in the title of a thing with 1,000 occurrences. The form's recomputation
// (draft, questions, preview, save check; the preview applies the last time to the
// history) beside its floor, a bare engine setLastTime plus cycle on the same history
// (target: within 1.5 times the floor, same run), and the visible update of the whole
// widget after the key (target: under 8 ms).
#include "app/editor/ThingForm.hpp"
#include "bench/ViewServices.hpp"
#include "bench/WidgetApplication.hpp"
#include "core/calendar/EngineApply.hpp"
#include "core/calendar/EngineCycle.hpp"
#include "core/records/RecordEdits.hpp"
#include "tests/support/services/MemoryCalendarStore.hpp"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>

namespace norvalle {
namespace {

// A model holding one monthly thing done 1,000 times, and a form open on it.
struct LongHistory : private bench::WithWidgetApplication, bench::ViewServices {
    CalendarService calendar{std::make_shared<MemoryCalendarStore>(zone), zone};
    const ContentLibrary content{NORVALLE_RESOURCE_DIR, "en"};
    const FormRules rules = FormRules::load(NORVALLE_RESOURCE_DIR);
    std::unique_ptr<AppModel> model;
    Tracker thing;
    std::vector<Occurrence> history;

    LongHistory() {
        defaults.setString("today", "2025-03-14");
        model = makeModel(calendar, content);
        thing.id = "t-long";
        thing.title = "Water the ficus";
        thing.category = "home";
        thing.startDate = CalendarDate::parse("1940-01-01");
        thing.rule.schedule = Schedule::interval(DateDuration::make(0, 1, 0, 0));
        for (int month = 0; month < 1000; ++month) {
            Occurrence done;
            done.id = "o-" + std::to_string(month);
            done.outcome = Outcome::done;
            done.completedOn = CalendarDate::parse("1941-06-10").addingMonths(month);
            history.push_back(done);
        }
        model->commit([&](GlobalState& state, const std::string& stamp, const std::string& device) {
            state.trackers.insert_or_assign(thing.id, Stamped<Tracker>(thing, stamp, device));
            setOccurrences(state, thing.id, history, stamp, device);
        });
    }
};

LongHistory& longHistory() {
    static LongHistory* made = new LongHistory;
    return *made;
}

const CalendarDate lastDay = CalendarDate::parse("2025-03-01");

// The floor: the engine alone, on the same history, applying the same last time.
void bareEngineStep(const EngineInput& input) {
    EngineInput applied = input;
    applied.occurrences =
        Engine::apply(Action::setLastTime(lastDay), input, [] { return std::string("draft"); });
    benchmark::DoNotOptimize(Engine::cycle(applied));
}

void BM_BareEngineSetLastTimeAndCycle(benchmark::State& state) {
    LongHistory& fixture = longHistory();
    const EngineInput input = fixture.model->engineInput(fixture.thing);
    for (auto _ : state)
        bareEngineStep(input);
}
BENCHMARK(BM_BareEngineSetLastTimeAndCycle)->Unit(benchmark::kMillisecond);

// What the form works out after each key: the draft, the questions, the preview and
// the save check.
void formStep(ThingFormState& form, bool longer) {
    form.edit([&](FormAnswers& a) {
        if (longer)
            a.title += "s";
        else
            a.title.pop_back();
    });
    const ThingDraft draft = form.draft();
    benchmark::DoNotOptimize(form.steps(draft));
    benchmark::DoNotOptimize(form.previewSentence(draft));
    benchmark::DoNotOptimize(form.canSave());
}

// Reports, as "toFloor", the form's time over the floor's, both timed in turns within
// this run (target: at most 1.5); its own time also counts the pausing of the timer,
// the ratio does not.
void BM_FormRecomputationAfterATitleKey(benchmark::State& state) {
    LongHistory& fixture = longHistory();
    ThingFormState form(*fixture.model, fixture.texts, fixture.rules,
                        ThingFormState::Origin::edit(fixture.thing));
    form.open();
    form.edit([](FormAnswers& a) { a.lastOn = lastDay; });
    const EngineInput input = fixture.model->engineInput(fixture.thing);
    using Clock = std::chrono::steady_clock;
    Clock::duration formTime{};
    Clock::duration floorTime{};
    bool longer = false;
    for (auto _ : state) {
        longer = !longer;
        const auto start = Clock::now();
        formStep(form, longer);
        const auto formEnd = Clock::now();
        state.PauseTiming();
        bareEngineStep(input);
        floorTime += Clock::now() - formEnd;
        state.ResumeTiming();
        formTime += formEnd - start;
    }
    if (floorTime.count() > 0)
        state.counters["toFloor"] = double(formTime.count()) / double(floorTime.count());
}
BENCHMARK(BM_FormRecomputationAfterATitleKey)->Unit(benchmark::kMillisecond);

// A key typed into the title of the shown form, until the widget has updated.
void BM_VisibleUpdateAfterATitleKey(benchmark::State& state) {
    LongHistory& fixture = longHistory();
    ThingForm form(*fixture.model, fixture.environment(), fixture.rules,
                   ThingFormState::Origin::edit(fixture.thing), std::nullopt, {});
    form.resize(520, 900);
    form.show();
    QCoreApplication::processEvents();
    QLineEdit* title = form.titleField();
    title->setFocus();
    title->end(false);
    bool longer = false;
    for (auto _ : state) {
        longer = !longer;
        QKeyEvent press(QEvent::KeyPress, longer ? Qt::Key_S : Qt::Key_Backspace, Qt::NoModifier,
                        longer ? QStringLiteral("s") : QString());
        QApplication::sendEvent(title, &press);
        QCoreApplication::processEvents();
    }
    if (form.state().answers().title.rfind("Water the ficus", 0) != 0)
        state.SkipWithError("the keys did not reach the title");
}
BENCHMARK(BM_VisibleUpdateAfterATitleKey)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace norvalle
