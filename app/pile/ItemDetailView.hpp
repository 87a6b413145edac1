#pragma once

#include "app/model/state/ModelEnums.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QWidget>
#include <filesystem>
#include <optional>
#include <string>

// The sheet of one thing. Without an open question it holds the thing form editing the
// thing, 600 wide; with one, a 460-wide pane: a header naming the thing, the model's
// error message, and the form that answers the question. It keeps no state of its own:
// it looks the thing and the question up at each refresh, so another question shown
// while it is open replaces the form in place, the sheet taking the new form's size, and
// a thing gone empties it.
// Every form ends through `close`, which also answers Escape.

class QLabel;
class QVBoxLayout;

namespace norvalle {

class AppModel;
struct FormRules;
class ThingTitle;
class Entry;

class ItemDetailView final : public QWidget {
    Q_OBJECT

public:
    // The model, environment and rules must outlive the view. The thing form takes the
    // ready-made things' pictures from the resource folder.
    ItemDetailView(AppModel& model, const ViewEnvironment& environment, const FormRules& rules,
                   std::filesystem::path resources, std::string trackerId, QWidget* parent);

    // Clears the model's error message when it holds one, then dismisses the sheet: the
    // dialog the view stands in is rejected.
    void close();

    // The question whose form is shown; none while the thing form (or nothing) is.
    const std::optional<ThingQuestion>& shownQuestion() const { return question_; }
    // The form shown, the thing form or a question's; none for a thing not listed.
    QWidget* form() const { return form_; }
    QLabel* errorLine() const { return error_; }
    QLabel* forWhomLine() const { return forWhom_; }

    // The thing form asks for the height of its whole column; a question's form for its
    // own.
    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refresh();
    void build(const Entry& entry);
    QWidget* makeHeader(const Entry& entry, QWidget* parent);
    QWidget* makeQuestionForm(ThingQuestion question, const Entry& entry, QWidget* parent);
    void clear();
    void refreshError();
    // Gives the open sheet the size of what it shows now, centred as when it opened: when
    // what it shows changes, and when the text size does.
    void fitSheet();

    AppModel& model_;
    ViewEnvironment environment_;
    const FormRules& rules_;
    const std::filesystem::path resources_;
    const std::string trackerId_;
    QVBoxLayout* column_;
    // What is shown: the branch, its outer widget and its form.
    bool built_ = false;
    std::optional<ThingQuestion> question_;
    QWidget* content_ = nullptr;
    QWidget* form_ = nullptr;
    QLabel* error_ = nullptr;
    QLabel* forWhom_ = nullptr;
    ThingTitle* title_ = nullptr;
};

} // namespace norvalle
