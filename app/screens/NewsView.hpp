#pragma once

#include "app/content/Article.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QScrollArea>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The news screen: the articles the news rules keep for the reader and the search
// finds, the newest as a large card, the others in a grid whose columns follow its
// width. The arrows walk the cards, Return or a double click opens the article sheet.
// Its vertical bar is always there, so that it never changes the width the columns
// are counted from.

class QGridLayout;
class QLabel;
class QVBoxLayout;

namespace norvalle {

class AppModel;
class ArticleCard;
class NewsStrip;
class SearchNoResult;

class NewsView final : public QScrollArea {
public:
    // `contentCodes` are the lower-case codes of the countries with content.
    NewsView(AppModel& model, const ViewEnvironment& environment,
             std::filesystem::path resourceFolder, std::vector<std::string> contentCodes,
             QWidget* parent = nullptr);

    const std::optional<std::string>& chosen() const { return chosen_; }
    // The cards in display order: the large one first.
    const std::vector<ArticleCard*>& cards() const { return cards_; }
    int columnCount() const { return columns_; }
    bool showsNoResult() const;
    bool showsEmpty() const;
    // The country strip (when shown) and the profile strip.
    const std::vector<NewsStrip*>& strips() const { return strips_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* header(QWidget* parent);
    void refresh();
    void placeGrid();
    void choose(const std::string& id);
    void open(const std::string& id);

    AppModel& model_;
    ViewEnvironment environment_;
    std::filesystem::path resourceFolder_;
    std::vector<std::string> contentCodes_;
    QVBoxLayout* stripColumn_ = nullptr;
    std::vector<NewsStrip*> strips_;
    std::optional<std::string> chosen_;
    int columns_ = 1;
    QVBoxLayout* hero_ = nullptr;
    QWidget* gridPage_ = nullptr;
    QGridLayout* grid_ = nullptr;
    SearchNoResult* noResult_ = nullptr;
    QWidget* empty_ = nullptr;
    std::vector<ArticleCard*> cards_;
};

} // namespace norvalle
