#pragma once

#include "app/content/Article.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QWidget>
#include <filesystem>
#include <string>
#include <vector>

// The small views the news cards and the article sheet share: the article's badge, the
// row of reasons why it is shown, and a summary cut after a number of lines.

namespace norvalle {

class AppModel;

// The illustration of the catalogue entry the article suggests, when it has one; else
// the badge of the article's category.
QWidget* articleBadge(const AppModel& model, const ViewEnvironment& environment,
                      const std::filesystem::path& resourceFolder, const Article& article,
                      double size, QWidget* parent);

// One petrol capsule per reason, wrapping onto more lines as the width asks; none
// shown for no reasons.
QWidget* reasonChips(const ViewEnvironment& environment, const std::vector<std::string>& reasons,
                     QWidget* parent);

// "news.source" with the publisher, no full stop doubled.
std::string sourceText(const ViewEnvironment& environment, const std::string& publisher);

} // namespace norvalle
