#include "app/shell/ToastPlacement.hpp"

#include <algorithm>
#include <optional>

namespace norvalle {
namespace {

struct ToastSizing {
    int wantedWidth;
    const std::function<int(int)>& heightFor;
};

// The toast centred in the stretch [left, right) of the column, at its foot.
QRect centredIn(int left, int right, const ToastRoom& room, const ToastSizing& toast) {
    const int width =
        std::clamp(toast.wantedWidth, 1, std::max(right - left - 2 * room.sideMargin, 1));
    const int height = toast.heightFor(width);
    return {left + (right - left - width) / 2, room.column.height() - room.bottomMargin - height,
            width, height};
}

bool coversAny(const QRect& place, const std::vector<QRect>& parts) {
    return std::any_of(parts.begin(), parts.end(),
                       [&](const QRect& part) { return part.intersects(place); });
}

// The widest stretch of the column's width that no part reaching into the rows from
// `top` down to the foot stands in.
std::pair<int, int> widestFreeStretch(const QSize& column, const std::vector<QRect>& parts,
                                      int top) {
    const QRect band(0, top, column.width(), column.height() - top);
    std::vector<std::pair<int, int>> taken;
    for (const QRect& part : parts)
        if (part.intersects(band))
            taken.emplace_back(part.left(), part.right() + 1);
    std::sort(taken.begin(), taken.end());
    std::pair<int, int> widest{0, 0};
    int from = 0;
    for (const auto& [left, right] : taken) {
        if (left - from > widest.second - widest.first)
            widest = {from, left};
        from = std::max(from, right);
    }
    if (column.width() - from > widest.second - widest.first)
        widest = {from, column.width()};
    return widest;
}

// The toast beside or above `parts`; none when neither leaves it room in the column.
std::optional<QRect> clearOf(const std::vector<QRect>& parts, const ToastRoom& room,
                             const ToastSizing& toast) {
    const QRect centred = centredIn(0, room.column.width(), room, toast);
    if (!coversAny(centred, parts))
        return centred;

    const auto [left, right] = widestFreeStretch(room.column, parts, centred.top());
    if (right - left - 2 * room.sideMargin >= room.leastWidth) {
        const QRect beside = centredIn(left, right, room, toast);
        if (!coversAny(beside, parts))
            return beside;
    }

    // Each step stands the toast above the parts it still covers; it ends once it covers
    // none, or when it would leave the column's top.
    QRect above = centred;
    for (std::size_t step = 0; step <= parts.size(); ++step) {
        int highest = above.bottom() + 1;
        for (const QRect& part : parts)
            if (part.intersects(above))
                highest = std::min(highest, part.top());
        if (highest > above.bottom())
            return above;
        above.moveBottom(highest - room.bottomMargin - 1);
        if (above.top() < 0)
            break;
    }
    return std::nullopt;
}

} // namespace

QRect toastPlacement(const ToastRoom& room, int wantedWidth,
                     const std::function<int(int)>& heightFor) {
    const ToastSizing toast{wantedWidth, heightFor};
    std::vector<QRect> kept = room.neverCovered;
    kept.insert(kept.end(), room.keptClear.begin(), room.keptClear.end());
    std::vector<QRect> every = kept;
    every.insert(every.end(), room.clearWhenRoom.begin(), room.clearWhenRoom.end());
    if (const auto place = clearOf(every, room, toast))
        return *place;
    if (const auto place = clearOf(kept, room, toast))
        return *place;
    if (!room.neverCovered.empty())
        if (const auto place = clearOf(room.neverCovered, room, toast))
            return *place;
    return centredIn(0, room.column.width(), room, toast);
}

} // namespace norvalle
