#pragma once

#include "app/content/Article.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QWidget>
#include <filesystem>
#include <vector>

// One news article in full: badge and day, title, reasons, paragraphs, the source with
// its link, the things already tracking what it suggests, and the buttons to add its
// suggestion and to close. Made when the article is opened, it records the article as
// read. Closing clears the model's opened article.

class QLabel;
class QPushButton;

namespace norvalle {

class AppModel;
class Entry;

class ArticleSheet final : public QWidget {
public:
    ArticleSheet(AppModel& model, const ViewEnvironment& environment,
                 const std::filesystem::path& resourceFolder, Article article,
                 QWidget* parent = nullptr);

    // None without a suggestion.
    QPushButton* suggestionButton() const { return suggestion_; }
    QPushButton* closeButton() const { return close_; }
    // The link to the source; none without an address.
    QLabel* sourceLink() const { return link_; }
    // The rows of the things that track the suggestion, in order.
    const std::vector<QPushButton*>& trackedRows() const { return tracked_; }

private:
    QWidget* head(const std::filesystem::path& resourceFolder);
    void addSource(QLayout& column);
    void addTracked(QLayout& column);
    // "news.add" in the prominent style, or "news.addAnother" once a thing tracks the
    // suggestion; both with the "plus" symbol.
    QPushButton* makeSuggestionButton();
    QWidget* trackedLabel(QWidget& parent);
    QPushButton* trackedRow(const Entry& entry, QWidget& parent);
    void markRead();
    void close();

    AppModel& model_;
    ViewEnvironment environment_;
    Article article_;
    QPushButton* suggestion_ = nullptr;
    QPushButton* close_ = nullptr;
    QLabel* link_ = nullptr;
    std::vector<QPushButton*> tracked_;
};

} // namespace norvalle
