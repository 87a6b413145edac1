#pragma once

#include "app/agenda/BlockFace.hpp"
#include "app/agenda/BlockText.hpp"
#include "app/presentation/gui/KeptPictures.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"
#include "core/agenda/BlockDrawing.hpp"
#include "core/agenda/BlockWords.hpp"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QTextDocument>
#include <memory>
#include <optional>
#include <string>

class QPainter;

// Draws the timed blocks of the week grid: an appointment on its category's cloud, a
// completion on a tinted card with a stripe, a calendar event on a grey card with its
// calendar's stripe; each with the words its height has room for. A block's picture is
// kept by what it shows, so that any block of any week that shows the same is drawn from
// it, until the look changes or newer pictures pass the budget.
namespace norvalle {

class BlockPainter {
public:
    BlockPainter(const ViewEnvironment& environment, const BlockDrawing& drawing);

    // The bytes of pixels of the pictures kept. A block sharing its column with others
    // takes about 50 KB at a device pixel ratio of 2: a busy week of 130 blocks about
    // 6.5 MB, a crowded one of 500 about 25 MB, against 33 MB for a 4K window's backing
    // store. So the last ten busy weeks stepped through, or two crowded ones, are drawn
    // again from their pictures.
    static constexpr std::size_t pictureBudget = std::size_t(64) << 20;

    // Paints the face's block into its frame, from the picture kept of what it shows.
    void paint(QPainter& painter, const BlockFace& face, const BlockLineHeights& lines,
               double devicePixelRatio);
    // Paints the face's block anew, keeping nothing.
    void paintUncached(QPainter& painter, const BlockFace& face, const BlockLineHeights& lines);
    // The block's title as one text layout `width` wide: as typed, never markup, with
    // the once mark after it for a thing that happens once. `narrowed` makes the font
    // smaller, down to `smallestTitleScale`, so that a first letter and "…" fit the width;
    // `firstLetter` keeps the title's first letter alone, in the font that fits it.
    enum class TitleFit { usual, narrowed, firstLetter };
    std::unique_ptr<QTextDocument> titleDocument(const GridBlock& block, double width,
                                                 double devicePixelRatio,
                                                 TitleFit fit = TitleFit::usual) const;
    static constexpr double smallestTitleScale = 0.6;
    // The start time and, after " · ", the status words, in one line: the time alone where
    // the words have no room, and nothing where the time has none.
    void paintTimeLine(QPainter& painter, const BlockFace& face, const QRectF& line,
                       const QString& time, const QColor& color, double devicePixelRatio) const;
    // The narrowest a calendar event's block is drawn beside others: its text insets and
    // room for a wide letter of its title and "…" in the title's font. So narrow, it
    // still shows its calendar's stripe and the start of its title, and takes a click.
    double leastEventWidth() const;
    // How far below the top of the block's frame, `height` high, its first title line ends.
    double titleFoot(const GridBlock& block, double height, const BlockLineHeights& lines) const;
    // The lines the laid-out title takes, as measured against a title line: 1 or 2.
    static std::int64_t titleLines(const QTextDocument& title, const BlockLineHeights& lines);
    // Whether the face's title is cut short with "…" in its frame, as it is drawn.
    bool cutsTitle(const BlockFace& face, const BlockLineHeights& lines) const;

    std::size_t keptCount() const { return pictures_.count(); }
    // How many pictures paint() has drawn.
    std::size_t picturesMade() const { return picturesMade_; }

private:
    // What a block's kind gives its words: their insets, the symbol before the title,
    // the text colour and the symbol's colour.
    struct Dress {
        BlockInsets insets;
        std::string symbol;
        QColor textColor;
        QColor symbolColor;
    };
    // The look the kept pictures were drawn in.
    struct PictureLook {
        ColorScheme scheme;
        TypeScale type;
    };
    // The words laid out in a block: the title (after the time for `timeThenTitle`), cut
    // to the plan's lines, and where they stand.
    struct Words {
        std::unique_ptr<QTextDocument> title;
        BlockTextPlan plan;
        QString time;
        double symbolSide = 0;
        double textLeft = 0;
        double textWidth = 0;
        bool titleCut = false;
        // How many characters of the title's text are the time before it.
        int timeLength = 0;
        // Whether the title was cut down to "…" alone.
        bool keepsNoWord = false;
    };
    // What the face's picture shows, in the look it is drawn in: its words, its kind, a
    // thing's category's colour and symbol, an event's calendar colour, its size, the line heights
    // and the device pixel ratio. The language and clock of its time are the environment's texts,
    // which stay for the painter's life.
    std::string keyOf(const BlockFace& face, const BlockLineHeights& lines,
                      double devicePixelRatio) const;
    // Drops the kept pictures when the scheme, the text size or the base font changed
    // since they were drawn.
    void forgetPicturesOfAnotherLook();
    void draw(QPainter& painter, const BlockFace& face, const QRectF& rect,
              const BlockLineHeights& lines, double devicePixelRatio) const;
    Dress dressOf(const GridBlock& block, const QRectF& rect) const;
    void paintBackground(QPainter& painter, const GridBlock& block, const QRectF& rect) const;
    // A completion's tinted card or an event's grey one, with its stripe.
    void paintCard(QPainter& painter, const GridBlock& block, const QRectF& rect,
                   const QColor& categoryColor) const;
    Words layOutWords(const BlockFace& face, const QRectF& rect, const Dress& dress,
                      const BlockLineHeights& lines, double devicePixelRatio) const;
    // The words beside the kind's symbol, or without it, in the usual font, narrowed or
    // down to the title's first letter.
    Words layOutWordsBeside(const BlockFace& face, const QRectF& rect, const Dress& dress,
                            const BlockLineHeights& lines, double devicePixelRatio, bool withSymbol,
                            TitleFit fit = TitleFit::usual) const;
    void paintWords(QPainter& painter, const BlockFace& face, const QRectF& rect,
                    const Dress& dress, const BlockLineHeights& lines,
                    double devicePixelRatio) const;

    ViewEnvironment environment_;
    BlockDrawing drawing_;
    KeptPictures pictures_{pictureBudget};
    std::optional<PictureLook> pictureLook_;
    std::size_t picturesMade_ = 0;
};

} // namespace norvalle
