#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"
#include "app/screens/ChosenCard.hpp"
#include "app/screens/RecipientCardContent.hpp"

#include <QWidget>
#include <functional>

// One card of the contacts screen: the badge, the name, the line under it and the
// group tags, the edit and add buttons, and the first things meant for the person or
// group, each a button that opens the thing. A click chooses the card, a double click
// opens its editor; the chosen card has a petrol border and reads as selected.

class QPushButton;

namespace norvalle {

class AppModel;

class RecipientCard final : public QWidget, public ChosenCard {
public:
    RecipientCard(AppModel& model, const ViewEnvironment& environment, RecipientCardContent content,
                  std::function<void()> choose, QWidget* parent = nullptr);

    const RecipientCardContent& content() const { return content_; }
    bool isChosen() const override { return chosen_; }
    QString cardName() const override { return QString::fromStdString(content_.name); }
    void setChosen(bool chosen);
    QPushButton* editButton() const { return edit_; }
    QPushButton* addButton() const { return add_; }
    // The button of each listed thing, in order.
    const std::vector<QPushButton*>& thingButtons() const { return things_; }

    // Opens the contact or group editor on the card's recipient.
    static void open(AppModel& model, const Recipient& recipient);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QWidget* head();
    QWidget* thingRow(const Entry& entry, QWidget* parent);

    AppModel& model_;
    ViewEnvironment environment_;
    RecipientCardContent content_;
    std::function<void()> choose_;
    bool chosen_ = false;
    QPushButton* edit_ = nullptr;
    QPushButton* add_ = nullptr;
    std::vector<QPushButton*> things_;
};

} // namespace norvalle
