#pragma once

#include "app/model/listing/Listing.hpp"
#include "app/presentation/gui/HoverFade.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

class QVBoxLayout;

// The full card of the thing the side panel keeps in focus: its badge, title, for whom
// and with whom it is shared, the share and edit buttons, where it stands (chips and
// status, or the target and call lines), its note, its actions and, while the agenda
// shows a time grid and the thing can be dropped on it, the dashed drag hint. A click
// chooses the thing, a double click opens it, a pull drags it from the panel, and its
// context menu is the thing's menu.
namespace norvalle {

class AppModel;
class BookmarkButton;
class ThingViewsModel;

class PileCard final : public QWidget {
public:
    PileCard(AppModel& model, ThingViewsModel& views, const ViewEnvironment& environment,
             Entry entry, QWidget* parent = nullptr);

    const Entry& entry() const { return entry_; }
    // Takes the thing as the listing has it now, or the agenda's mode changed: the
    // content is laid out again; an open done question stays.
    void setEntry(Entry entry);
    // Asks to confirm the completion (the done button does this).
    void confirmDone();
    QMessageBox* doneConfirmation() const { return confirmation_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void build();
    QWidget* topRow(QWidget* parent);
    QWidget* linesBlock(QWidget* parent, QVBoxLayout& card);
    QWidget* chips(bool call, QWidget* parent);
    void placeRibbon();

    AppModel& model_;
    ThingViewsModel& views_;
    ViewEnvironment environment_;
    Entry entry_;
    QWidget* content_ = nullptr;
    BookmarkButton* ribbon_ = nullptr;
    QPointer<QMessageBox> confirmation_;
    HoverFade* hover_ = nullptr;
};

} // namespace norvalle
