#pragma once

#include <QWidget>
#include <string>

class QLabel;

// What a list screen shows in place of its list when the search finds nothing.

namespace norvalle {

class AppModel;
class Phrases;
struct ViewEnvironment;

// "search.noResult" filled with the search text trimmed of white space and line
// breaks, as a sentence: a search ending with a full stop gets no second one.
std::string searchNoResultText(const Phrases& phrases, const std::string& search);

// A large title with the magnifying glass and the description, following the
// model's search text.
class SearchNoResult final : public QWidget {
public:
    SearchNoResult(AppModel& model, const ViewEnvironment& environment, QWidget* parent = nullptr);

    QString description() const;

private:
    QLabel* description_;
};

} // namespace norvalle
