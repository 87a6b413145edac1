// How the new-thing picker uses the sheet's height: with room for it, the suggestions
// scroll in an area of their own below the rest; in a short sheet the whole column
// scrolls, from one edge of the sheet to the other, with the suggestions inline, and the
// header gives way until the first ready-made things show without scrolling. The cancel
// row stays below either.

#include "app/editor/AddSheet.hpp"
#include "app/editor/KindFilters.hpp"
#include "app/editor/PickerHeading.hpp"
#include "app/editor/TileGrid.hpp"
#include "app/presentation/gui/Illustration.hpp"
#include "app/presentation/gui/MarginNote.hpp"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

namespace norvalle {

namespace {

// The least height of the scrolling column in a short sheet.
constexpr int leastColumnHeight = 120;

// The height a layout gives `part` in `width`, shown or not.
int heightAt(const QWidget& part, int width) {
    const int wanted =
        part.hasHeightForWidth() ? part.heightForWidth(width) : part.sizeHint().height();
    return std::clamp(wanted, part.minimumHeight(), part.maximumHeight());
}

} // namespace

int AddSheet::headerHeight(HeaderParts parts, int width) const {
    // The picture beside a column of the texts.
    const QLayout& row = *header_->layout();
    const int textSpacing = row.itemAt(1)->layout()->spacing();
    const bool picture = parts == HeaderParts::whole;
    const int textWidth = picture ? width - octave_->width() - row.spacing() : width;
    int texts = heightAt(*title_, textWidth);
    if (parts != HeaderParts::titleOnly)
        texts += 2 * textSpacing + heightAt(*intro_, textWidth) + heightAt(*note_, textWidth);
    return std::max(picture ? octave_->height() : 0, texts);
}

int AddSheet::heightAboveSuggestions(HeaderParts parts, int width) const {
    // The header, the search field, the typed sentence's row and the chips, each
    // followed by the column's spacing.
    int height = headerHeight(parts, width);
    for (const QWidget* part : std::initializer_list<const QWidget*>{search_, typed_, chips_})
        height += heightAt(*part, width);
    return height + 4 * pickerColumn_->layout()->spacing();
}

int AddSheet::roomyHeight() const {
    const int width = width_ - 2 * margin;
    // Room is kept for the no-match line, so that typing does not change the arrangement.
    const int noMatchHeight = std::max(noMatch_->isHidden() ? 0 : noMatch_->heightForWidth(width),
                                       noMatch_->fontMetrics().lineSpacing());
    const int column = heightAboveSuggestions(HeaderParts::whole, width) + suggestionsHeight +
                       pickerColumn_->layout()->spacing() + noMatchHeight;
    return 2 * margin + column + picker_->layout()->spacing() + cancel_->sizeHint().height();
}

AddSheet::HeaderParts AddSheet::headerLeavingTilesInSight() const {
    if (!firstSection_)
        return HeaderParts::whole;
    // The column scrolls as a whole beside its scroll bar, above the cancel row.
    const int width = width_ - 2 * margin - wholeScroll_->verticalScrollBar()->sizeHint().width();
    const int inSight =
        height() - 2 * margin - picker_->layout()->spacing() - cancel_->sizeHint().height();
    const int firstTiles = suggestions_->layout()->contentsMargins().top() +
                           heightAt(*firstSection_->heading, width) +
                           firstSection_->section->layout()->spacing() +
                           firstSection_->grid->firstRowHeight(firstTiles_, width);
    for (const HeaderParts parts : {HeaderParts::whole, HeaderParts::withoutPicture})
        if (heightAboveSuggestions(parts, width) + firstTiles <= inSight)
            return parts;
    return HeaderParts::titleOnly;
}

void AddSheet::showHeaderParts(HeaderParts parts) {
    if (parts == headerParts_)
        return;
    headerParts_ = parts;
    octave_->setVisible(parts == HeaderParts::whole);
    intro_->setVisible(parts != HeaderParts::titleOnly);
    note_->setVisible(parts != HeaderParts::titleOnly);
}

int AddSheet::room() const {
    const QWidget* sheetWindow = window();
    if (const QWidget* over = sheetWindow->parentWidget())
        return over->window()->height();
    if (const QScreen* screen = sheetWindow->screen())
        return screen->availableGeometry().height();
    return std::numeric_limits<int>::max();
}

QSize AddSheet::sizeHint() const {
    if (!state_.showsForm())
        return {width_, std::min(roomyHeight(), room())};
    return {width_, QWidget::sizeHint().height()};
}

QSize AddSheet::minimumSizeHint() const {
    if (!state_.showsForm())
        return {width_, 2 * margin + leastColumnHeight + picker_->layout()->spacing() +
                            cancel_->sizeHint().height()};
    return {width_, QWidget::minimumSizeHint().height()};
}

void AddSheet::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

void AddSheet::arrange() {
    const bool whole = height() < roomyHeight();
    showHeaderParts(whole ? headerLeavingTilesInSight() : HeaderParts::whole);
    if (whole == scrollsWhole_)
        return;
    scrollsWhole_ = whole;
    // Moving the search field between parents takes its focus away: it is given back,
    // also where its window is not active yet, as the sheet that has just opened.
    const bool searching = window()->focusWidget() == search_;
    auto* column = static_cast<QVBoxLayout*>(pickerColumn_->layout());
    auto* face = static_cast<QVBoxLayout*>(picker_->layout());
    if (whole) {
        scroll_->takeWidget();
        column->insertWidget(column->indexOf(scroll_), suggestions_);
        scroll_->hide();
        face->removeWidget(pickerColumn_);
        wholeScroll_->setWidget(pickerColumn_);
        wholeScroll_->show();
    } else {
        wholeScroll_->takeWidget();
        wholeScroll_->hide();
        face->insertWidget(0, pickerColumn_, 1);
        column->removeWidget(suggestions_);
        scroll_->setWidget(suggestions_);
        scroll_->show();
    }
    pickerColumn_->show();
    suggestions_->show();
    if (searching)
        search_->setFocus(Qt::OtherFocusReason);
}

} // namespace norvalle
