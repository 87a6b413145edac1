#pragma once

#include "app/agenda/BlockFace.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"
#include "core/agenda/BlockDrawing.hpp"
#include "core/agenda/BlockWords.hpp"

#include <QImage>
#include <QRectF>
#include <string>
#include <unordered_map>

class QPainter;

// Draws the timed blocks of the week grid: an appointment on its category's cloud, a
// completion on a tinted card with a stripe, a calendar event on a grey card with its
// calendar's stripe; each with the words its height has room for. A block's picture is
// kept until what it shows, its size, the look or the line heights change.
namespace norvalle {

class BlockPainter {
public:
    BlockPainter(const ViewEnvironment& environment, const BlockDrawing& drawing);

    // Paints the face's block into its frame, from the kept picture when it still holds.
    void paint(QPainter& painter, const BlockFace& face, const BlockLineHeights& lines,
               double devicePixelRatio);
    // Paints the face's block anew, keeping nothing.
    void paintUncached(QPainter& painter, const BlockFace& face, const BlockLineHeights& lines);
    // Where a face's picture is kept: its block's id and its column, since one event
    // that runs over two days shows under one id in both.
    static std::string placeOf(const BlockFace& face);
    // Drops the pictures of the places no longer shown.
    void keepOnly(const std::unordered_map<std::string, bool>& places);
    std::size_t keptCount() const { return kept_.size(); }

private:
    struct Kept {
        std::string key;
        QImage image;
    };
    std::string keyOf(const BlockFace& face, const BlockLineHeights& lines,
                      double devicePixelRatio) const;
    void draw(QPainter& painter, const BlockFace& face, const QRectF& rect,
              const BlockLineHeights& lines, double devicePixelRatio) const;

    ViewEnvironment environment_;
    BlockDrawing drawing_;
    std::unordered_map<std::string, Kept> kept_;
};

} // namespace norvalle
