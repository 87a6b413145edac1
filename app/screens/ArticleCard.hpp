#pragma once

#include "app/content/Article.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"
#include "app/screens/ChosenCard.hpp"

#include <QWidget>
#include <filesystem>
#include <functional>

// One article on the news screen: badge, day and unread mark, title, a summary of at
// most three lines, the reasons and the source, on paper with a bar of the category's
// colour. A click chooses it, a double click opens it; the chosen card has a petrol
// border and reads as selected.

class QLabel;

namespace norvalle {

class AppModel;
class LinesText;

class ArticleCard final : public QWidget, public ChosenCard {
public:
    struct Actions {
        std::function<void()> choose;
        std::function<void()> open;
    };

    ArticleCard(const AppModel& model, const ViewEnvironment& environment,
                const std::filesystem::path& resourceFolder, Article article, bool isHero,
                bool isUnread, Actions actions, QWidget* parent = nullptr);

    const Article& article() const { return article_; }
    bool isHero() const { return isHero_; }
    bool isChosen() const override { return chosen_; }
    QString cardName() const override { return QString::fromStdString(article_.title); }
    void setChosen(bool chosen);
    bool showsUnread() const;
    const LinesText& summary() const { return *summary_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    ViewEnvironment environment_;
    Article article_;
    bool isHero_;
    Actions actions_;
    bool chosen_ = false;
    QLabel* unread_ = nullptr;
    LinesText* summary_ = nullptr;
};

} // namespace norvalle
