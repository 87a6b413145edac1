#pragma once

// The new-thing sheet: a picker of the catalog's ready-made things, searched, filtered by
// kind and grouped in tiles, with a row that adds the typed sentence; and the thing form
// once a starting point is chosen. With the assistant offered, the typed sentence is
// first read into proposed answers; the form of the user's own thing then opens with
// them, or, when the reading failed, with the typed title alone, as without the assistant.
// Going back to the picker or closing the sheet stops a reading: nothing of it arrives
// later.

#include "app/editor/AddSheetAssistant.hpp"
#include "app/editor/PickerCatalog.hpp"
#include "app/editor/PickerKeys.hpp"
#include "app/editor/PickerState.hpp"
#include "app/editor/ThingForm.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QWidget>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace norvalle {

class Clock;
class ElidedLine;
class Illustration;
class KindFilters;
class MarginNote;
class PickerHeading;
class SuggestionTile;
class ThingReader;
class TileGrid;

class AddSheet final : public QWidget {
public:
    struct Parts {
        const FormRules& rules;
        std::filesystem::path resources;
        Clock& clock;
        AddSheetAssistant assistant;
        // Closes the sheet: after a save or a delete, and from the cancel button.
        std::function<void()> dismiss;
    };

    // The sheet's width at the usual text size; it grows with the text (widthFor).
    static constexpr int sheetWidth = 600;
    // Around either face.
    static constexpr int margin = 24;
    // The height of the suggestions' own scroll area, when the sheet has room for it.
    static constexpr int suggestionsHeight = 400;

    // Takes the requests other screens left on the model: a ready-made thing to open, the
    // user's own thing, a sentence to submit.
    AddSheet(AppModel& model, const ViewEnvironment& environment, Parts parts,
             QWidget* parent = nullptr);
    ~AddSheet() override;

    const PickerState& state() const { return state_; }
    bool canAssist() const { return canAssist_; }
    bool isReading() const;
    const std::optional<ProposedAnswers>& proposed() const { return proposed_; }

    // Adds the typed sentence: reads it with the assistant, else opens the own form.
    void submit();

    // The sheet's width at a text size on a screen `screenWidth` wide: the usual width
    // grown with the text, within the screen less a margin on either side, and never
    // below the usual width.
    static int widthFor(const TypeScale& type, int screenWidth);

    // What the header shows: in a sheet too short for the suggestions' own scroll area,
    // the picture gives way, then the introduction and the note, until a first row of
    // ready-made things shows without scrolling.
    enum class HeaderParts { whole, withoutPicture, titleOnly };
    HeaderParts headerParts() const { return headerParts_; }

    // Whether the picker scrolls as a whole, its suggestions inline: when the sheet is
    // too short for the suggestions' own scroll area below the rest.
    bool scrollsWhole() const { return scrollsWhole_; }
    // As tall as the picker with the suggestions' own scroll area, within the window
    // the sheet is shown over (else the screen); as short as a scrolling picker allows.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The width is fixed: the height the sheet asks for is its size hint's.
    bool hasHeightForWidth() const override { return false; }

    // The widgets the tests drive.
    QWidget* picker() const { return picker_; }
    QLineEdit* searchField() const { return search_; }
    QPushButton* typedRow() const { return typed_; }
    ElidedLine* typedText() const { return typedText_; }
    QProgressBar* readingIndicator() const { return readingIndicator_; }
    KindFilters* chips() const { return chips_; }
    const std::vector<SuggestionTile*>& tiles() const { return tiles_; }
    const std::vector<PickerHeading*>& headings() const { return headings_; }
    QLabel* noMatchLine() const { return noMatch_; }
    QPushButton* cancelButton() const { return cancel_; }
    ThingForm* form() const { return form_; }
    Illustration* octave() const { return octave_; }
    MarginNote* note() const { return note_; }
    QScrollArea* suggestionsScroll() const { return scroll_; }
    QScrollArea* wholeScroll() const { return wholeScroll_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* makePicker();
    QWidget* makeHeader(QWidget* parent);
    QWidget* makeSearchField(QWidget* parent);
    QWidget* makeSentenceRow(QWidget* parent);
    void takePendingRequests();

    // The height the picker needs with the suggestions' own scroll area.
    int roomyHeight() const;
    // The header's height in the column's `width` with the parts shown.
    int headerHeight(HeaderParts parts, int width) const;
    // The height of the column above its suggestions in `width`, the header with the
    // parts shown and the spacing after the chips included.
    int heightAboveSuggestions(HeaderParts parts, int width) const;
    // The header that leaves the first section's heading and first row of tiles in sight
    // in a sheet that scrolls as a whole, with as much of it as can stay.
    HeaderParts headerLeavingTilesInSight() const;
    void showHeaderParts(HeaderParts parts);
    // The height of the window the sheet is shown over, else of the screen.
    int room() const;
    // Moves the picker column and the suggestions into the arrangement the height allows.
    void arrange();

    void setQuery(const QString& text);
    void toggleChip(const std::optional<std::string>& kindId);
    void choose(const std::string& entryId);
    void back();
    void startReading(const std::string& sentence);
    void readingEnded();

    // Shows the face the state asks for; the form is made anew only when its identity
    // changes.
    void refreshFace();
    void refreshSentenceRow();
    void makeSuggestions();
    // The tiles shown, section by section, for the arrows' walk.
    PickerKeys::ShownTiles shownTiles() const;
    // Shows the sections and tiles the query and the chips leave, in their order.
    void refreshGroups();
    void openForm();
    ThingForm::Actions formActions();
    const CatalogEntry* entry(const std::string& id) const;
    std::vector<PickerKind> pickerKinds() const;

    AppModel& model_;
    ViewEnvironment environment_;
    Parts parts_;
    PickerState state_;
    std::unique_ptr<PickerCatalog> catalog_;
    bool canAssist_ = false;
    std::optional<ProposedAnswers> proposed_;
    ThingReader* reader_ = nullptr;
    std::string shownFormIdentity_;

    QVBoxLayout* faces_ = nullptr;
    QWidget* picker_ = nullptr;
    QWidget* pickerColumn_ = nullptr;
    QWidget* header_ = nullptr;
    Illustration* octave_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* intro_ = nullptr;
    MarginNote* note_ = nullptr;
    HeaderParts headerParts_ = HeaderParts::whole;
    // The sheet's width, fixed when it is made.
    int width_ = sheetWidth;
    QScrollArea* wholeScroll_ = nullptr;
    bool scrollsWhole_ = false;
    QLineEdit* search_ = nullptr;
    PickerKeys* keys_ = nullptr;
    QPushButton* typed_ = nullptr;
    QLabel* typedSymbol_ = nullptr;
    ElidedLine* typedText_ = nullptr;
    QProgressBar* readingIndicator_ = nullptr;
    KindFilters* chips_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* suggestions_ = nullptr;
    // One section per kind that has entries, and one tile per entry, made once.
    struct KindSection {
        QWidget* section;
        PickerHeading* heading;
        TileGrid* grid;
    };
    std::map<std::string, KindSection> sections_;
    // The catalog's first section, which the header leaves in sight: its heading, its
    // grid and its tiles, whichever the query shows.
    std::optional<KindSection> firstSection_;
    std::vector<SuggestionTile*> firstTiles_;
    std::unordered_map<const CatalogEntry*, SuggestionTile*> tileOf_;
    std::vector<PickerGroup> shownGroups_;
    // The tiles and headings shown, in order.
    std::vector<SuggestionTile*> tiles_;
    std::vector<PickerHeading*> headings_;
    QLabel* noMatch_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QWidget* formFace_ = nullptr;
    ThingForm* form_ = nullptr;
};

} // namespace norvalle
