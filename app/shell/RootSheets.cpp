#include "app/shell/RootSheets.hpp"

#include "app/model/AppModel.hpp"
#include "app/model/operations/EventSheetId.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/presentation/gui/BoundSheet.hpp"
#include "app/presentation/gui/CoalescedRefresh.hpp"

#include <QWidget>

namespace norvalle {

namespace {

// Binds a sheet whose state is an optional value of the model: shown while it is set,
// identified by `id`, closed by writing none.
template <class Value, class Make, class Id>
BoundSheet::Binding optionalBinding(std::function<std::optional<Value>()> read, Make make, Id id,
                                    std::function<void()> clear) {
    BoundSheet::Binding binding;
    binding.identity = [read, id]() -> std::optional<std::string> {
        const auto value = read();
        if (!value)
            return std::nullopt;
        return id(*value);
    };
    if (make)
        binding.content = [read, make](QWidget* parent) { return make(*read(), parent); };
    binding.clear = std::move(clear);
    return binding;
}

} // namespace

RootSheets::RootSheets(AppModel& model, QWidget& window, Factories factories, QObject* parent)
    : QObject(parent) {
    AppModel* m = &model;
    const auto same = [](const std::string& text) { return text; };
    BoundSheet::Binding detail = optionalBinding<std::string>(
        // A thing the listing does not have shows no sheet, and the id stays.
        [m] {
            return m->entry(m->session().selectedTrackerId()) ? m->session().selectedTrackerId()
                                                              : std::nullopt;
        },
        // However the sheet closes, the message it showed goes with it.
        factories.thingDetail, same,
        [m] {
            if (m->errorMessage())
                m->setErrorMessage(std::nullopt);
            m->session().setSelectedTrackerId(std::nullopt);
        });
    // The thing form's column shows whole where the screen lets it.
    detail.asTallAsContent = true;
    sheets_[0] = new BoundSheet(window, std::move(detail), this);
    BoundSheet::Binding adding;
    adding.identity = [m]() -> std::optional<std::string> {
        return m->session().isAdding() ? std::optional<std::string>("adding") : std::nullopt;
    };
    if (factories.addThing)
        adding.content = factories.addThing;
    // The requests left for the sheet go with it: kept, they would open the next one.
    adding.clear = [m] {
        AppSession& session = m->session();
        session.setIsAdding(false);
        session.setAddingFor(std::nullopt);
        session.setPendingSuggestionId(std::nullopt);
        session.setPendingCustomRecurs(std::nullopt);
        session.setPendingAddText(std::nullopt);
    };
    // At the large text sizes the desktop's usual share of the screen would leave the
    // ready-made things below the fold.
    adding.asTallAsContent = true;
    sheets_[1] = new BoundSheet(window, std::move(adding), this);
    BoundSheet::Binding event = optionalBinding<EventSheet>(
        [m] { return m->session().eventSheet(); }, factories.eventEditor, eventSheetId,
        // As the detail's: an error of this editor never shows in the next.
        [m] {
            if (m->errorMessage())
                m->setErrorMessage(std::nullopt);
            m->session().setEventSheet(std::nullopt);
        });
    // At the large text sizes its fields would be squeezed into the desktop's usual share
    // of a short screen.
    event.asTallAsContent = true;
    sheets_[2] = new BoundSheet(window, std::move(event), this);
    sheets_[3] = new BoundSheet(
        window,
        optionalBinding<Article>([m] { return m->openedArticle(); }, factories.article,
                                 [](const Article& article) { return article.id; },
                                 [m] { m->session().setOpenedArticleId(std::nullopt); }),
        this);
    sheets_[4] =
        new BoundSheet(window,
                       optionalBinding<ContactSheet>(
                           [m] { return m->session().contactSheet(); }, factories.contactEditor,
                           [](const ContactSheet& sheet) { return "contact-" + sheet.identity(); },
                           [m] { m->session().setContactSheet(std::nullopt); }),
                       this);
    sheets_[5] =
        new BoundSheet(window,
                       optionalBinding<GroupSheet>(
                           [m] { return m->session().groupSheet(); }, factories.groupEditor,
                           [](const GroupSheet& sheet) { return "group-" + sheet.identity(); },
                           [m] { m->session().setGroupSheet(std::nullopt); }),
                       this);

    auto* refreshes = new CoalescedRefresh(*this, [this] { followAll(); });
    for (auto changed : {&AppSession::selectedTrackerIdChanged, &AppSession::isAddingChanged,
                         &AppSession::eventSheetChanged, &AppSession::openedArticleIdChanged,
                         &AppSession::contactSheetChanged, &AppSession::groupSheetChanged})
        refreshes->follow(model.session(), changed);
    for (auto changed : {&AppModel::stateChanged, &AppModel::todayOverrideChanged})
        refreshes->follow(model, changed);
    followAll();
}

NewItemCommands newItemCommands(const RootSheets::Factories& sheets) {
    return {.newThing = bool(sheets.addThing), .newEvent = bool(sheets.eventEditor)};
}

void RootSheets::followAll() {
    for (BoundSheet* sheet : sheets_)
        sheet->follow();
}

} // namespace norvalle
