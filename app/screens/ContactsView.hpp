#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"
#include "core/planners/Recipient.hpp"

#include <QScrollArea>
#include <optional>
#include <vector>

// The contacts screen: a header with the add buttons, a card per contact and per
// group that the model's search lets through, and the no-result view when it lets
// none through. Down and Up walk the cards, Return opens the chosen one's editor.
// The cards follow the model's state, listing and search, one refresh per turn.

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace norvalle {

class AppModel;
class RecipientCard;
class SearchNoResult;

class ContactsView final : public QScrollArea {
public:
    ContactsView(AppModel& model, const ViewEnvironment& environment, QWidget* parent = nullptr);

    const std::optional<Recipient>& chosen() const { return chosen_; }
    // The cards on screen, contacts then groups.
    const std::vector<RecipientCard*>& cards() const { return cards_; }
    QPushButton* addContactButton() const { return addContact_; }
    QPushButton* addGroupButton() const { return addGroup_; }
    bool showsContactsSection() const;
    bool showsGroupsSection() const;
    bool showsEmptyText() const;
    bool showsNoResult() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QWidget* header(QWidget* parent);
    QWidget* section(const char* titleKey, QWidget* parent, QVBoxLayout*& cards);
    void refresh();
    void choose(const Recipient& recipient);
    std::vector<Recipient> keyboardOrder() const;

    AppModel& model_;
    ViewEnvironment environment_;
    std::optional<Recipient> chosen_;
    QPushButton* addContact_ = nullptr;
    QPushButton* addGroup_ = nullptr;
    QWidget* contactsSection_ = nullptr;
    QWidget* groupsSection_ = nullptr;
    QVBoxLayout* contactCards_ = nullptr;
    QVBoxLayout* groupCards_ = nullptr;
    QLabel* emptyText_ = nullptr;
    SearchNoResult* noResult_ = nullptr;
    std::vector<RecipientCard*> cards_;
};

} // namespace norvalle
