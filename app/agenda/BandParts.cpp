// The parts of a band.
#include "app/agenda/BandParts.hpp"

#include "app/presentation/gui/OnceMark.hpp"
#include "app/presentation/gui/ReadableStart.hpp"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>

namespace norvalle {

// Decides which parts of a face fit a rectangle and where each one goes. The layout tries rows
// from the fullest to the barest: each is listed as elements with widths, measured with its gaps,
// and the first that fits is placed as rectangles centred on the middle line. A title may be
// shortened to its readable start, and a band may also try a smaller font, before the title is
// dropped. Hosts can ask for chip widths too, which rest on the same element sizes.
const BandPart* BandLayout::part(BandPart::Kind kind) const {
    const auto found = std::find_if(parts.begin(), parts.end(),
                                    [kind](const BandPart& part) { return part.kind == kind; });
    return found == parts.end() ? nullptr : &*found;
}

// The symbol side, fonts and pill width are measured once here, so later changes of text size
// don't reach them through the methods below.
BandParts::BandParts(const ViewEnvironment& environment)
    : environment_(environment), symbolSide_(environment.type().pointSize(TextStyle::caption2)),
      titleFont_(environment.type().font(TextStyle::caption, QFont::DemiBold)),
      nameFont_(environment.type().font(TextStyle::caption)),
      onceWidth_(OnceMark::width(environment)) {}

QString BandParts::forWhomText(const BandFace& face) const {
    return face.forWhom ? QStringLiteral("· ") + QString::fromStdString(*face.forWhom) : QString();
}

std::vector<BandParts::Element> BandParts::rowElements(const BandFace& face, BandMode mode,
                                                       bool full, double titleWidth,
                                                       TitleCompany company) const {
    using Kind = BandPart::Kind;
    // In a full row the company says what stands beside the title. Going down the first list, the
    // name goes first, then the phone and once marks, then the category's icon (placeOnly), then
    // everything else (alone). The smaller rows use noChevrons, which still keeps the late icon,
    // category and ribbon; lateOnly, which keeps the late icon; and bare, which keeps the title. A
    // reduced row ignores the company, and chips never get chevrons or a late icon.
    const auto among = [company](std::initializer_list<TitleCompany> companies) {
        return std::ranges::find(companies, company) != companies.end();
    };
    const bool onBand = mode == BandMode::band;
    const bool chevrons = onBand && (!full || !among({TitleCompany::alone, TitleCompany::noChevrons,
                                                      TitleCompany::lateOnly, TitleCompany::bare}));
    const bool late = onBand && (!full || !among({TitleCompany::alone, TitleCompany::bare}));
    const bool category = !full || among({TitleCompany::all, TitleCompany::marks,
                                          TitleCompany::none, TitleCompany::noChevrons});
    const bool ribbon =
        !full || !among({TitleCompany::alone, TitleCompany::lateOnly, TitleCompany::bare});
    std::vector<Element> elements;
    if (chevrons && face.continuesBefore)
        elements.push_back({Kind::chevronLeft, symbolSide_});
    if (late && face.lateText)
        elements.push_back({Kind::lateIcon, symbolSide_ + 2 * lateHalo});
    if (category)
        elements.push_back({Kind::categoryIcon, symbolSide_});
    if (full) {
        const bool marks = among({TitleCompany::all, TitleCompany::marks});
        if (face.appointment && marks)
            elements.push_back({Kind::phone, symbolSide_});
        elements.push_back({Kind::title, titleWidth});
        if (face.once && marks)
            elements.push_back({Kind::once, onceWidth_});
        if (face.forWhom && company == TitleCompany::all)
            elements.push_back(
                {Kind::forWhom, QFontMetricsF(nameFont_).horizontalAdvance(forWhomText(face))});
    }
    // The flexible space; its kind is not read.
    elements.push_back({Kind::title, 0, true});
    // What follows the flexible space is pushed to the far end of the row, so the order of these
    // additions is the order on screen.
    if (ribbon && face.isBookmarked)
        elements.push_back({Kind::ribbon, ribbonWidth});
    if (chevrons && face.continuesAfter)
        elements.push_back({Kind::chevronRight, symbolSide_});
    return elements;
}

double BandParts::naturalWidth(const std::vector<Element>& elements, double gap) {
    double width = 0;
    for (const Element& element : elements)
        width += element.width;
    // The flexible space adds no width but does count a gap: elements of 10, 60 and 0 with a gap
    // of 4 need 70 + 8 = 78. Taking at least 1 keeps an empty list from wrapping the unsigned
    // subtraction.
    return width + gap * static_cast<double>(std::max<std::size_t>(elements.size(), 1) - 1);
}

double BandParts::titleStackWidth(const BandFace& face) const {
    return QFontMetricsF(titleFont_).horizontalAdvance(QString::fromStdString(face.title));
}

BandLayout BandParts::place(const BandFace& face, std::vector<Element> elements, double gap,
                            const QRectF& area, bool centred) const {
    BandLayout layout;
    layout.titleFont = titleFont_;
    const double natural = naturalWidth(elements, gap);
    // Negative when the elements are wider than the area; the loop below then takes the lack from
    // the title.
    double spare = area.width() - natural;
    // The title gives way first, then the flexible space takes what is left.
    for (Element& element : elements)
        if (element.kind == BandPart::Kind::title && !element.flexible && spare < 0) {
            // In an area of 100, a row of 120 with a title of 50 has a spare of -20: the title
            // shrinks to 30 and the spare returns to 0. A title of only 10 shrinks to nothing and
            // the row still overruns by 10, so callers check the fit first.
            const double shrunk = std::max(0.0, element.width + spare);
            spare += element.width - shrunk;
            element.width = shrunk;
        }
    // Capping at the area's width makes a centred row that is too wide start at the left edge, not
    // before it.
    double x = centred ? area.center().x() - std::min(natural, area.width()) / 2 : area.left();
    const double middle = area.center().y();
    const double titleHeight = QFontMetricsF(titleFont_).height();
    for (const Element& element : elements) {
        double width = element.width;
        if (element.flexible)
            width = std::max(0.0, spare);
        // The flexible space only moves what follows it and yields no part, so a search for the
        // title finds the real one.
        if (!element.flexible) {
            double height = symbolSide_;
            switch (element.kind) {
            case BandPart::Kind::lateIcon:
                height = symbolSide_ + 2 * lateHalo;
                break;
            case BandPart::Kind::title:
            case BandPart::Kind::once:
            case BandPart::Kind::forWhom:
                height = titleHeight;
                break;
            case BandPart::Kind::ribbon:
                height = ribbonHeight;
                break;
            default:
                break;
            }
            layout.parts.push_back({element.kind, QRectF(x, middle - height / 2, width, height)});
        }
        x += width + gap;
    }
    if (const BandPart* title = layout.part(BandPart::Kind::title)) {
        const QString whole = QString::fromStdString(face.title);
        const QFontMetricsF metrics(titleFont_);
        const double width = title->rect.width();
        // Half a unit of slack keeps rounding from rejecting a readable start that just fits. A
        // title narrower than that is elided plainly at its end.
        layout.title = readableStartWidth(whole, metrics) <= width + 0.5
                           ? elidedKeepingReadableStart(whole, metrics, width)
                           : metrics.elidedText(whole, Qt::ElideRight, width);
    }
    return layout;
}

BandLayout BandParts::layout(const BandFace& face, BandMode mode, const QRectF& rect) const {
    if (mode == BandMode::icon) {
        std::vector<Element> icons;
        if (face.lateText)
            icons.push_back({BandPart::Kind::lateIcon, symbolSide_ + 2 * lateHalo});
        icons.push_back({BandPart::Kind::categoryIcon, symbolSide_});
        BandLayout layout = place(face, icons, iconSpacing, rect, true);
        layout.row = BandRow::iconOnly;
        return layout;
    }
    const QRectF inside = rect.adjusted(inset, 0, -inset, 0);
    // The whole row while its title keeps a readable start; else the title's readable
    // start without the person's name, then without the appointment and once marks, then
    // without the category's icon, then alone; else the marks without the title, which
    // the tooltip and the spoken name still give; else the category's icon.
    for (const TitleCompany company : {TitleCompany::all, TitleCompany::marks, TitleCompany::none,
                                       TitleCompany::placeOnly, TitleCompany::alone}) {
        // A late band keeps its late icon rather than stand as its title alone.
        if (company == TitleCompany::alone && face.lateText)
            continue;
        // Tests the row with the title at its least width but places it with the title at full
        // width, leaving place to shrink it. With 30 for marks and gaps, a title of 90 with a
        // least width of 40 passes in 100, since 70 fits, and is then cut from 90 to 70.
        if (naturalWidth(rowElements(face, mode, true, titleLeastWidth(face), company), spacing) <=
            inside.width())
            return place(face, rowElements(face, mode, true, titleStackWidth(face), company),
                         spacing, inside, false);
    }
    // Comes after every row in the usual font has failed and before the title is given up; chips
    // go straight to the reduced row.
    if (mode == BandMode::band)
        if (std::optional<BandLayout> smaller = smallerTitleRow(face, rect))
            return *std::move(smaller);
    std::vector<Element> reduced = rowElements(face, mode, false, 0);
    if (naturalWidth(reduced, spacing) <= inside.width()) {
        BandLayout layout = place(face, std::move(reduced), spacing, inside, false);
        layout.row = BandRow::reduced;
        return layout;
    }
    // The last resort is placed without a check of its width, so a very narrow rectangle may be
    // overrun; the painter clips it to the band's shape.
    BandLayout layout =
        place(face, {{BandPart::Kind::categoryIcon, symbolSide_}}, spacing, inside, false);
    layout.row = BandRow::iconOnly;
    return layout;
}

std::optional<BandLayout> BandParts::smallerTitleRow(const BandFace& face,
                                                     const QRectF& rect) const {
    const QString title = QString::fromStdString(face.title);
    // The band's padding shrinks with its title's font.
    const double smallerInset = inset * smallestTitleScale;
    const QRectF inside = rect.adjusted(smallerInset, 0, -smallerInset, 0);
    for (const TitleCompany company : {TitleCompany::none, TitleCompany::noChevrons,
                                       TitleCompany::lateOnly, TitleCompany::bare}) {
        // Nothing after the flexible space, it takes no gap either.
        const auto elements = [&](double titleWidth) {
            std::vector<Element> row = rowElements(face, BandMode::band, true, titleWidth, company);
            // The space is last only when neither a ribbon nor a right chevron follows, and would
            // then cost the title one gap for nothing.
            if (row.back().flexible)
                row.pop_back();
            return row;
        };
        // The title's element counts its gaps; its width is what the marks leave.
        const double room = inside.width() - naturalWidth(elements(0), spacing);
        const std::optional<ReadableTitle> fitted =
            fitReadableTitle(titleFont_, title, room, smallestTitleScale);
        if (!fitted)
            continue;
        // No wider than the fitted text, so that any remaining width goes to the flexible space
        // and not to the title's part.
        const double width =
            std::min(room, QFontMetricsF(fitted->font).horizontalAdvance(fitted->text));
        BandLayout layout = place(face, elements(width), spacing, inside, false);
        // Replaces the text and font that place chose, since it measured with the usual font and
        // may have cut a title that fits whole in the smaller one.
        layout.title = fitted->text;
        layout.titleFont = fitted->font;
        return layout;
    }
    return std::nullopt;
}

double BandParts::titleLeastWidth(const BandFace& face) const {
    const QString title = QString::fromStdString(face.title);
    const QFontMetricsF metrics(titleFont_);
    const double whole = metrics.horizontalAdvance(title);
    // Counts graphemes, not code units, so that the start never ends inside an accented letter or
    // an emoji made of several units.
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, title);
    qsizetype end = 0;
    for (int count = 0; count < readableLetters && end >= 0; ++count)
        end = letters.toNextBoundary();
    // A title with no more letters than the readable start has nothing to cut, so it needs its
    // whole width.
    if (end < 0 || end >= title.size())
        return whole;
    const double start = metrics.horizontalAdvance(title.left(end) + QStringLiteral("…"));
    // The start with its ellipsis is raised to titleMinimum, yet never above the whole title. Were
    // the minimum 40, a start of 30 would need 40 in a title of 90, but 35 in a title of 35.
    return std::min(whole, std::max(titleMinimum, start));
}

double BandParts::chipWidth(const BandFace& face) const {
    // Adds back the inset that the layout takes off each side, so a chip of this width shows its
    // full row with the title uncut.
    return naturalWidth(rowElements(face, BandMode::chip, true, titleStackWidth(face)), spacing) +
           2 * inset;
}

double BandParts::iconChipWidth(const BandFace& face) const {
    // Each side is rounded up before the sum. With a symbol side of 10.5, a late chip is 11 + 3 +
    // 4 + 11 + 12 = 41 wide, and one that isn't late is 23.
    const double late = face.lateText ? std::ceil(symbolSide_) + 3 + 4 : 0;
    return std::ceil(late + std::ceil(symbolSide_) + 12);
}

} // namespace norvalle
