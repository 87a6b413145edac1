#pragma once

#include "app/agenda/BandFace.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QFont>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

// Where the parts of a band stand in its rectangle, measured with the fonts it is painted
// in, so that painting, tooltips and the lanes' chip widths agree at every text size.
namespace norvalle {

struct BandPart {
    enum class Kind {
        chevronLeft,
        lateIcon,
        categoryIcon,
        phone,
        title,
        once,
        forWhom,
        ribbon,
        chevronRight
    };
    Kind kind;
    QRectF rect;
};

// Which of the band's rows fits: everything, its title shortened to no less than a
// readable start; else the marks without the title; else the category's icon alone.
enum class BandRow { full, reduced, iconOnly };

struct BandLayout {
    BandRow row = BandRow::full;
    std::vector<BandPart> parts;
    // The title as it fits its part, elided at the end, and the font it is drawn in: the
    // band's, or one made smaller where the band's does not hold the title's readable start.
    QString title;
    QFont titleFont;

    const BandPart* part(BandPart::Kind kind) const;
};

class BandParts {
public:
    static constexpr double inset = 8;
    static constexpr double spacing = 6;
    static constexpr double iconSpacing = 4;
    static constexpr double titleMinimum = 40;
    // The letters of a title's start, before its "…", that a band shows at the least:
    // fewer tell nothing of the thing.
    static constexpr int readableLetters = 5;
    // How much smaller than the band's font a band's title may be drawn to keep its readable
    // start, where the band's font does not hold it with any of its marks.
    static constexpr double smallestTitleScale = 0.6;
    static constexpr double ribbonWidth = 8;
    static constexpr double ribbonHeight = 14;
    // How far the late icon's paper disc reaches beyond its symbol.
    static constexpr double lateHalo = 1.5;

    explicit BandParts(const ViewEnvironment& environment);

    // The parts of the face in `rect` in the mode; a band takes the first row that fits.
    BandLayout layout(const BandFace& face, BandMode mode, const QRectF& rect) const;
    // The width a chip of the face takes with its whole title.
    double chipWidth(const BandFace& face) const;
    // The width of the face's icon chip in the folded lane: the late icon with 3 and 4
    // around it when late, and the category's icon with 12.
    double iconChipWidth(const BandFace& face) const;

    double symbolSide() const { return symbolSide_; }
    const QFont& titleFont() const { return titleFont_; }
    const QFont& nameFont() const { return nameFont_; }
    QString forWhomText(const BandFace& face) const;

private:
    struct Element {
        BandPart::Kind kind;
        double width;
        // A flexible space takes what the others leave.
        bool flexible = false;
    };
    // What stands beside the title in a full row, as its readable start wants the room:
    // everything; the marks without the person's name; without the appointment's and the
    // once marks either; only the chevrons and the late icon, which say where the thing's
    // window runs and that it is late, not the category's icon; the title alone, which
    // the band's colour and tooltip keep company, where the band is not late. Where not even
    // that holds the readable start in the band's font, in a smaller font: the marks without
    // the chevrons; the late icon alone; the title alone, late or not.
    enum class TitleCompany { all, marks, none, placeOnly, alone, noChevrons, lateOnly, bare };
    std::vector<Element> rowElements(const BandFace& face, BandMode mode, bool full,
                                     double titleWidth,
                                     TitleCompany company = TitleCompany::all) const;
    static double naturalWidth(const std::vector<Element>& elements, double gap);
    double titleStackWidth(const BandFace& face) const;
    // The least of the title a band or a chip shows: the whole title, or its first
    // letters and "…", no narrower than the title's minimum.
    double titleLeastWidth(const BandFace& face) const;
    BandLayout place(const BandFace& face, std::vector<Element> elements, double gap,
                     const QRectF& area, bool centred) const;
    // A band's row in `rect` with its title in a font made smaller and its padding with it,
    // its marks giving way first; none where not even the title alone keeps its readable
    // start.
    std::optional<BandLayout> smallerTitleRow(const BandFace& face, const QRectF& rect) const;

    const ViewEnvironment& environment_;
    double symbolSide_;
    QFont titleFont_;
    QFont nameFont_;
    double onceWidth_;
};

} // namespace norvalle
