#pragma once

#include "app/agenda/BandFace.hpp"
#include "app/agenda/GridBand.hpp"
#include "app/presentation/gui/SpringAnimation.hpp"
#include "core/agenda/Lane.hpp"
#include "core/agenda/LaneLayout.hpp"
#include "core/agenda/LaneSpec.hpp"

#include <QWidget>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

// The strip over the week grid's days that shows the things whose time falls on them:
// a title row that folds the lane, then, unfolded, each band over its days in the rows
// the lane engine gives it, late things and things open over the whole period as chips
// behind a mark in the gutter, and a control for what did not fit, after the first title
// it hides where the lane holds one line only; folded, one line of icon chips. The lane
// engine places; this view measures the chips with the fonts they are painted in and
// places the views in points from the gutter. A drag the side panel would take shows the
// panel's drop zone over the lane and drops as on the panel.
namespace norvalle {

class AppModel;
class BandView;
class FloatingLaneTitle;
class LaneMark;
class MoreBandsView;
class PanelDropDelegate;
class PanelDropZone;

class FloatingLane final : public QWidget {
public:
    static constexpr double gutter = 46;
    // x of day 0: the gutter and 3.
    static constexpr double leadIn = 49;
    static constexpr double gap = 6;
    static constexpr double rowInset = 4;
    static constexpr int titleSpacing = 4;
    // Kept clear below the lane, over what follows it in the grid.
    static constexpr int bottomPadding = 6;

    struct Input {
        std::vector<GridBand> bands;
        std::int64_t dayCount = 7;
        // Rows the unfolded lane may use.
        std::int64_t rows = 2;
        double rowHeight = 22;
    };

    FloatingLane(AppModel& model, const ViewEnvironment& environment, QWidget* parent = nullptr);
    ~FloatingLane() override;

    void setInput(Input input);
    // The rows the unfolded lane may use and their height; laid out again when they change.
    void setRows(std::int64_t rows, double rowHeight);
    const Input& input() const { return input_; }
    // The height the lane takes with at most `rows` rows unfolded (one line folded).
    int heightWithRows(std::int64_t rows) const;

    // The shown parts, for hosts and tests.
    FloatingLaneTitle* title() const { return title_; }
    std::vector<BandView*> bandViews() const;
    std::vector<LaneMark*> marks() const;
    std::vector<MoreBandsView*> overflowControls() const;
    PanelDropZone* dropZone() const { return zone_; }
    // The width of a day column: the lane less the gutter, over the days (one below 2).
    double dayWidth() const;
    // The lane's width without the room kept clear at its trailing end (its right
    // contents margin, over the canvas's scroll bar).
    double laneWidth() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void toggle();
    // Places everything for the current input, fold and width; a fold or an unfold
    // carries the lane's height on the title's spring.
    void arrange(bool springs = false);
    void showHeight(int height, bool springs);
    // The lane's spec, with the widths of the chips it reads measured in the fonts they
    // are painted in.
    LaneSpec spec(bool icons) const { return spec(icons, input_.rows); }
    LaneSpec spec(bool icons, std::int64_t rows) const;
    std::int64_t unfoldedRowsWith(std::int64_t rows) const;
    std::vector<GridBand> bandsOf(const std::vector<AgendaBand>& placed) const;
    double arrangeFolded(double top);
    double arrangeUnfolded(double top);
    void placeChipRow(const std::vector<LaneChip>& chips, const std::vector<AgendaBand>& more,
                      BandMode mode, double y);
    // Where the lane's one line holds nothing but the control for what did not fit, the
    // first band it hides leads the line as a chip that shows its title, at least its
    // readable start; taken out of `hidden`. Gives where the control then stands.
    double leadWithFirstTitle(std::vector<GridBand>& hidden, double y);
    void placeBand(const GridBand& band, BandMode mode, const QRectF& rect);
    void placeMore(std::vector<GridBand> hidden, std::optional<QString> label, QPointF at);
    LaneMark* markOf(LaneChipRow::Kind kind);

    AppModel& model_;
    const ViewEnvironment& environment_;
    Input input_;
    // The bands' own fields, in the input's order.
    std::vector<AgendaBand> sources_;
    // The first band of each key.
    std::unordered_map<std::string, const GridBand*> byKey_;
    // The rows the unfolded lane takes within any rows, by its width, for the current
    // input and look: the grid asks for the same heights many times a layout.
    mutable std::map<double, Engine::LaneRows> unfoldedRows_;
    FloatingLaneTitle* title_;
    // Whether the views are placed for an input, fold or width they do not show yet.
    bool placesWhenShown_ = false;
    std::vector<BandView*> bandViews_;
    std::size_t bandsUsed_ = 0;
    std::vector<MoreBandsView*> mores_;
    std::size_t moresUsed_ = 0;
    LaneMark* lateMark_ = nullptr;
    LaneMark* openMark_ = nullptr;
    PanelDropZone* zone_;
    SpringAnimation heightSpring_{{0.2, 0.85}, this};
    std::unique_ptr<PanelDropDelegate> drop_;
};

} // namespace norvalle
