#pragma once

#include "app/model/listing/Listing.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QPainter>
#include <optional>
#include <string>

// A thing in one painted line, for lists drawn by a delegate: the category badge (its
// symbol in petrol over a pale petrol circle), the title with a pill naming whom the
// thing is for, and under it the status (coral while late and not snoozed), after the
// repeat symbol and rhythm of a thing that comes back. Texts are drawn, never markup.
namespace norvalle {

class ThingLinePainter {
public:
    static constexpr double badgeSide = 28;
    static constexpr double spacing = 12;

    // `pillName` is whom the thing is for, none for no pill.
    ThingLinePainter(const ViewEnvironment& environment, const Entry& entry,
                     std::optional<std::string> pillName);

    // The height of the line at the environment's text size.
    static double height(const ViewEnvironment& environment);

    // Paints the line at the left of `rect`, vertically centred, within its width.
    void paint(QPainter& painter, const QRectF& rect) const;

    // What the line says, in reading order: the category, the title, whom it is for and
    // the status line.
    QString description() const;

    // The status line's colour: coralText while late and not snoozed, else secondary.
    bool isStatusLate() const;

private:
    void paintBadge(QPainter& painter, const QRectF& square) const;
    void paintTitle(QPainter& painter, QPointF origin, double width) const;
    void paintStatus(QPainter& painter, QPointF origin, double width) const;
    std::string categoryName() const;

    const ViewEnvironment& environment_;
    const Entry& entry_;
    std::optional<std::string> pillName_;
};

} // namespace norvalle
