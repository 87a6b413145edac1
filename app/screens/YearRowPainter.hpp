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
    // This row's height: more than the least where its title takes more lines.
    double heightOf(const YearRow& row, const Texts& texts) const;
    // The label column in which the row's title takes at most two lines, and shows at
    // least its readable start (its first five letters and "…"), beside its pill and ribbon.
    double leastLabelColumn(const YearRow& row, const Texts& texts) const;
    // The most lines a title takes; past them it is cut short with "…".
    static constexpr int mostTitleLines = 2;

    // The row whose top is at `top` and whose height is `height`, across the content's
    // width.
    void paint(QPainter& painter, double top, double height, const YearRow& row,
               const Texts& texts) const;

    // Where the ribbon of a bookmarked thing stands in its row; none when the thing is
    // not bookmarked (its button is then invisible and lets clicks through).
    std::optional<QRectF> ribbonRect(double top, double height, const YearRow& row,
                                     const Texts& texts) const;

private:
    // The title's lines in the room beside the badge: one where it fits, else up to
    // mostTitleLines broken between words, a word wider than the room and the last line
    // cut short with "…" where they do not hold it.
    QStringList titleLines(const YearRow& row, const Texts& texts) const;
    // The title's font: smaller, down to 0.6 of its size, where the room beside the badge
    // would not hold its readable start.
    QFont titleFont(const YearRow& row, const Texts& texts) const;
    double titleRoom() const;
    // The room the ribbon takes after the title, with its gap: 0 where the row has none.
    double ribbonRoom(const YearRow& row) const;
    // The pill's width after a title `titleWidth` wide and its ribbon: at most half the
    // title's room and its text's width; 0 where it has none or that leaves it less than
    // its readable start.
    double pillBeside(double titleWidth, const YearRow& row, const Texts& texts) const;
    // The room kept for the pill beside the title's lines: 0 where it has none or the
    // column leaves it less than its readable start beside the title's.
    double pillWidth(const YearRow& row, const Texts& texts) const;
    double reservedBesideTitle(const YearRow& row, const Texts& texts) const;
    // The pill's width after the title's last line: 0 where it has none or the line
    // leaves it less than its readable start.
    double pillAfter(const QStringList& lines, const YearRow& row, const Texts& texts) const;
    // The height of the line the pill takes under the title where it cannot follow it;
    // 0 where it follows it or there is none.
    double pillLineHeight(const QStringList& lines, const YearRow& row, const Texts& texts) const;
    struct Label {
        // Around every line of the title.
        QRectF title;
        QStringList titleLines;
        // The last line, which the pill and the ribbon follow.
        QRectF lastLine;
        QRectF pill;
        double subtitleTop = 0;
        std::optional<QRectF> ribbon;
    };
    Label label(double top, double height, const YearRow& row, const Texts& texts) const;
    void paintLabel(QPainter& painter, double top, double height, const YearRow& row,
                    const Texts& texts) const;
    void paintTrack(QPainter& painter, double top, double height, const YearRow& row) const;
    void paintNext(QPainter& painter, double top, double height, const Texts& texts) const;

    const ViewEnvironment& environment_;
    const YearTimeline& timeline_;
    QFont titleFont_;
    QFont subtitleFont_;
    QFont pillFont_;
    QFont nextFont_;
    double rowHeight_ = YearTimeline::rowHeight;
};

} // namespace norvalle
