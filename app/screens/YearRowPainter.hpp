#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"
#include "app/screens/YearRows.hpp"
#include "app/screens/YearTimeline.hpp"

#include <QPainter>
#include <optional>
#include <string>

// One thing's row of the year frieze, painted: the label column (category badge, title
// with whom it is for and the bookmark ribbon of a bookmarked thing, the rhythm or due
// day under it), the timeline track with the windows and the appointment dot, then the
// next-date sentence, over a hairline at the bottom. Texts are drawn, never markup.
namespace norvalle {

class YearRowPainter {
public:
    struct Texts {
        QString subtitle;
        QString next;
        bool nextLate = false;
        // Whom the thing is for; empty for no pill.
        QString pill;
    };

    YearRowPainter(const ViewEnvironment& environment, const YearTimeline& timeline);

    // A row's height: its least, or more for its title and the line under it at the text
    // size.
    double rowHeight() const { return rowHeight_; }

    // The row whose top is at `top`, across the content's width.
    void paint(QPainter& painter, double top, const YearRow& row, const Texts& texts) const;

    // Where the ribbon of a bookmarked thing stands in its row; none when the thing is
    // not bookmarked (its button is then invisible and lets clicks through).
    std::optional<QRectF> ribbonRect(double top, const YearRow& row, const Texts& texts) const;

private:
    struct Label {
        QRectF title;
        QString shownTitle;
        QRectF pill;
        std::optional<QRectF> ribbon;
    };
    Label label(double top, const YearRow& row, const Texts& texts) const;
    void paintLabel(QPainter& painter, double top, const YearRow& row, const Texts& texts) const;
    void paintTrack(QPainter& painter, double top, const YearRow& row) const;

    const ViewEnvironment& environment_;
    const YearTimeline& timeline_;
    QFont titleFont_;
    QFont subtitleFont_;
    QFont pillFont_;
    QFont nextFont_;
    double rowHeight_ = YearTimeline::rowHeight;
};

} // namespace norvalle
