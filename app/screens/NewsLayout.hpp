#pragma once

#include "app/content/Article.hpp"

#include <string_view>
#include <vector>

// What the news screen shows and how its cards are laid out, apart from the widgets.

namespace norvalle {

class CategoryStyles;

namespace NewsLayout {

// The gap between two columns of the grid and the narrowest column.
inline constexpr double columnGap = 16;
inline constexpr double narrowestColumn = 300;

// The articles the search keeps, in order: it looks at the title, the summary, the
// name of the article's category and its keywords. A query without words keeps all.
std::vector<Article> shownArticles(const std::vector<Article>& articles, std::string_view search,
                                   const CategoryStyles& styles);

// As many columns of at least 300 points with 16 between them as the width holds, and
// at least one (also before the width is known, at 0).
int columns(double gridWidth);

} // namespace NewsLayout
} // namespace norvalle
