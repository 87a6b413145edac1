#pragma once

// The thing form as the new-thing and detail sheets embed it: one scrolling column of
// the questions the thing needs, the preview, the note, and a fixed row of buttons.
// It owns its state (ThingFormState), opens it once when made, and shows it: every
// question's widgets are made once, keyed by their step, and kept, shown or hidden
// as the answers change, so what the user types (caret, focus, input method) survives.
// Return saves, except in the note; Escape cancels.

#include "app/editor/ThingFormState.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QWidget>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QToolButton;
class QVBoxLayout;

namespace norvalle {

class DayPicker;
class MarkedLabel;
class RoundedBox;
class SuggestionNote;
class StepHeading;
class TypesSheetHost;

class ThingForm final : public QWidget {
public:
    // What the opener gives: how the form closes, and the new-thing sheet's way back,
    // the ready-made thing the assistant recognised, and the way back to its answers.
    struct Actions {
        // After a save, a delete, and on cancel.
        std::function<void()> onDone;
        // A new thing's "add.back".
        std::function<void()> onBack;
        struct Offer {
            std::string title;
            std::function<void()> take;
        };
        std::optional<Offer> offer;
        std::function<void()> ownInstead;
    };

    ThingForm(AppModel& model, const ViewEnvironment& environment, const FormRules& rules,
              ThingFormState::Origin origin, std::optional<ProposedAnswers> proposed,
              Actions actions, QWidget* parent = nullptr);
    ~ThingForm() override;

    ThingFormState& state() { return *state_; }
    const ThingFormState& state() const { return *state_; }

    // The widgets the tests drive.
    QLineEdit* titleField() const { return title_; }
    QPlainTextEdit* noteEditor() const { return note_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* cancelButton() const { return cancel_; }
    QToolButton* kindMenu() const { return kind_; }
    QLabel* headingLabel() const { return headingText_; }
    QComboBox* personMenu() const { return person_; }
    // The question of a step (the date step: its due-date question).
    QWidget* step(FormStep step) const { return steps_.at(step); }
    StepHeading* heading(FormStep step) const { return headings_.at(step); }
    QLineEdit* newContactField(int row) const { return newContact_[row]; }
    RoundedBox* previewBox() const { return preview_; }
    // The note of the suggestion behind the thing; none without one.
    SuggestionNote* catalogNote() const { return catalogNote_; }
    MarkedLabel* assistLine() const { return assistLine_; }
    QButtonGroup* ways() const { return ways_; }
    QLabel* outOfRangeLine() const { return outOfRange_; }
    // Shows the types sheet that the kind menu asks for.
    TypesSheetHost* typesSheetHost() const { return typesHost_; }
    // Shows the delete confirmation (Cancel is its default).
    void askDelete();
    // The height at `width` that shows the whole column and the buttons, nothing scrolled.
    int unscrolledHeight(int width) const;
    // The resource folder whose illustrations hold the ready-made things' pictures; until
    // it is given, the catalog note shows the envelope symbol.
    void setPictureFolder(std::filesystem::path resources);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Builders, each for one part of the column.
    QWidget* makeHeading();
    QWidget* makeBanner();
    // The step's question, kept under its step.
    StepHeading* addStep(QVBoxLayout* column, FormStep step, const char* question);
    void makeWhat(QVBoxLayout* column);
    void makeWho(QVBoxLayout* column);
    void makeRecurs(QVBoxLayout* column);
    void makeOften(QVBoxLayout* column);
    void makeAppointment(QVBoxLayout* column);
    void makeWait(QVBoxLayout* column);
    void makeDate(QVBoxLayout* column);
    QWidget* makeNote();
    QWidget* makeButtons();
    // Two radio buttons bound to a yes-no answer.
    QButtonGroup* makeYesNo(StepHeading* heading, const char* yes, const char* no,
                            std::function<void(bool)> write);

    // Shows the state: each part only where it differs from what is shown.
    void refresh();
    void refreshHeading();
    void refreshCatalogNote();
    void refreshPeople();
    void refreshOften();
    void refreshWait();
    void refreshDate();
    void moveFocus(std::optional<FormField> field);
    void save();
    void cancel();

    AppModel& model_;
    ViewEnvironment environment_;
    Actions actions_;
    std::unique_ptr<ThingFormState> state_;
    std::map<FormStep, QWidget*> steps_;
    std::map<FormStep, StepHeading*> headings_;
    bool focusedOnce_ = false;
    TypesSheetHost* typesHost_ = nullptr;

    QLabel* headingText_ = nullptr;
    QToolButton* kind_ = nullptr;
    QWidget* banner_ = nullptr;
    MarkedLabel* assistLine_ = nullptr;
    // What the note of the suggestion was made for: its text and picture name.
    struct SuggestionNoteContent {
        std::string text;
        std::optional<std::string> image;
        bool operator==(const SuggestionNoteContent&) const = default;
    };
    QWidget* catalogNoteHolder_ = nullptr;
    SuggestionNote* catalogNote_ = nullptr;
    std::optional<SuggestionNoteContent> catalogNoteContent_;
    std::filesystem::path pictures_;
    QLineEdit* title_ = nullptr;
    QComboBox* person_ = nullptr;
    QWidget* newContactBox_ = nullptr;
    QLineEdit* newContact_[3] = {};
    QLabel* groupHint_ = nullptr;
    QButtonGroup* recurs_ = nullptr;
    QButtonGroup* appointment_ = nullptr;
    QComboBox* rhythm_ = nullptr;
    QWidget* otherRow_ = nullptr;
    QSpinBox* every_ = nullptr;
    QComboBox* unit_ = nullptr;
    QComboBox* wait_ = nullptr;
    // The date question's four faces, one shown at a time.
    QWidget* dueFace_ = nullptr;
    QLabel* season_ = nullptr;
    QWidget* lastTimeFace_ = nullptr;
    QWidget* validFace_ = nullptr;
    QButtonGroup* ways_ = nullptr;
    std::map<FormWay, QWidget*> wayRows_;
    std::map<FormWay, QWidget*> wayControls_;
    QComboBox* within_ = nullptr;
    DayPicker* before_ = nullptr;
    DayPicker* lastOn_ = nullptr;
    QComboBox* lastAgo_ = nullptr;
    DayPicker* lastTime_ = nullptr;
    DayPicker* validUntil_ = nullptr;
    RoundedBox* preview_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* buttons_ = nullptr;
    QLabel* outOfRange_ = nullptr;
    QPlainTextEdit* note_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* cancel_ = nullptr;
    // What the person menu lists, to rebuild it only when that changes.
    std::vector<std::pair<QString, QString>> personEntries_;
    std::optional<FormWay> shownWay_;
};

} // namespace norvalle
