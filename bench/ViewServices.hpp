#pragma once

// The model services of a view benchmark with the widget environment its views are
// given: the shipped category styles and symbols, light, at the large text size.

#include "app/presentation/gui/Symbols.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"
#include "bench/ModelServices.hpp"

#include <filesystem>
#include <memory>

namespace norvalle::bench {

struct ViewServices : ModelServices {
    const CategoryStyles styles{
        loadOriginalCategories(std::filesystem::path(NORVALLE_RESOURCE_DIR) / "categories.json"),
        texts.phrases()};
    const Symbols symbols{NORVALLE_RESOURCE_DIR};

    ViewEnvironment environment() const {
        return {
            &texts, &styles, &symbols,
            std::make_shared<Look>(ColorScheme::light, TypeScale::fromDesktop(TextSize::large))};
    }
};

} // namespace norvalle::bench
