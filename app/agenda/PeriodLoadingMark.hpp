#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QLabel>
#include <optional>

// The quiet mark of a period drawn before its calendar events are read: "agenda.loading"
// in the second caption's semibold font and the secondary ink, on a pale pill as the marks
// that count what a lane left out, centred near the top of the area it stands over (below
// what the grid draws at its top) and staying there as that area scrolls, so that a period
// whose events are on their way never reads as free. The pointer passes through it to the grid. It
// is spoken as its text, with "agenda.loadingHelp" as its description.
namespace norvalle {

class PeriodLoadingMark final : public QLabel {
    Q_OBJECT

public:
    // Stands over `area` (a scroll area's viewport), hidden until shown.
    PeriodLoadingMark(const ViewEnvironment& environment, QWidget& area);

    // Shows the mark while the period is loading, else hides it.
    void setLoading(bool loading);
    // How far below the top of its area the mark stands: below the labels a grid draws
    // there. A small margin by default.
    void setTop(double top);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyLook();
    // Centres the mark at the top of its area.
    void place();

    const ViewEnvironment& environment_;
    QWidget& area_;
    std::optional<double> top_;
};

} // namespace norvalle
