#pragma once

// What a month day's item row draws, read from its painting: the texts that begin its
// title, whether its mark (its colour dot, or a done thing's check) and whether its
// category's symbol.

#include "app/screens/DayItemRow.hpp"
#include "tests/support/DrawnShapes.hpp"
#include "tests/support/DrawnTexts.hpp"

#include <algorithm>
#include <vector>

namespace norvalle {

struct DayItemRowDrawn {
    // As drawn, each perhaps ending with "…"; not the time.
    std::vector<QString> titles;
    bool mark = false;
    bool symbol = false;
};

inline DayItemRowDrawn dayItemRowDrawn(DayItemRow& row) {
    DayItemRowDrawn drawn;
    const QString title = row.titleText();
    for (const DrawnText& text : drawnTexts(row)) {
        const QString begun = text.text.chopped(text.text.endsWith(u'\u2026') ? 1 : 0);
        if (!begun.isEmpty() && title.startsWith(begun))
            drawn.titles.push_back(text.text);
    }
    // A dot or a check is smaller than the row's line, unlike its cloud or its tint.
    const double small = row.height() * 0.6;
    for (const DrawnShape& shape : drawnShapes(row)) {
        drawn.symbol = drawn.symbol || shape.kind == DrawnShape::Kind::picture;
        const bool tiny = std::max(shape.rect.width(), shape.rect.height()) <= small;
        drawn.mark = drawn.mark ||
                     (tiny && (shape.fill == row.dotColor() || shape.stroke == row.dotColor()));
    }
    return drawn;
}

} // namespace norvalle
