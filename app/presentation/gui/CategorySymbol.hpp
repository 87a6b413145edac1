#pragma once

#include "app/presentation/CategoryStyles.hpp"

#include <string>
#include <string_view>

namespace norvalle {

// The platform symbol name of a category: the built-in ones by their identifier, a
// category the styles know (the user's, or another built-in) "tag.fill", and an
// identifier they do not know (its style fell back to "other") "sparkles".
std::string categorySymbol(const CategoryStyles& styles, std::string_view categoryId);

} // namespace norvalle
