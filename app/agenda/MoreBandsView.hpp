#pragma once

#include "app/agenda/GridBand.hpp"
#include "app/presentation/gui/HoverFade.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QAbstractButton>
#include <optional>
#include <vector>

// The button that stands for the bands that did not fit: its label (or "+N", the form of
// every count of what the agenda's grids leave out) on a pale rounded rectangle, spoken
// as the count phrase "agenda.moreFloating" of the bands, the bands' titles as
// its tooltip, in a smaller font where the button is given less height than its text's
// line; pressed, it chooses the first band's thing and leaves the selection as it
// is. It takes the keyboard focus like any button.
namespace norvalle {

class AppModel;

class MoreBandsView final : public QAbstractButton {
public:
    static constexpr double padding = 10;

    MoreBandsView(AppModel& model, const ViewEnvironment& environment, QWidget* parent = nullptr);

    // The bands behind the button in the host's order, and its text (none: "+N").
    void setBands(std::vector<GridBand> hidden, std::optional<QString> label);
    const std::vector<GridBand>& bands() const { return hidden_; }
    // The titles joined by ", ".
    QString titles() const;
    // How hovered its ground is drawn, 0 to 1, eased as the pointer comes and goes.
    double hoverAmount() const { return hover_.amount(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void choose();
    // The label's font, smaller where the button is lower than its line.
    QFont shownFont() const;

    AppModel& model_;
    const ViewEnvironment& environment_;
    std::vector<GridBand> hidden_;
    HoverFade hover_{[this] { update(); }, this};
};

// The widest overflow control of a lane: "+99" in the caption's semibold font, with its
// padding.
double moreBandsWidth(const ViewEnvironment& environment);

} // namespace norvalle
