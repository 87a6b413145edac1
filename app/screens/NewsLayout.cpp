// The news screen's shown articles and grid columns.
#include "app/screens/NewsLayout.hpp"

#include "app/presentation/CategoryStyles.hpp"
#include "core/agenda/ListSearch.hpp"

#include <algorithm>
#include <cmath>

namespace norvalle::NewsLayout {

std::vector<Article> shownArticles(const std::vector<Article>& articles, std::string_view search,
                                   const CategoryStyles& styles) {
    std::vector<Article> shown;
    for (const Article& article : articles) {
        // The category is searched by the name its style gives, not by the raw value in the
        // article.
        std::vector<std::string> texts{article.title, article.summary,
                                       styles.style(article.category).name};
        texts.insert(texts.end(), article.keywords.begin(), article.keywords.end());
        if (ListSearch::matches(search, texts))
            shown.push_back(article);
    }
    return shown;
}

int columns(double gridWidth) {
    // Each column but the last brings a gap, so one gap is added to the width: 616 gives 632 / 316
    // = 2 columns, 615 only 1.
    const double fitting = std::floor((gridWidth + columnGap) / (narrowestColumn + columnGap));
    // Capped while still a double, because converting one beyond int's range is undefined.
    return std::max(1, static_cast<int>(std::min(fitting, 1000.0)));
}

} // namespace norvalle::NewsLayout
