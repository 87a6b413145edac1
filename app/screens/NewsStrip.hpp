#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"
#include "app/screens/NewsStripContent.hpp"

#include <QWidget>
#include <vector>

// One strip above the news: a petrol symbol, its sentence and its buttons, on paper
// with a thin border. Its buttons set the reader's country or open the profile tab of
// the settings, through the model.

class QPushButton;

namespace norvalle {

class AppModel;

class NewsStrip final : public QWidget {
public:
    NewsStrip(AppModel& model, const ViewEnvironment& environment, NewsStripContent content,
              QWidget* parent = nullptr);

    const NewsStripContent& content() const { return content_; }
    const std::vector<QPushButton*>& buttons() const { return buttons_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AppModel& model_;
    ViewEnvironment environment_;
    NewsStripContent content_;
    std::vector<QPushButton*> buttons_;
};

} // namespace norvalle
