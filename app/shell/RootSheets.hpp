#pragma once

#include "app/content/Article.hpp"
#include "app/model/operations/PeopleSheets.hpp"
#include "app/model/state/ModelRecords.hpp"
#include "app/shell/NewItemCommands.hpp"

#include <QObject>
#include <array>
#include <functional>
#include <string>

// The six sheets of the main window, each shown while its model state is set: the
// thing's detail, adding a thing, the event editor, a news article, and the contact and
// group editors.

class QWidget;

namespace norvalle {

class AppModel;
class BoundSheet;

class RootSheets final : public QObject {
public:
    // The screens that make each sheet's content; a sheet without one is not shown.
    struct Factories {
        std::function<QWidget*(const std::string& trackerId, QWidget* parent)> thingDetail;
        std::function<QWidget*(QWidget* parent)> addThing;
        std::function<QWidget*(const EventSheet& sheet, QWidget* parent)> eventEditor;
        std::function<QWidget*(const Article& article, QWidget* parent)> article;
        std::function<QWidget*(const ContactSheet& sheet, QWidget* parent)> contactEditor;
        std::function<QWidget*(const GroupSheet& sheet, QWidget* parent)> groupEditor;
    };
    enum class Kind { thingDetail, addThing, eventEditor, article, contactEditor, groupEditor };

    // The sheets are children of `window`, the main window; they follow the model as long
    // as `parent` lives.
    RootSheets(AppModel& model, QWidget& window, Factories factories, QObject* parent);

    const BoundSheet& sheet(Kind kind) const { return *sheets_[static_cast<std::size_t>(kind)]; }

private:
    void followAll();

    std::array<BoundSheet*, 6> sheets_{};
};

// The new-item commands whose sheets have contents among `sheets`.
NewItemCommands newItemCommands(const RootSheets::Factories& sheets);

} // namespace norvalle
