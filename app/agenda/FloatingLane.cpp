// The floating lane.
#include "app/agenda/FloatingLane.hpp"

#include "app/agenda/BandParts.hpp"
#include "app/agenda/BandView.hpp"
#include "app/agenda/FloatingLaneTitle.hpp"
#include "app/agenda/HiddenEventsMark.hpp"
#include "app/agenda/LaneMark.hpp"
#include "app/agenda/MoreBandsView.hpp"
#include "app/items/PanelDropDelegate.hpp"
#include "app/items/PanelDropZone.hpp"
#include "app/model/AppModel.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "core/agenda/LaneLayout.hpp"

#include <QDragEnterEvent>
#include <algorithm>
#include <cmath>

namespace norvalle {

// Shows the agenda's floating things under a foldable title, as one line of icons when folded and
// as day bands, chip rows and marks when unfolded. New input, a new width, a fold or a changed
// look all lead to arrange, which measures chips through spec, lets the Engine lay them out,
// places reused child views and ends by setting the height. Before the lane is visible arrange
// sets the height alone and showEvent does the placing. The title's click changes the model's
// flag, and the model's signal brings the animated arrange. Drags go to a delegate that reports to
// the drop zone.
FloatingLane::FloatingLane(AppModel& model, const ViewEnvironment& environment, QWidget* parent)
    : QWidget(parent), model_(model), environment_(environment) {
    setAcceptDrops(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    title_ = new FloatingLaneTitle(environment_, this);
    connect(title_, &QAbstractButton::clicked, this, [this] { toggle(); });
    connect(&model_, &AppModel::isFloatingLaneFoldedChanged, this, [this] { arrange(true); });
    connect(&heightSpring_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setFixedHeight(qRound(value.toDouble())); });
    // Chip widths and the lane's rows follow the text size: nothing measured is kept.
    whenLookChanges(*this, environment_, [this] {
        unfoldedRows_.clear();
        arrange();
    });
    zone_ = new PanelDropZone(environment_, *this);
    drop_ = std::make_unique<PanelDropDelegate>(
        model_, [this](std::optional<PanelDrop> drop) { zone_->setDrop(drop); });
}

// Defined here, where PanelDropDelegate is a complete type, as destroying `drop_` requires.
FloatingLane::~FloatingLane() = default;

// The map points into `input_.bands`, so it has to be rebuilt whenever that vector is replaced or
// resized. The kept row counts belong to the old bands and go too. With duplicate ids the map
// keeps the first band.
void FloatingLane::setInput(Input input) {
    input_ = std::move(input);
    unfoldedRows_.clear();
    byKey_.clear();
    sources_.clear();
    sources_.reserve(input_.bands.size());
    byKey_.reserve(input_.bands.size());
    for (const GridBand& band : input_.bands) {
        byKey_.try_emplace(band.id(), &band);
        sources_.push_back(band.source);
    }
    arrange();
}

// The kept row counts stay: they are stored by lane width and can answer for another row limit.
// Unchanged values return without arranging again.
void FloatingLane::setRows(std::int64_t rows, double rowHeight) {
    if (input_.rows == rows && input_.rowHeight == rowHeight)
        return;
    input_.rows = rows;
    input_.rowHeight = rowHeight;
    arrange();
}

void FloatingLane::toggle() {
    model_.setIsFloatingLaneFolded(!model_.isFloatingLaneFolded());
}

// QRect's right() is the last pixel inside, so a width of 300 starting at 0 gives 299, and the
// added one makes it 300.
double FloatingLane::laneWidth() const {
    return contentsRect().right() + 1.0;
}

// A day count of 0 or 1 divides by 1, which avoids dividing by zero, and a lane narrower than the
// gutter gives 0 instead of a negative width.
double FloatingLane::dayWidth() const {
    return std::max(laneWidth() - gutter, 0.0) /
           static_cast<double>(input_.dayCount < 2 ? 1 : input_.dayCount);
}

namespace {

// A text chip is rounded up to a whole pixel and given one more, so 60.2 becomes 62; an icon
// chip's width is used as it is.
double chipWidthOf(const BandParts& parts, const BandFace& face, bool icons) {
    return icons ? parts.iconChipWidth(face) : std::ceil(parts.chipWidth(face)) + 1;
}

} // namespace

// Describes the lane to the Engine: its days, rows, usable width, gap, the overflow control's
// width and the chip widths by key. Icon chips and text chips differ in width, so a spec made for
// one mode must not be used for the other.
LaneSpec FloatingLane::spec(bool icons, std::int64_t rows) const {
    LaneSpec spec{input_.dayCount,
                  rows,
                  std::max(laneWidth() - gutter - gap, 0.0),
                  gap,
                  moreBandsWidth(environment_),
                  {}};
    // Only the chips the lane reads are measured: a week of thousands of late things
    // shows a few.
    const BandParts parts(environment_);
    // The choice of chips to read comes before the measuring, so the Engine gets the width of a
    // chip with a default face and a spec whose chip widths are still empty.
    const double least = chipWidthOf(parts, BandFace{}, icons);
    const std::vector<AgendaBand> read = icons ? Engine::lineChips(sources_, spec, least)
                                               : Engine::lanedChips(sources_, spec, least);
    for (const AgendaBand& source : read) {
        const auto found = byKey_.find(source.key());
        // A key is measured once even if it is listed twice, and a key without an input band gets
        // no width.
        if (found == byKey_.end() || spec.chipWidths.contains(found->first))
            continue;
        spec.chipWidths[found->first] =
            chipWidthOf(parts, BandFace::of(model_, environment_, *found->second), icons);
    }
    return spec;
}

// Maps placed bands back to the input's bands in the same order, leaving out unknown keys. The
// days and rows of the placed bands are not carried over.
std::vector<GridBand> FloatingLane::bandsOf(const std::vector<AgendaBand>& placed) const {
    std::vector<GridBand> bands;
    bands.reserve(placed.size());
    for (const AgendaBand& source : placed)
        if (const auto found = byKey_.find(source.key()); found != byKey_.end())
            bands.push_back(*found->second);
    return bands;
}

// The single layout pass, safe to repeat: it reuses the child views from the start and hides what
// it did not use. `springs` asks for the height to be animated; the placing itself is immediate.
void FloatingLane::arrange(bool springs) {
    const bool folded = model_.isFloatingLaneFolded();
    std::int64_t count = 0;
    // Projections are left out of the title's count, though they stay among the bands that get
    // laid out.
    for (const GridBand& band : input_.bands)
        count += band.source.isProjection() ? 0 : 1;
    // The state is set before the size hint is read, so that the hint belongs to the new count and
    // fold.
    title_->setState(count, folded);
    const QSize titleSize = title_->sizeHint();
    title_->setGeometry(0, 0, std::min(titleSize.width(), std::max(width(), 0)),
                        titleSize.height());
    if (!isVisible()) {
        // Placed when shown, at the width it is shown at: until then only its height
        // counts, for the layout around it.
        placesWhenShown_ = true;
        showHeight(heightWithRows(input_.rows), springs);
        return;
    }
    placesWhenShown_ = false;
    // The place functions advance these two counters from zero, so the views of the last pass are
    // filled again before new ones are made. The marks start hidden because the folded lane has
    // none and the unfolded one shows those it needs.
    bandsUsed_ = 0;
    moresUsed_ = 0;
    for (LaneMark* mark : {lateMark_, openMark_})
        if (mark)
            mark->hide();
    const double top = titleSize.height() + titleSpacing;
    const double lanes = folded ? arrangeFolded(top) : arrangeUnfolded(top);
    // Views beyond the counters still hold bands of an earlier pass; they are hidden and kept for
    // later use.
    for (std::size_t index = bandsUsed_; index < bandViews_.size(); ++index)
        bandViews_[index]->hide();
    for (std::size_t index = moresUsed_; index < mores_.size(); ++index)
        mores_[index]->hide();
    // Views created in this pass are stacked above their older siblings, so the drop zone has to
    // be brought back to the top.
    zone_->raise();
    showHeight(static_cast<int>(std::ceil(top + lanes)) + bottomPadding, springs);
}

// Gives the height for a row limit without placing anything, by the same sum as arrange, so the
// two must be kept in step. A folded lane counts one row whatever the limit.
int FloatingLane::heightWithRows(std::int64_t rows) const {
    const double top = title_->sizeHint().height() + titleSpacing;
    const double lanes = model_.isFloatingLaneFolded()
                             ? input_.rowHeight
                             : static_cast<double>(unfoldedRowsWith(rows)) * input_.rowHeight;
    return static_cast<int>(std::ceil(top + lanes)) + bottomPadding;
}

// Rows are worked out once for a lane width and kept until the bands or the look change. The width
// is a whole number of pixels held as a double, so looking it up by equality works.
std::int64_t FloatingLane::unfoldedRowsWith(std::int64_t rows) const {
    auto found = unfoldedRows_.find(laneWidth());
    if (found == unfoldedRows_.end())
        found =
            unfoldedRows_.emplace(laneWidth(), Engine::LaneRows(sources_, spec(false, rows))).first;
    return found->second.within(rows);
}

void FloatingLane::showHeight(int target, bool springs) {
    // A running spring counts as a change even when the height equals the target at this moment,
    // since its next step would move it on. It is also sent to the new target when no spring was
    // asked for, instead of jumping.
    const bool moving = heightSpring_.state() == QAbstractAnimation::Running;
    const bool changes = moving || target != height();
    if ((springs || moving) && changes && isVisible() && !environment_.look->reducesMotion()) {
        // Rows beyond the height are clipped while it grows or shrinks to the target.
        if (!heightSpring_.isHeadingFor(target))
            heightSpring_.run(height(), target);
        return;
    }
    // Stopped first, as a further step of the spring would overwrite the fixed height.
    heightSpring_.stop();
    setFixedHeight(target);
}

// One line of icons, with the things that do not fit behind the overflow control. Having no line
// is checked because front() needs one; the lane keeps its one row of height even then.
double FloatingLane::arrangeFolded(double top) {
    const ChipFlow line = Engine::chipLine(sources_, spec(true));
    placeChipRow(line.lines.empty() ? std::vector<LaneChip>{} : line.lines.front(), line.more,
                 BandMode::icon, top);
    return input_.rowHeight;
}

double FloatingLane::arrangeUnfolded(double top) {
    const Lane lane = Engine::lane(sources_, spec(false));
    const double day = dayWidth();
    const double rowHeight = input_.rowHeight;
    for (const AgendaBand& placed : lane.bands) {
        const auto found = byKey_.find(placed.key());
        if (found == byKey_.end())
            continue;
        // The thing is the lane's band's; the days and marks the placed band's.
        const GridBand band{found->second->thing, placed};
        // With days 100 wide, a band from day 1 to day 3 starts at 100 plus the lead-in and is 300
        // less the gap wide. In row 2 of height 20 it lies 40 below the top.
        placeBand(band, BandMode::band,
                  QRectF(static_cast<double>(placed.first) * day + leadIn,
                         top + static_cast<double>(placed.row) * rowHeight,
                         static_cast<double>(placed.last - placed.first + 1) * day - gap,
                         rowHeight - rowInset));
    }
    for (const LaneChipRow& chipRow : lane.chipRows)
        placeChipRow(chipRow.chips, chipRow.more, BandMode::chip,
                     top + static_cast<double>(chipRow.row) * rowHeight);
    // A kind may fill several chip rows but has one mark, which goes in the gutter beside the
    // first of them.
    for (const LaneChipRow::Kind kind : {LaneChipRow::Kind::late, LaneChipRow::Kind::open}) {
        const auto first =
            std::find_if(lane.chipRows.begin(), lane.chipRows.end(),
                         [kind](const LaneChipRow& row) { return row.kind == kind; });
        if (first == lane.chipRows.end())
            continue;
        LaneMark* mark = markOf(kind);
        mark->setGeometry(QRectF(0, top + static_cast<double>(first->row) * rowHeight, gutter,
                                 rowHeight - rowInset)
                              .toAlignedRect());
        mark->show();
    }
    if (!lane.hidden.empty()) {
        // Rows count from 0, so a lane of 3 rows has its overflow control in row 2.
        const std::int64_t last = lane.rows - 1;
        const double y = top + static_cast<double>(last) * rowHeight;
        // A lane of one line that would show only the count leads it with a title.
        const bool lineFree =
            lane.rows == 1 &&
            std::none_of(lane.bands.begin(), lane.bands.end(),
                         [last](const AgendaBand& band) { return band.row == last; }) &&
            std::none_of(lane.chipRows.begin(), lane.chipRows.end(),
                         [last](const LaneChipRow& row) { return row.row == last; });
        std::vector<GridBand> hidden = bandsOf(lane.hidden);
        const double x = lineFree ? leadWithFirstTitle(hidden, y) : leadIn;
        // Leading with a title takes that band out of `hidden`, which may leave nothing for a
        // control to show.
        if (!hidden.empty())
            placeMore(std::move(hidden), std::nullopt, QPointF(x, y));
    }
    return static_cast<double>(lane.rows) * rowHeight;
}

// Tries to place the first hidden band as a chip and returns the x where the overflow control
// goes. On success the band is erased from `hidden`, so the control does not list it again;
// otherwise the list is untouched and the lead-in is returned. `hidden` must not be empty.
double FloatingLane::leadWithFirstTitle(std::vector<GridBand>& hidden, double y) {
    const BandParts parts(environment_);
    const BandFace face = BandFace::of(model_, environment_, hidden.front());
    // Room for the control is set aside when two or more bands are hidden; a single one leaves no
    // control once it is placed.
    const double more = hidden.size() > 1 ? moreBandsWidth(environment_) + gap : 0;
    const double width =
        std::min(chipWidthOf(parts, face, false), laneWidth() - leadIn - more - gap);
    const QRectF rect(leadIn, y, width, input_.rowHeight - rowInset);
    // The chip is given up unless its layout in this width still comes out as a full row.
    if (width <= 0 || parts.layout(face, BandMode::chip, rect).row != BandRow::full)
        return leadIn;
    placeBand(hidden.front(), BandMode::chip, rect);
    hidden.erase(hidden.begin());
    return leadIn + width + gap;
}

// A chip's x counts from the lead-in. The overflow control follows one gap after the end of the
// last chip, or takes the lead-in itself when the row has no chips.
void FloatingLane::placeChipRow(const std::vector<LaneChip>& chips,
                                const std::vector<AgendaBand>& more, BandMode mode, double y) {
    const double height = input_.rowHeight - rowInset;
    for (const LaneChip& chip : chips) {
        const auto found = byKey_.find(chip.band.key());
        if (found == byKey_.end())
            continue;
        placeBand(*found->second, mode, QRectF(leadIn + chip.x, y, chip.width, height));
    }
    if (more.empty())
        return;
    const double x = chips.empty() ? leadIn : leadIn + chips.back().x + chips.back().width + gap;
    placeMore(bandsOf(more), std::nullopt, QPointF(x, y));
}

// Takes the next unused view and makes a new one when all are in use, so the number of views grows
// to the largest pass and stays there.
void FloatingLane::placeBand(const GridBand& band, BandMode mode, const QRectF& rect) {
    if (bandsUsed_ == bandViews_.size())
        bandViews_.push_back(new BandView(model_, environment_, this));
    BandView* view = bandViews_[bandsUsed_++];
    view->setBand(band, mode);
    view->place(rect);
    view->show();
}

void FloatingLane::placeMore(std::vector<GridBand> hidden, std::optional<QString> label,
                             QPointF at) {
    if (moresUsed_ == mores_.size())
        mores_.push_back(new MoreBandsView(model_, environment_, this));
    MoreBandsView* more = mores_[moresUsed_++];
    // The bands and label are set before the size hint is read, as the control's width is taken
    // from it.
    more->setBands(std::move(hidden), std::move(label));
    more->setGeometry(
        QRectF(at, QSizeF(more->sizeHint().width(), input_.rowHeight - rowInset)).toAlignedRect());
    more->show();
}

LaneMark* FloatingLane::markOf(LaneChipRow::Kind kind) {
    // A reference to the member pointer, so the mark made on first need is stored in the member
    // and found again next time.
    LaneMark*& mark = kind == LaneChipRow::Kind::late ? lateMark_ : openMark_;
    if (!mark)
        mark = new LaneMark(environment_, kind, this);
    return mark;
}

// The views filled by the last placing pass. A later pass gives the same views other bands, so the
// result should not be kept across one.
std::vector<BandView*> FloatingLane::bandViews() const {
    return {bandViews_.begin(), bandViews_.begin() + static_cast<std::ptrdiff_t>(bandsUsed_)};
}

std::vector<LaneMark*> FloatingLane::marks() const {
    std::vector<LaneMark*> shown;
    // isHidden() tells whether the mark itself was hidden, so a shown mark is still listed while
    // the lane around it is off screen.
    for (LaneMark* mark : {lateMark_, openMark_})
        if (mark && !mark->isHidden())
            shown.push_back(mark);
    return shown;
}

std::vector<MoreBandsView*> FloatingLane::overflowControls() const {
    return {mores_.begin(), mores_.begin() + static_cast<std::ptrdiff_t>(moresUsed_)};
}

void FloatingLane::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Reacting to the width alone matters because arrange sets the height itself; otherwise each
    // step of the spring would arrange the lane again.
    if (event->oldSize().width() != width())
        arrange();
}

void FloatingLane::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The widget already counts as visible here, so arrange goes on to place the views it had put
    // off.
    if (placesWhenShown_)
        arrange();
}

// The delegate decides on the drag; what it reports reaches the drop zone through the callback
// given to it in the constructor.
void FloatingLane::dragEnterEvent(QDragEnterEvent* event) {
    drop_->dragEnter(*event);
}

void FloatingLane::dragMoveEvent(QDragMoveEvent* event) {
    drop_->dragMove(*event);
}

void FloatingLane::dragLeaveEvent(QDragLeaveEvent*) {
    drop_->dragLeave();
}

void FloatingLane::dropEvent(QDropEvent* event) {
    drop_->drop(*event);
}

} // namespace norvalle
