// The picker face of the new-thing sheet: the header, the search field, the row of the
// typed sentence, the kind chips, the tiles grouped by kind and the cancel row.

#include "app/editor/AddSheet.hpp"
#include "app/editor/ElidedLine.hpp"
#include "app/editor/KindFilters.hpp"
#include "app/editor/PickerHeading.hpp"
#include "app/editor/SuggestionTile.hpp"
#include "app/editor/TileGrid.hpp"
#include "app/model/AppModel.hpp"
#include "app/presentation/gui/Illustration.hpp"
#include "app/presentation/gui/MarginNote.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/Symbols.hpp"
#include "core/text/UnicodeText.hpp"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <set>

namespace norvalle {

namespace {

// The arrangement reads this back through the layouts' spacing(), so its height sums follow a
// change made here.
constexpr int columnSpacing = 14;
constexpr int tileSpacing = 8;
// Must stay equal to AddSheet::margin: roomyHeight() and headerLeavingTilesInSight() subtract 2 *
// margin to get the column's width, while the column itself is inset by this constant.
constexpr int sideMargin = 24;

// Word wrap makes the height depend on the width, which is why headerHeight() measures these
// labels at a given text width.
QLabel* wrappingLabel(const QString& text, const QFont& font, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}

} // namespace

// Builds the roomy arrangement, the one that scrollsWhole_ == false stands for; arrange() only
// moves widgets when that flag changes, so the two must agree from the start. The catalog must
// exist before this runs, and the search field must come before the suggestions, whose tiles
// register with keys_.
QWidget* AddSheet::makePicker() {
    auto* picker = new QWidget(this);
    auto* face = new QVBoxLayout(picker);
    face->setContentsMargins(0, 0, 0, 0);
    face->setSpacing(columnSpacing);

    pickerColumn_ = new QWidget(picker);
    auto* column = new QVBoxLayout(pickerColumn_);
    column->setContentsMargins(sideMargin, 0, sideMargin, 0);
    column->setSpacing(columnSpacing);
    // heightAboveSuggestions() adds up the header, search field, sentence row and chips with four
    // spacings; a widget added above the suggestions must be counted there too.
    column->addWidget(makeHeader(pickerColumn_));
    column->addWidget(makeSearchField(pickerColumn_));
    column->addWidget(makeSentenceRow(pickerColumn_));
    chips_ = new KindFilters(
        environment_, [this](const auto& kindId) { toggleChip(kindId); }, pickerColumn_);
    chips_->setKinds(catalog_->chipKinds());
    chips_->setSelection(state_.filters());
    column->addWidget(chips_);

    scroll_ = new QScrollArea(pickerColumn_);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // An always visible bar keeps the width beside it constant, so the number of tile columns
    // worked out once in makeSuggestions() still holds however few tiles a query leaves.
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll_->setMinimumHeight(suggestionsHeight);
    scroll_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Needs scroll_ already made, since it subtracts the width of its scroll bar.
    makeSuggestions();
    // The scroll area takes ownership of the suggestions here; arrange() has to call takeWidget()
    // before it can place them in the column.
    scroll_->setWidget(suggestions_);
    column->addWidget(scroll_, 1);

    noMatch_ = new QLabel(pickerColumn_);
    noMatch_->setFont(environment_.type().font(TextStyle::body));
    noMatch_->setWordWrap(true);
    // A query without spaces cannot wrap: it is cut rather than widen the column.
    noMatch_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    noMatch_->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(noMatch_);
    face->addWidget(pickerColumn_, 1);

    // The whole column scrolls in a short sheet, from one edge of the sheet to the other.
    wholeScroll_ = new QScrollArea(picker);
    // Lets the column fill the width of the viewport once arrange() puts it inside.
    wholeScroll_->setWidgetResizable(true);
    wholeScroll_->setFrameShape(QFrame::NoFrame);
    wholeScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    wholeScroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Stays empty and hidden until arrange() finds the sheet too short; a hidden widget takes no
    // room in the layout, so its stretch does not compete with the column's.
    wholeScroll_->hide();
    face->addWidget(wholeScroll_, 1);

    // The row belongs to the outer layout and not to the column, so it keeps its place when the
    // column moves into the scroll area.
    auto* cancelRow = new QHBoxLayout;
    cancelRow->setContentsMargins(sideMargin, 0, sideMargin, 0);
    cancelRow->addStretch(1);
    cancel_ = new QPushButton(environment_.text("add.cancel"), picker);
    cancel_->setFont(environment_.type().font(TextStyle::body));
    connect(cancel_, &QPushButton::clicked, this, [this] { parts_.dismiss(); });
    cancelRow->addWidget(cancel_);
    face->addLayout(cancelRow);
    return picker;
}

// headerHeight() relies on this structure: it takes item 1 of the row as the column of texts and
// counts two gaps between three texts. Reordering the row or adding a text means changing that sum
// as well.
QWidget* AddSheet::makeHeader(QWidget* parent) {
    header_ = new QWidget(parent);
    auto* row = new QHBoxLayout(header_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(columnSpacing);
    const TypeScale type = environment_.type();

    octave_ = new Illustration(parts_.resources, "octave-jongle", header_);
    const int octaveWidth = int(type.scaled(104));
    // The fixed size also gives headerHeight() a valid octave_ width and height when the picture
    // is hidden.
    octave_->setFixedSize(octaveWidth, octaveWidth);
    row->addWidget(octave_, 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    QFont titleFont = type.font(TextStyle::title2, QFont::Black);
    titleFont.setFamily(QStringLiteral("Bricolage Grotesque"));
    // 20 points where the title-2 style is 17.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 20.0 / 17.0);
    title_ = wrappingLabel(environment_.text("add.title"), titleFont, header_);
    texts->addWidget(title_);
    intro_ = wrappingLabel(environment_.text("add.intro"), type.font(TextStyle::body), header_);
    intro_->setForegroundRole(QPalette::PlaceholderText);
    texts->addWidget(intro_);
    note_ = new MarginNote(environment_, environment_.phrases().text("add.note"),
                           MarginNote::Arrow::none, header_);
    texts->addWidget(note_);
    // With the stretch, the texts widen into the picture's place when showHeaderParts() hides it.
    row->addLayout(texts, 1);
    return header_;
}

// The prompt is chosen once, so canAssist_ must be settled before the picker is made.
QWidget* AddSheet::makeSearchField(QWidget* parent) {
    search_ = new QLineEdit(parent);
    search_->setFont(environment_.type().font(TextStyle::body));
    const QString prompt =
        environment_.text(canAssist_ ? "add.searchPromptAssist" : "add.searchPrompt");
    search_->setPlaceholderText(prompt);
    search_->setAccessibleName(prompt);
    search_->setClearButtonEnabled(true);
    // textChanged also fires when the text is set by code or emptied with the clear button, so
    // those changes reach setQuery() as typing does.
    connect(search_, &QLineEdit::textChanged, this, &AddSheet::setQuery);
    keys_ = new PickerKeys({*search_, [this] { return shownTiles(); },
                            [this] {
                                // Submitting from the keyboard helper goes through the state's own
                                // check first.
                                if (state_.canSubmit())
                                    submit();
                            }},
                           this);
    return search_;
}

QWidget* AddSheet::makeSentenceRow(QWidget* parent) {
    typed_ = new QPushButton(parent);
    typed_->setMinimumHeight(int(environment_.type().scaled(40)));
    const QColor petrol = environment_.color(ColorTokens::petrol);
    // The third colour fills both %3 places, the button's and its child labels'. The background is
    // written as HexArgb because the plain name() would drop the 0.08 opacity and paint solid
    // petrol.
    typed_->setStyleSheet(
        QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 8px; "
                       "background: %2; text-align: left; color: %3; } QLabel { color: %3; }")
            .arg(petrol.name(), environment_.color(ColorTokens::petrol, 0.08).name(QColor::HexArgb),
                 primaryTextColor(environment_).name()));
    auto* row = new QHBoxLayout(typed_);
    row->setContentsMargins(12, 6, 12, 6);
    row->setSpacing(8);
    readingIndicator_ = new QProgressBar(typed_);
    // An empty range from 0 to 0 makes Qt show a busy indicator instead of a percentage.
    readingIndicator_->setRange(0, 0);
    readingIndicator_->setTextVisible(false);
    readingIndicator_->setFixedWidth(int(environment_.type().scaled(40)));
    typedSymbol_ = new QLabel(typed_);
    const double side = environment_.type().pointSize(TextStyle::title3);
    typedSymbol_->setPixmap(QPixmap::fromImage(
        environment_.symbols->image("plus.circle.fill", petrol, side, devicePixelRatioF())));
    typedText_ = new ElidedLine(typed_);
    typedText_->setFont(environment_.type().font(TextStyle::body, QFont::Medium));
    // Clicks that land on these children must go to the button beneath, as the whole row acts as
    // one button.
    for (QWidget* part :
         std::initializer_list<QWidget*>{readingIndicator_, typedSymbol_, typedText_})
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(readingIndicator_);
    row->addWidget(typedSymbol_);
    row->addWidget(typedText_, 1);
    connect(typed_, &QPushButton::clicked, this, &AddSheet::submit);
    // Gives the row its first label and picks between indicator and symbol, which would otherwise
    // both show.
    refreshSentenceRow();
    return typed_;
}

// A reading in progress wins over the typed text. Otherwise the query is trimmed first, so one of
// spaces only gets the same label as an empty one, and "  tea " is offered as "tea".
void AddSheet::refreshSentenceRow() {
    const bool reading = isReading();
    readingIndicator_->setVisible(reading);
    typedSymbol_->setVisible(!reading);
    const std::string trimmed = text::trimmedWhitespace(state_.query());
    QString label;
    if (reading)
        label = environment_.text("add.assistWorking");
    else if (trimmed.empty())
        label = environment_.text("add.other");
    else
        label = QString::fromStdString(environment_.phrases().sentence("add.addTyped", {trimmed}));
    typedText_->setFullText(label);
    typed_->setAccessibleName(label);
}

// Makes the sections and tiles from the unfiltered catalog, all hidden; refreshGroups() later
// decides which show. Run it once, after scroll_ and keys_ exist.
void AddSheet::makeSuggestions() {
    // Made without a parent: makePicker() hands it to the scroll area, which then owns it.
    suggestions_ = new QWidget;
    auto* sections = new QVBoxLayout(suggestions_);
    sections->setContentsMargins(0, 2, 0, 2);
    sections->setSpacing(columnSpacing);
    const int available =
        width_ - 2 * sideMargin - scroll_->verticalScrollBar()->sizeHint().width();
    // The spacing is added to the width because n tiles have only n - 1 gaps. With 538 available
    // and tiles 160 wide, (538 + 8) / (160 + 8) gives 3 columns, which take 496; a fourth would
    // need 664. The lower bound of 1 covers a tile wider than the room.
    const int columns = std::max(1, (available + tileSpacing) /
                                        (int(environment_.type().scaled(160)) + tileSpacing));
    // Every kind's section and every tile are made once; a query only shows and hides them.
    for (const PickerGroup& group : catalog_->groups({}, {})) {
        auto* section = new QWidget(suggestions_);
        auto* sectionColumn = new QVBoxLayout(section);
        sectionColumn->setContentsMargins(0, 0, 0, 0);
        sectionColumn->setSpacing(6);
        auto* heading = new PickerHeading(environment_, group.kindId, section);
        sectionColumn->addWidget(heading);
        auto* grid = new TileGrid(tileSpacing, section);
        grid->setColumns(columns);
        for (const CatalogEntry* entry : group.entries) {
            auto* tile = new SuggestionTile(environment_, parts_.resources, *entry, grid);
            tile->hide();
            // The click handler holds its own copy of the id, so it does not depend on the loop's
            // pointer.
            const std::string id = entry->id;
            connect(tile, &QAbstractButton::clicked, this, [this, id] { choose(id); });
            keys_->watch(*tile);
            // Tiles are found again by the entry's address, so groups() must keep returning
            // pointers to the same entries for as long as these tiles live.
            tileOf_.emplace(entry, tile);
        }
        sectionColumn->addWidget(grid);
        sections->addWidget(section);
        section->hide();
        sections_.emplace(group.kindId, KindSection{section, heading, grid});
        // Remembered apart from the query, so the header's fit is measured against the same
        // section even while a filter hides it.
        if (!firstSection_) {
            firstSection_ = KindSection{section, heading, grid};
            for (const CatalogEntry* entry : group.entries)
                firstTiles_.push_back(tileOf_.at(entry));
        }
    }
    // Takes up the spare height, so that a few remaining sections stay at the top instead of
    // spreading out.
    sections->addStretch(1);
}

// Reads shownGroups_, so it matches the screen only after refreshGroups() has finished. Each grid
// was given the same column count, so it does not matter which one sets it last; with no groups
// shown, the columns keep their default.
PickerKeys::ShownTiles AddSheet::shownTiles() const {
    PickerKeys::ShownTiles shown;
    for (const PickerGroup& group : shownGroups_) {
        const TileGrid& grid = *sections_.at(group.kindId).grid;
        shown.sections.push_back(grid.shown());
        shown.columns = std::size_t(grid.columns());
    }
    return shown;
}

// Updates the no-match line on every call, but rebuilds the tiles only when the groups differ: a
// longer query that leaves the same entries changes the line alone.
void AddSheet::refreshGroups() {
    std::vector<PickerGroup> groups = catalog_->groups(state_.filters(), state_.query());
    const std::optional<std::string> line =
        pickerNoMatchLine(state_.query(), groups, environment_.phrases());
    // Set before arrange(), because roomyHeight() checks whether the line is hidden and measures
    // its text.
    noMatch_->setVisible(line.has_value());
    noMatch_->setText(QString::fromStdString(line.value_or("")));
    // The no-match line takes height from the suggestions' room.
    arrange();
    if (groups == shownGroups_)
        return;
    tiles_.clear();
    headings_.clear();
    std::set<std::string> showing;
    for (const PickerGroup& group : groups) {
        // at() throws for a kind without a section, so a filtered result may only hold kinds that
        // the unfiltered catalog gave to makeSuggestions().
        const KindSection& section = sections_.at(group.kindId);
        std::vector<SuggestionTile*> shown;
        shown.reserve(group.entries.size());
        for (const CatalogEntry* entry : group.entries)
            shown.push_back(tileOf_.at(entry));
        // The list is copied into tiles_ first, since the next line moves it into the grid.
        tiles_.insert(tiles_.end(), shown.begin(), shown.end());
        section.grid->setShown(std::move(shown));
        headings_.push_back(section.heading);
        showing.insert(group.kindId);
    }
    // A section left out is hidden whole; its grid keeps its earlier tiles until the kind shows
    // again.
    for (const auto& [kindId, section] : sections_)
        section.section->setVisible(showing.contains(kindId));
    // Moved last, as the loop above still reads groups.
    shownGroups_ = std::move(groups);
}

} // namespace norvalle
