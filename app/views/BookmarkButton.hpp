#pragma once

#include "app/presentation/gui/BookmarkRibbon.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"
#include "app/views/ThingViewsModel.hpp"

#include <QAbstractButton>
#include <QVariantAnimation>

// The bookmark ribbon in the corner of a thing's card or row.
namespace norvalle {

// Active, it is a button that bookmarks and unbookmarks the thing: the coral ribbon of
// a bookmarked thing, the pale outlined one of a thing that is not (shown only when
// `showsEmpty` is set; otherwise it is invisible, keeps its room and lets clicks
// through). Hovering grows it and shows a pointing hand; hovering and showing the empty
// ribbon ease out over 0.12 s (clicks follow the new state at once). Its tooltip and accessible
// name say what a click does: "bookmark.remove" or "bookmark.add".
//
// Inactive, it only shows that the thing is bookmarked: the coral ribbon, which lets
// clicks through to the card and is named "bookmark.marked" (the thing is bookmarked),
// or nothing at all, taking no room, for a thing that is not.
class BookmarkButton : public QAbstractButton {
    Q_OBJECT

public:
    BookmarkButton(ThingViewsModel& model, ViewEnvironment environment, Entry entry,
                   bool showsEmpty, double width, double height, bool isActive,
                   QWidget* parent = nullptr);

    void setShowsEmpty(bool showsEmpty);
    // Takes the thing as the listing has it now (after a toggle, or when the card is
    // given a newer thing).
    void setEntry(Entry entry);

    bool isHovered() const { return hovered_; }
    bool isBookmarked() const { return entry_.cycle().bookmarked; }
    // Whether it shows and takes clicks.
    bool isShown() const;
    // The look of the state it is in, and how far the painted look has eased towards
    // the hovered one (0 ... 1) and the ribbon towards showing.
    RibbonLook look() const { return ribbonLook(isBookmarked(), hovered_); }
    double hoverProgress() const { return hoverProgress_; }
    double shownOpacity() const { return shownOpacity_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void apply();
    void toggle();
    // Eases the value towards the target over 0.12 s.
    void easeTo(QVariantAnimation& animation, double from, double to);

    ThingViewsModel& model_;
    ViewEnvironment environment_;
    Entry entry_;
    bool showsEmpty_;
    double ribbonWidth_;
    double ribbonHeight_;
    bool isActive_;
    bool hovered_ = false;
    double hoverProgress_ = 0;
    double shownOpacity_ = 0;
    QVariantAnimation hoverAnimation_{this};
    QVariantAnimation shownAnimation_{this};
};

} // namespace norvalle
