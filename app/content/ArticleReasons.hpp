#pragma once

#include "app/content/Article.hpp"
#include "app/presentation/Phrases.hpp"

#include <string>
#include <vector>

namespace norvalle {

// Why the article is shown, one localised text per reason of its audience: the age
// first, then each known required attribute in the audience's order, then the season.
// None for an audience with no reason.
std::vector<std::string> articleReasons(const Phrases& phrases, const Article& article);

} // namespace norvalle
