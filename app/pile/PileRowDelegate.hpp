#pragma once

#include "app/pile/CompactSummary.hpp"
#include "app/pile/PileLook.hpp"
#include "app/pile/PileRows.hpp"
#include "app/pile/TextWidths.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QFont>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <functional>
#include <utility>
#include <vector>

// Paints the side panel's rows that are not widgets, with the shared paint functions:
// the folded cards, the section and month titles, the notes and the completions. A row
// that is a widget (the focus card, the empty pile, the backup offer) is given the
// widget's height and nothing is painted under it.
namespace norvalle {

class AppModel;
class PileListModel;

class PileRowDelegate final : public QStyledItemDelegate {
public:
    // `widgetHeight` gives the height of a widget row at a width, `hoverAmount` how
    // hovered a row is drawn (0 to 1), `rowWidth` the width rows are painted at.
    PileRowDelegate(AppModel& model, ViewEnvironment environment, const PileListModel& rows,
                    std::function<int(const PileRow&, int width)> widgetHeight,
                    std::function<double(const std::string& key)> hoverAmount,
                    std::function<int()> rowWidth, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Rows whose height is on its way somewhere else: `height` gives the height of a
    // moving row from its natural one, and a moving card is painted at its natural
    // height at the top of its row.
    struct Motion {
        std::function<bool(const std::string& key)> isMoving;
        std::function<int(const std::string& key, int natural)> height;
    };
    void setMotion(Motion motion) { motion_ = std::move(motion); }

    // The row's accessible sentence: what it shows, in reading order.
    QString describe(const PileRow& row) const;

    // The room left at the bottom of the current done row for its two buttons.
    int doneButtonsHeight() const;
    // Where the current done row's buttons go, inside the row's rectangle.
    QPoint doneButtonsOrigin(const QRect& rowRect) const;

private:
    int height(const PileRow& row, int width) const;
    void paintCard(QPainter& painter, const QRectF& rect, const Entry& entry, double hover) const;
    // A folded card's shadow, paper and category stripe, drawn once per size, colours and
    // hover step and then taken from the pixmap cache.
    QPixmap cardGround(QSize size, const QColor& stripe, double hover, double ratio) const;
    void paintDone(QPainter& painter, const QRectF& rect, const PanelViews::DoneItem& item) const;
    void paintTitle(QPainter& painter, const QRectF& rect, const PileRow& row) const;
    void paintNote(QPainter& painter, const QRectF& rect, const PileRow& row) const;
    // The title with the once mark and for whom the thing is, elided to the width; where
    // the texts wrap, the title wraps and the mark and the person go on the line below.
    void paintEntryTitle(QPainter& painter, QPointF origin, double width,
                         const Tracker& tracker) const;
    double entryTitleHeight(double width, const Tracker& tracker) const;
    // The font's line height. Measured once per font: metrics load the font's engine,
    // too slow to do for every row of a long list.
    double lineHeight(const QFont& font) const;
    // At accessibility sizes the painted texts wrap instead of eliding.
    bool wraps() const;
    // The width of a card's or completion's texts in a row of that width.
    static double textWidth(double rowWidth);
    // A text after an optional symbol: one line elided, or wrapped where the texts wrap.
    // Its height, and the width it took.
    double textHeight(std::string_view symbol, const QString& text, const QFont& font,
                      double width) const;
    double paintText(QPainter& painter, QPointF origin, double width, std::string_view symbol,
                     const QString& text, const QFont& font, const QColor& color) const;
    // The card's summary at the text width: with the rhythm while the line holds it
    // beside the call chip, and always where the texts wrap.
    CompactSummary cardSummary(const Entry& entry, double width) const;
    // The width the summary takes on one line, uncut.
    double summaryLineWidth(const CompactSummary& summary) const;
    double summaryHeight(const CompactSummary& summary, double width) const;
    // On one line, the texts cut where they must and the chip whole; where the texts
    // wrap, the texts before the chip, the chip and the texts after it one under the
    // other.
    void paintSummary(QPainter& painter, QPointF origin, double width,
                      const CompactSummary& summary) const;
    void paintSummaryLine(QPainter& painter, QPointF origin, double width,
                          const CompactSummary& summary) const;
    QColor toneColor(SummaryTone tone) const;
    // Where the texts wrap, the summary's parts one under the other: the texts before
    // the chip (after their symbol), the chip, the texts after it.
    struct SummaryPart {
        bool isChip = false;
        std::string symbol;
        std::vector<PileLook::ColourRun> runs;
    };
    std::vector<SummaryPart> summaryParts(const CompactSummary& summary) const;
    double cardTextHeight(const Entry& entry, double width) const;
    double doneTextHeight(const PanelViews::DoneItem& item, double width) const;
    // The call chip at the right end of a line; its width.
    double callChipWidth() const;
    double chipHeight() const;
    void paintCallChip(QPainter& painter, QPointF origin) const;
    bool isCurrentDone(const PanelViews::DoneItem& item) const;

    AppModel& model_;
    ViewEnvironment environment_;
    const PileListModel& rows_;
    std::function<int(const PileRow&, int width)> widgetHeight_;
    std::function<double(const std::string& key)> hoverAmount_;
    std::function<int()> rowWidth_;
    Motion motion_;
    mutable std::vector<std::pair<QFont, double>> lineHeights_;
    mutable TextWidths textWidths_;
};

} // namespace norvalle
