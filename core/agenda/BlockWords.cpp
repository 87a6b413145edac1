/*
 * Chooses the words of an event block by first trying the full title with its time below, then
 * falling back to what the height allows. The measured line heights that drive the choice can also
 * be written to and read from JSON.
 */
#include "core/agenda/BlockWords.hpp"

#include "core/agenda/FiniteGeometry.hpp"
#include "core/calendar/EngineConfig.hpp"

#include <algorithm>
#include <cmath>

namespace norvalle {

BlockWordsLayout blockWordsLayout(std::int64_t titleLines, std::int64_t startMinute, double height,
                                  const BlockLineHeights& lines) {
    // A title counts as at least one line even when it is given as 0, and a long one is cut at the
    // configured number.
    const std::int64_t titleCount =
        std::clamp<std::int64_t>(titleLines, 1, EngineConfig::blockTitleLines);
    const double needed =
        static_cast<double>(titleCount) * lines.titleLine + lines.gap + lines.timeLine;
    // With title lines of 16, a gap of 2 and a time line of 12, a two-line title needs 46 points.
    if (height >= needed) {
        return {BlockWords::titleThenTime, titleCount};
    }
    std::int64_t fitting = 1;
    if (lines.titleLine > 0) {
        fitting = std::max<std::int64_t>(1, flooredCount(height / lines.titleLine));
    }
    // The time is dropped only for a start on the full hour: minute 540 gives the title alone,
    // minute 570 keeps the time in front.
    const BlockWords words =
        startMinute % 60 != 0 ? BlockWords::timeThenTitle : BlockWords::titleOnly;
    return {words, fitting};
}

JSONValue toJSON(const BlockLineHeights& heights) {
    JSONValue object = JSONValue::object();
    setMember(object, "titleLine", heights.titleLine);
    setMember(object, "timeLine", heights.timeLine);
    setMember(object, "gap", heights.gap);
    return object;
}

BlockLineHeights fromJSON(const JSONValue& json, std::type_identity<BlockLineHeights>) {
    return {requiredMember<double>(json, "titleLine"), requiredMember<double>(json, "timeLine"),
            requiredMember<double>(json, "gap")};
}

} // namespace norvalle
