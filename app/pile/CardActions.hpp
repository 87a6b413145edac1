#pragma once

#include "app/model/listing/Listing.hpp"
#include "app/model/state/ModelEnums.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"
#include "app/presentation/gui/WrappingButton.hpp"
#include "core/calendar/Action.hpp"

#include <QPushButton>
#include <QWidget>
#include <functional>

class QBoxLayout;

// The action buttons under a thing's card, as its offers allow today: done (which asks
// the card to confirm), choose a day, book and already done (left out while the card can
// be dragged onto a time grid), the panel drop's action, not done and skip. In a row,
// or stacked when the row does not fit.
namespace norvalle {

class AppModel;

// A text button of a card: prominent (accentFill) or bordered, by Tab focus only.
WrappingButton* makeWrappingButton(const ViewEnvironment& environment, const QString& text,
                                   const std::string& symbol, bool prominent, QWidget* parent);

class CardActions final : public QWidget {
public:
    // `confirmDone` is what the done button does: the card's confirmation.
    CardActions(AppModel& model, const ViewEnvironment& environment, const Entry& entry, bool drags,
                std::function<void()> confirmDone, QWidget* parent = nullptr);

    // The buttons' texts in order.
    QStringList titles() const;
    bool isStacked() const;

    bool hasHeightForWidth() const override { return true; }
    // The height of the row when it fits the width, else of the stacked buttons.
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void add(const QString& text, const std::string& symbol, bool prominent,
             std::function<void()> act);
    void ask(ThingQuestion question);
    void apply(const Action& action);
    int rowWidth() const;

    AppModel& model_;
    ViewEnvironment environment_;
    std::string trackerId_;
    QWidget* box_;
    QBoxLayout* layout_;
    std::vector<WrappingButton*> buttons_;
};

} // namespace norvalle
