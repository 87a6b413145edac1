/*
 * Builds two small widgets and one line of text from an article's data. Each widget is created
 * under the parent passed in, which then owns it. The source line is worded by the environment's
 * phrases, while the reasons arrive as finished text.
 */
#include "app/screens/ArticleParts.hpp"

#include "app/model/AppModel.hpp"
#include "app/presentation/Phrases.hpp"
#include "app/presentation/gui/CategoryBadge.hpp"
#include "app/presentation/gui/FlowLayout.hpp"
#include "app/presentation/gui/Illustration.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/screens/CapsuleLabel.hpp"

#include <QPainter>

namespace norvalle {
QWidget* articleBadge(const AppModel& model, const ViewEnvironment& environment,
                      const std::filesystem::path& resourceFolder, const Article& article,
                      double size, QWidget* parent) {
    if (article.suggestion)
        if (const std::optional<std::string> image = model.catalogImage(*article.suggestion)) {
            // int() cuts the fraction, so a size of 30.9 gives a 30 by 30 picture; the category
            // badge below takes the size uncut.
            auto* picture = new Illustration(resourceFolder, *image, parent);
            picture->setFixedSize(int(size), int(size));
            return picture;
        }
    return new CategoryBadge(environment, article.category, size, parent);
}

QWidget* reasonChips(const ViewEnvironment& environment, const std::vector<std::string>& reasons,
                     QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* flow = new FlowLayout(6, row);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const std::string& reason : reasons)
        flow->addWidget(new CapsuleLabel(environment, QString::fromStdString(reason),
                                         {{8, 3, 8, 3},
                                          TextStyle::caption,
                                          QFont::Medium,
                                          ColorTokens::petrol,
                                          0.10,
                                          ColorTokens::petrol},
                                         row));
    // A hidden widget takes no room or spacing in a box layout, so an article without reasons
    // leaves no gap where the row would be.
    row->setVisible(!reasons.empty());
    return row;
}

std::string sourceText(const ViewEnvironment& environment, const std::string& publisher) {
    return environment.phrases().sentence("news.source", {publisher});
}

} // namespace norvalle
