// Drawing the timed blocks of the week grid.
#include "app/agenda/BlockPainter.hpp"

#include "app/agenda/AgendaInk.hpp"
#include "app/agenda/BlockText.hpp"
#include "app/items/CancelledEvent.hpp"
#include "app/presentation/UnbrokenText.hpp"
#include "app/presentation/gui/BandedFill.hpp"
#include "app/presentation/gui/CalendarColor.hpp"
#include "app/presentation/gui/CategorySymbol.hpp"
#include "app/presentation/gui/ElidedDocument.hpp"
#include "app/presentation/gui/FittedFont.hpp"
#include "app/presentation/gui/PlannedCloud.hpp"
#include "app/presentation/gui/Symbols.hpp"
#include "app/presentation/gui/TitleDocument.hpp"
#include "app/services/ShownText.hpp"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <algorithm>
#include <cmath>

namespace norvalle {
namespace {

// Draws the timed blocks of the week grid: a cloud for a planned thing, a card with a coloured
// leading stripe for a done one or a calendar event, and over it the title, start time, symbol and
// status words. The cached path renders a block once into an image at the origin, keeps it under a
// key of what the block looks like, and afterwards only copies it to the block's place; the
// uncached path runs the same drawing straight onto the painter. Both get their background, then
// their words, from one drawing routine. Word layout is separate from painting, so asking whether
// a title is cut runs the same fitting steps as drawing it.
constexpr double cornerRadius = 7;
constexpr double stripeWidth = 3;
constexpr double symbolGap = 4;
constexpr double timeOpacity = 0.75;
// The most that the leading and trailing insets keep once a title is laid out narrowed; an inset
// already smaller stays as it is.
constexpr double narrowedInset = 3;

// Empty for a block that is neither planned nor done, as for a calendar event.
std::string categoryOf(const GridBlock& block) {
    if (const GridBlock::Appointment* appointment = block.appointment())
        return appointment->category;
    if (const DoneSlot* done = block.done())
        return done->category;
    return {};
}

// The start time's colour: the text's, lighter.
QColor timeColor(const QColor& textColor) {
    // The alpha is multiplied, not replaced, so a text already faded stays fainter than full ink:
    // an alpha of 0.7 becomes 0.7 × 0.75 = 0.525.
    QColor color = textColor;
    color.setAlphaF(textColor.alphaF() * static_cast<float>(timeOpacity));
    return color;
}

// The card's rounded outline, filled within its leading stripe only.
void fillLeadingStripe(QPainter& painter, const QRectF& rect, const QColor& color) {
    painter.save();
    // Clipping the whole rounded card, instead of drawing a narrow rectangle, makes the stripe
    // follow the card's round corners. The clip is intersected with the painter's own, so a clip
    // set by the caller still holds.
    painter.setClipRect(
        QRectF(rect.left(), rect.top(), std::min(stripeWidth, rect.width()), rect.height()),
        Qt::IntersectClip);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRoundedRect(rect, cornerRadius, cornerRadius);
    painter.restore();
}

// The title's first letter as read: a whole grapheme, with its accents.
QString firstLetterOf(const QString& title) {
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, title);
    // The boundary counts UTF-16 units, so an "e" followed by a combining accent gives 2 and both
    // are kept. An empty title has no next boundary and comes back as it is.
    const qsizetype end = graphemes.toNextBoundary();
    return end > 0 ? title.left(end) : title;
}

// Adds a text with its length before it, so that no title reads as another block's fields.
void addText(std::string& key, std::string_view text) {
    // The length is in bytes. "ab" then "c" gives "2:ab1:c", while "a" then "bc" gives "1:a2:bc",
    // so the two pairs cannot be mistaken for each other.
    key += std::to_string(text.size());
    key += ':';
    key += text;
}

} // namespace

BlockPainter::BlockPainter(const ViewEnvironment& environment, const BlockDrawing& drawing)
    : environment_(environment), drawing_(drawing) {}

// Builds the key from what changes the block's picture, leaving out the frame's x and y, so a
// block that only moves reuses its picture. Whatever new property of a block comes to affect the
// drawing must be added here, or a stale picture is shown. The colour scheme and type scale are
// not in it: forgetPicturesOfAnotherLook clears the pictures when those change.
std::string BlockPainter::keyOf(const BlockFace& face, const BlockLineHeights& lines,
                                double devicePixelRatio) const {
    const GridBlock& block = face.block;
    const std::string category = categoryOf(block);
    std::string key;
    addText(key, block.title);
    addText(key, category);
    key += showsCancelledEvent(block.source.get()) ? 'x' : '-';
    // A colour starts with its length, a digit, so the bare dash for no colour cannot be read as
    // one.
    if (block.color)
        addText(key, *block.color);
    else
        key += '-';
    if (face.status) {
        // Whether the status repeats is kept beside its text, since the repeat symbol on the time
        // line depends on it and not on the words.
        key += face.status->repeats ? 'r' : 's';
        addText(key, face.status->text);
    } else {
        key += '-';
    }
    // What the category's style, which the user may change, gives a thing's block.
    if (!block.isEvent()) {
        addText(key, categorySymbol(*environment_.styles, category));
        key += std::to_string(environment_.categoryColor(category).rgba());
    }
    // Sizes are keyed in whole hundredths, so 41.5 becomes 4150 and differences too small to see
    // do not make a new picture.
    const auto number = [](double value) { return std::to_string(std::lround(value * 100)); };
    key += ' ' + std::to_string(block.start.minutes) + ' ' + std::to_string(block.kind.index()) +
           (block.once ? " once " : " ") + number(face.frame.width) + 'x' +
           number(face.frame.height) + ' ' + number(lines.titleLine) + ' ' +
           number(lines.timeLine) + ' ' + number(lines.gap) + ' ' + number(devicePixelRatio);
    return key;
}

// Must run before a picture is looked up, because the keys say nothing of the scheme or the type
// scale. On the first call there is no remembered look, so it clears the pictures and records the
// current one.
void BlockPainter::forgetPicturesOfAnotherLook() {
    const ColorScheme scheme = environment_.scheme();
    TypeScale type = environment_.type();
    if (pictureLook_ && pictureLook_->scheme == scheme && pictureLook_->type == type)
        return;
    pictures_.clear();
    pictureLook_ = PictureLook{scheme, std::move(type)};
}

void BlockPainter::paint(QPainter& painter, const BlockFace& face, const BlockLineHeights& lines,
                         double devicePixelRatio) {
    // A frame can be as narrow as 0; such a block is skipped before any image is made for it.
    const QSizeF size(face.frame.width, face.frame.height);
    if (size.width() <= 0 || size.height() <= 0)
        return;
    const QPointF at(face.frame.x, face.frame.y);
    forgetPicturesOfAnotherLook();
    std::string key = keyOf(face, lines, devicePixelRatio);
    if (const QImage* kept = pictures_.find(key)) {
        painter.drawImage(at, *kept);
        return;
    }
    // A margin around the block leaves room for a cloud's outline.
    QImage image((size * devicePixelRatio).toSize() + QSize(2, 2),
                 QImage::Format_ARGB32_Premultiplied);
    // Set before the painter is opened on the image, so that drawing goes in the same logical
    // units as the frame. With a ratio of 1.5, a block 100 by 40 gets an image of 152 by 62
    // pixels, the two extra pixels included.
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter picture(&image);
    picture.setRenderHint(QPainter::Antialiasing);
    draw(picture, face, QRectF(QPointF(0, 0), size), lines, devicePixelRatio);
    // The painter has to let go of the image before the image is drawn elsewhere and moved into
    // the kept pictures.
    picture.end();
    // Counts pictures rendered, not blocks painted: a block found among the kept ones returns
    // earlier.
    ++picturesMade_;
    painter.drawImage(at, image);
    // Comes last, since the key and the image are moved from here and can no longer be used.
    pictures_.keep(std::move(key), std::move(image));
}

// Draws at the frame's own place instead of at the origin and neither reads nor fills the kept
// pictures. The pixel ratio comes from the painter's device, so the painter must already be
// active.
void BlockPainter::paintUncached(QPainter& painter, const BlockFace& face,
                                 const BlockLineHeights& lines) {
    const QRectF rect(face.frame.x, face.frame.y, face.frame.width, face.frame.height);
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    draw(painter, face, rect, lines, painter.device()->devicePixelRatioF());
}

// Makes the title's document at the given width, without the start time, which layOutWordsBeside
// inserts afterwards. Events are set in normal weight and fainter ink, things in demi-bold. The
// fit chooses the font: the usual one, one shrunk to hold the first letter and "…", or one shrunk
// to hold the first letter alone.
std::unique_ptr<QTextDocument> BlockPainter::titleDocument(const GridBlock& block, double width,
                                                           double devicePixelRatio,
                                                           TitleFit fit) const {
    const bool isEvent = block.isEvent();
    QFont font = fontWithCancellation(
        environment_.type().font(TextStyle::caption, isEvent ? QFont::Normal : QFont::DemiBold),
        block.source.get());
    const QString letter = firstLetterOf(QString::fromStdString(block.title));
    if (fit == TitleFit::narrowed)
        font = fontFitting(font, {letter + QStringLiteral("…")}, width, smallestTitleScale);
    else if (fit == TitleFit::firstLetter)
        font = fontFitting(font, {letter}, width);
    // A block shows two lines of its title at most: a long title is first cut to four times
    // what two lines of its narrowest letter hold, so that no page of text is laid out.
    const double narrowest = std::max(1.0, QFontMetricsF(font).horizontalAdvance(QLatin1Char('i')));
    const auto shown =
        fit == TitleFit::firstLetter
            ? letter.toStdString()
            : shownText(block.title, std::size_t(8 * std::ceil(width / narrowest)) + 8);
    // Other people's titles are plain text: the document takes them as typed.
    std::unique_ptr<QTextDocument> title = makeTitleDocument(
        {shown, categoryOf(block), block.once && !isEvent && fit != TitleFit::firstLetter},
        environment_, font, primaryInk(environment_, isEvent ? 0.7 : 1.0), devicePixelRatio);
    // A title breaks between its words, never inside one.
    QTextOption option = title->defaultTextOption();
    option.setWrapMode(QTextOption::WordWrap);
    title->setDefaultTextOption(option);
    // The width is set after the wrap mode, so the height read from the document later is that of
    // the lines as they will be drawn.
    title->setTextWidth(width);
    return title;
}

// The room for one wide letter and "…" between the usual insets, measured in the caption font and
// normal weight that titleDocument gives events.
double BlockPainter::leastEventWidth() const {
    const BlockInsets insets;
    const QFontMetricsF metrics(environment_.type().font(TextStyle::caption, QFont::Normal));
    return insets.leading + metrics.horizontalAdvance(QStringLiteral("M…")) + insets.trailing;
}

double BlockPainter::titleFoot(const GridBlock& block, double height,
                               const BlockLineHeights& lines) const {
    // A width of 0 is enough, because dressOf takes only the height from the rectangle: a planned
    // block's cloud insets depend on it.
    return dressOf(block, QRectF(0, 0, 0, height)).insets.top + lines.titleLine;
}

std::int64_t BlockPainter::titleLines(const QTextDocument& title, const BlockLineHeights& lines) {
    // An empty title still counts as one line, and a title that would wrap to five counts as two.
    return std::clamp<std::int64_t>(measuredTitleLines(title.size().height(), lines.titleLine), 1,
                                    2);
}

// Gathers what depends on the kind of block: insets, symbol and colours. A planned block takes its
// insets from the cloud at this height and its symbol from its category; a done one has the usual
// insets and a checkmark; an event has no symbol, which layOutWords reads as no room to set aside
// for one.
BlockPainter::Dress BlockPainter::dressOf(const GridBlock& block, const QRectF& rect) const {
    const std::string category = categoryOf(block);
    Dress dress{{}, {}, primaryInk(environment_), environment_.categoryColor(category)};
    if (block.appointment()) {
        const QMarginsF cloud = cloudInsets(drawing_.planned.cloud, rect.height(), 7, 7);
        dress.insets = {cloud.top(), cloud.left(), cloud.bottom(), cloud.right()};
        dress.symbol = categorySymbol(*environment_.styles, category);
    } else if (block.done()) {
        dress.symbol = "checkmark.circle.fill";
    } else {
        dress.textColor = primaryInk(environment_, 0.7);
    }
    return dress;
}

void BlockPainter::paintBackground(QPainter& painter, const GridBlock& block,
                                   const QRectF& rect) const {
    const QColor categoryColor = environment_.categoryColor(categoryOf(block));
    // paintCard relies on this: it sets only brushes, and a pen left on the painter would outline
    // its rounded rectangles.
    painter.setPen(Qt::NoPen);
    if (block.appointment()) {
        paintPlannedCloud(painter, rect, drawing_, categoryColor, true, environment_.scheme());
        return;
    }
    // The card is painted from the whole rectangle whatever band is handed in, so the corners and
    // the stripe belong to the block and not to a band.
    paintInBands(painter, rect,
                 [&](const QRectF&) { paintCard(painter, block, rect, categoryColor); });
}

void BlockPainter::paintCard(QPainter& painter, const GridBlock& block, const QRectF& rect,
                             const QColor& categoryColor) const {
    if (block.done()) {
        QColor fill = categoryColor;
        fill.setAlphaF(static_cast<float>(drawing_.done.fillOpacity));
        // The paper goes down first because the category's fill is translucent: it then tints the
        // paper instead of mixing with what was drawn behind the block.
        painter.setBrush(environment_.color(ColorTokens::paper));
        painter.drawRoundedRect(rect, cornerRadius, cornerRadius);
        painter.setBrush(fill);
        painter.drawRoundedRect(rect, cornerRadius, cornerRadius);
        QColor stripe = categoryColor;
        stripe.setAlphaF(static_cast<float>(drawing_.done.stripeOpacity));
        fillLeadingStripe(painter, rect, stripe);
    } else {
        painter.setBrush(environment_.color(ColorTokens::agendaGrey, 0.85));
        painter.drawRoundedRect(rect, cornerRadius, cornerRadius);
        QColor stripe = block.color ? calendarColor(*block.color) : secondaryInk(environment_);
        // Replaces the colour's own alpha; an event without a calendar colour gets a fainter grey
        // stripe.
        stripe.setAlphaF(block.color ? 0.8f : 0.35f);
        fillLeadingStripe(painter, rect, stripe);
    }
}

void BlockPainter::draw(QPainter& painter, const BlockFace& face, const QRectF& rect,
                        const BlockLineHeights& lines, double devicePixelRatio) const {
    // Painting the background changes the pen and the brush, so the caller's state is put back at
    // the end.
    painter.save();
    paintBackground(painter, face.block, rect);
    paintWords(painter, face, rect, dressOf(face.block, rect), lines, devicePixelRatio);
    painter.restore();
}

// Lays the words out as for drawing, but at the origin and with a pixel ratio of 1, since only the
// frame's size matters to the layout. A block with no area is never drawn and reports no cut.
bool BlockPainter::cutsTitle(const BlockFace& face, const BlockLineHeights& lines) const {
    const QRectF rect(0, 0, face.frame.width, face.frame.height);
    if (rect.width() <= 0 || rect.height() <= 0)
        return false;
    return layOutWords(face, rect, dressOf(face.block, rect), lines, 1).titleCut;
}

// Tries up to four layouts, from the roomiest to the tightest, and stops at the first that keeps
// something of the title: beside the symbol, without it, in a narrowed font, and with the first
// letter alone. Each try builds a new document, so nothing of a failed one carries over.
BlockPainter::Words BlockPainter::layOutWords(const BlockFace& face, const QRectF& rect,
                                              const Dress& dress, const BlockLineHeights& lines,
                                              double devicePixelRatio) const {
    Words words =
        layOutWordsBeside(face, rect, dress, lines, devicePixelRatio, !dress.symbol.empty());
    // A block too narrow for a letter of its title beside the symbol gives the title the
    // symbol's room; it never shows "…" alone.
    if (words.keepsNoWord && words.symbolSide > 0)
        words = layOutWordsBeside(face, rect, dress, lines, devicePixelRatio, false);
    // Narrower still, a smaller font keeps the title's first letter before "…"; and
    // narrower again, the first letter alone, in whatever size it fits.
    if (words.keepsNoWord)
        words = layOutWordsBeside(face, rect, dress, lines, devicePixelRatio, false,
                                  TitleFit::narrowed);
    if (words.keepsNoWord) {
        words = layOutWordsBeside(face, rect, dress, lines, devicePixelRatio, false,
                                  TitleFit::firstLetter);
        // The lone letter carries no "…" and may fit its line whole, so the layout itself would
        // not report the cut.
        words.titleCut = true;
    }
    // Not even the letter stood, so the title's part is removed. What is left is the start time if
    // it was placed, or nothing.
    if (words.keepsNoWord) {
        QTextCursor cursor(words.title.get());
        cursor.setPosition(words.timeLength);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        // Removes the two spaces that parted the time from the title; the check for the start
        // keeps the lookup of the previous character inside the document.
        while (!cursor.atStart() && words.title->characterAt(cursor.position() - 1).isSpace())
            cursor.deletePreviousChar();
    }
    return words;
}

// Does one try at the layout. The order matters: the title is measured alone, the plan is made
// from its line count, the time is put in front where the plan asks for it and it fits, and only
// then is the text cut to the planned lines.
BlockPainter::Words BlockPainter::layOutWordsBeside(const BlockFace& face, const QRectF& rect,
                                                    const Dress& dress,
                                                    const BlockLineHeights& lines,
                                                    double devicePixelRatio, bool withSymbol,
                                                    TitleFit fit) const {
    const GridBlock& block = face.block;
    // Narrowed, the words also come nearer the block's sides.
    BlockInsets insets = dress.insets;
    if (fit != TitleFit::usual) {
        insets.leading = std::min(insets.leading, narrowedInset);
        insets.trailing = std::min(insets.trailing, narrowedInset);
    }
    Words words;
    const QFont timeFont = environment_.type().font(TextStyle::caption2);
    // A side of 0 also tells layOutWords and paintWords that there is no symbol.
    words.symbolSide = withSymbol ? QFontMetricsF(timeFont).height() : 0;
    words.textLeft = rect.left() + insets.leading + (withSymbol ? words.symbolSide + symbolGap : 0);
    // Never under 1, even where the insets and the symbol take more than the block's width. With a
    // leading inset of 6, a symbol of 12 and the gap of 4, the text starts 22 from the block's
    // left.
    words.textWidth = std::max(1.0, rect.right() - insets.trailing - words.textLeft);

    words.title = titleDocument(block, words.textWidth, devicePixelRatio, fit);
    // Measured as it is drawn at most: two lines, a word too wide for a line cut short.
    words.titleCut = !fitsInLines(*words.title, 2);
    words.plan = planBlockText(rect.height(), insets, titleLines(*words.title, lines),
                               block.start.minutes, lines);
    // The time stays whole on its line, in a locale whose times hold plain spaces too.
    words.time =
        QString::fromStdString(unbroken(environment_.texts->dates().timeText(block.start.text())));
    const QString timeWords = words.time + QStringLiteral("  ");
    // The time goes before the title only where it stands whole on the first line, with
    // room for a letter of the title after it; else the title stands alone.
    if (words.plan.layout.words == BlockWords::timeThenTitle &&
        QFontMetricsF(timeFont).horizontalAdvance(timeWords) +
                QFontMetricsF(words.title->defaultFont()).horizontalAdvance(QStringLiteral("M…")) >
            words.textWidth)
        words.plan.layout.words = BlockWords::titleOnly;
    if (words.plan.layout.words == BlockWords::timeThenTitle) {
        // A new cursor stands at the document's start, so the time lands before the title. Its
        // format carries its own font and colour, which the title's font and the palette colour
        // set in paintWords do not override.
        QTextCursor cursor(words.title.get());
        QTextCharFormat format;
        format.setFont(timeFont);
        format.setForeground(timeColor(dress.textColor));
        cursor.insertText(timeWords, format);
        // Includes the two spaces: "09:30" gives 7. The cutting below and layOutWords both take
        // the title to start at this position.
        words.timeLength = static_cast<int>(timeWords.size());
    }
    // What does not fit the lines the block has ends with "…"; the time stays whole.
    if (elideToLines(*words.title, static_cast<int>(words.plan.layout.lines), words.timeLength))
        words.titleCut = true;
    // True only where cutting left "…" and no letter. An empty title leaves nothing at all, so it
    // does not set off the narrower tries.
    words.keepsNoWord =
        words.title->toPlainText().mid(words.timeLength).trimmed() == QStringLiteral("…");
    return words;
}

void BlockPainter::paintWords(QPainter& painter, const BlockFace& face, const QRectF& rect,
                              const Dress& dress, const BlockLineHeights& lines,
                              double devicePixelRatio) const {
    const Words words = layOutWords(face, rect, dress, lines, devicePixelRatio);
    const BlockInsets& insets = dress.insets;
    const double top = rect.top() + words.plan.insets.top;
    // The side is 0 when the layout gave the symbol's room to the title, and then the symbol must
    // not be drawn over the words.
    if (words.symbolSide > 0 && environment_.symbols) {
        const QImage image = environment_.symbols->image(dress.symbol, dress.symbolColor,
                                                         words.symbolSide, devicePixelRatio);
        if (!image.isNull())
            painter.drawImage(QPointF(rect.left() + insets.leading, top + 1), image);
    }
    // The height of all the title's lines, not just the first: two lines of 16 give 32. The time
    // line below is placed from it.
    const double firstLineHeight = static_cast<double>(words.plan.layout.lines) * lines.titleLine;
    painter.save();
    painter.translate(words.textLeft, top);
    // In the translated coordinates, where the text starts at 0, 0. Two units more than the lines
    // keep the feet of the last line's letters, but never past the block's bottom.
    const QRectF clip(0, 0, words.textWidth, std::min(firstLineHeight + 2, rect.bottom() - top));
    painter.setClipRect(clip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = clip;
    // Colours the text that has no colour of its own; a time put before the title keeps the
    // lighter one from its format.
    context.palette.setColor(QPalette::Text, dress.textColor);
    words.title->documentLayout()->draw(&painter, context);
    painter.restore();

    if (words.plan.layout.words == BlockWords::titleThenTime) {
        // The time line keeps to the block, as its kept picture does.
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
        // Starts at the leading inset and not at the text's left, so the line runs below the
        // symbol and has the block's full inner width.
        paintTimeLine(painter, face,
                      QRectF(rect.left() + insets.leading, top + firstLineHeight + lines.gap,
                             rect.width() - insets.leading - insets.trailing, lines.timeLine),
                      words.time, timeColor(dress.textColor), devicePixelRatio);
        painter.restore();
    }
}

// Draws the time, then a dot, the repeat symbol and the status words as far as they fit. It gives
// up in steps: first the status with its dot and symbol, then the time too, so a time is drawn
// whole or not at all.
void BlockPainter::paintTimeLine(QPainter& painter, const BlockFace& face, const QRectF& line,
                                 const QString& time, const QColor& color,
                                 double devicePixelRatio) const {
    const QFont font = environment_.type().font(TextStyle::caption2);
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    painter.setPen(color);
    // A time cut short would read as another time: too narrow for it, the line stays
    // empty, and the block's place in the grid tells when it starts.
    if (metrics.horizontalAdvance(time) > line.width())
        return;
    // Text drawn at a point stands on its baseline, so the ascent is added to the line's top.
    const QPointF baseline(line.left(), line.top() + metrics.ascent());
    const QString timeAndDot = time + QStringLiteral(" · ");
    QImage repeat;
    if (face.status && face.status->repeats && environment_.symbols)
        repeat =
            environment_.symbols->image("repeat", color, metrics.height() * 0.8, devicePixelRatio);
    // Measured in logical units, as the image may hold more pixels than that, plus a space before
    // the words.
    const double repeatWidth =
        repeat.isNull() ? 0
                        : repeat.deviceIndependentSize().width() + metrics.horizontalAdvance(' ');
    const double wordsLeft = line.left() + metrics.horizontalAdvance(timeAndDot) + repeatWidth;
    const double room = std::max(0.0, line.right() - wordsLeft);
    const QString words =
        face.status
            ? metrics.elidedText(QString::fromStdString(face.status->text), Qt::ElideRight, room)
            : QString();
    // The status words follow the time where there is room for more than "…" of them.
    if (words.isEmpty() || words == QStringLiteral("…")) {
        // The time alone, without the dot, which would otherwise lead to nothing. A repeating
        // status with no words ends here too, so its symbol is not drawn.
        painter.drawText(baseline, time);
        return;
    }
    painter.drawText(baseline, timeAndDot);
    // The symbol is 0.8 of the line's height, so a tenth above it leaves a tenth below and centres
    // it.
    if (!repeat.isNull())
        painter.drawImage(QPointF(wordsLeft - repeatWidth, line.top() + metrics.height() * 0.1),
                          repeat);
    painter.drawText(QRectF(wordsLeft, line.top(), room, metrics.height()),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, words);
}

} // namespace norvalle
