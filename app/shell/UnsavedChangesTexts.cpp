/*
 * Turns the names of unwritten changes into lines for a question, titles first.
 */
#include "app/shell/UnsavedChangesTexts.hpp"

namespace norvalle {

std::vector<std::string> unsavedChangeLines(const Phrases& phrases, const UnwrittenNames& names,
                                            std::size_t shown) {
    std::vector<std::string> lines;
    for (std::size_t index = 0; index < names.titles.size() && index < shown; ++index)
        lines.push_back(phrases.sentence("notebook.unsaved.title", {names.titles[index]}));
    // With 7 titles, 2 others and 5 shown, 2 + 7 - 5 = 4 are left to count; at 0 no line is added.
    const auto rest = static_cast<std::int64_t>(names.others + names.titles.size() - lines.size());
    if (rest > 0)
        lines.push_back(phrases.countPhrase(
            lines.empty() ? "notebook.unsaved.changes" : "notebook.unsaved.others", rest));
    return lines;
}

} // namespace norvalle
