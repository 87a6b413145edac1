#pragma once

// The titles the year's rows draw in their label column, read from the canvas's painting:
// each row's first texts of the column, top down, that together begin its thing's title.
// A title passes when it is drawn whole, or cut no shorter than its first five letters and
// "…", inside the column and its row.

#include "app/presentation/gui/ReadableStart.hpp"
#include "app/screens/YearCanvas.hpp"
#include "app/screens/YearTimeline.hpp"
#include "tests/support/DrawnTexts.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace norvalle {

struct YearTitleDrawn {
    QString title;
    // The lines as drawn, joined by a space; the last may end with "…".
    QString shown;
    // Where its lines stand together, in the canvas's coordinates.
    QRectF lines;
};

// The title drawn in each row, in the rows' order.
inline std::vector<YearTitleDrawn> yearTitlesDrawn(YearCanvas& canvas) {
    const std::vector<DrawnText> drawn = drawnTexts(canvas);
    const double column = canvas.timeline().labelColumn();
    std::vector<YearTitleDrawn> titles;
    for (std::size_t at = 0; at < canvas.rows().size(); ++at) {
        YearTitleDrawn row{QString::fromStdString(canvas.rows()[at].entry.tracker().title), {}, {}};
        const QRectF place = canvas.rowRect(at);
        std::vector<const DrawnText*> inLabel;
        for (const DrawnText& text : drawn)
            if (text.rect.left() < column && place.contains(text.rect.center()))
                inLabel.push_back(&text);
        std::ranges::sort(inLabel, {}, [](const DrawnText* text) { return text->rect.top(); });
        for (const DrawnText* text : inLabel) {
            const QString longer = row.shown.isEmpty() ? text->text : row.shown + u' ' + text->text;
            QString begun = longer;
            if (begun.endsWith(u'…'))
                begun.chop(1);
            if (!row.title.startsWith(begun))
                break;
            row.shown = longer;
            row.lines = row.lines.isNull() ? text->rect : row.lines.united(text->rect);
            if (row.shown.endsWith(u'…'))
                break;
        }
        titles.push_back(row);
    }
    return titles;
}

// Each row's title whole or its readable start at least, inside the label column and
// its row.
inline void expectYearTitlesRead(YearCanvas& canvas, const std::string& name) {
    const std::vector<YearTitleDrawn> titles = yearTitlesDrawn(canvas);
    const double column = canvas.timeline().labelColumn();
    for (std::size_t at = 0; at < titles.size(); ++at) {
        const YearTitleDrawn& row = titles[at];
        const std::string title = name + ": " + row.title.toStdString();
        EXPECT_LE(row.lines.right(), column) << title << ": past its column";
        EXPECT_TRUE(canvas.rowRect(at).adjusted(0, -1, 0, 1).contains(row.lines))
            << title << ": past its row";
        if (row.shown == row.title)
            continue;
        EXPECT_TRUE(row.shown.endsWith(u'…') && row.shown.size() >= readableStart(row.title).size())
            << title << " shows \"" << row.shown.toStdString() << "\"";
    }
}

} // namespace norvalle
