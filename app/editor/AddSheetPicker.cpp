// The picker face of the new-thing sheet: the header, the search field, the row of the
// typed sentence, the kind chips, the tiles grouped by kind and the cancel row.

#include "app/editor/AddSheet.hpp"
#include "app/editor/ElidedLine.hpp"
#include "app/editor/KindFilters.hpp"
#include "app/editor/PickerHeading.hpp"
#include "app/editor/SuggestionTile.hpp"
#include "app/editor/TileGrid.hpp"
#include "app/model/AppModel.hpp"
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

constexpr int columnSpacing = 14;
constexpr int tileSpacing = 8;

QLabel* wrappingLabel(const QString& text, const QFont& font, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}

} // namespace

QWidget* AddSheet::makePicker() {
    auto* picker = new QWidget(this);
    auto* column = new QVBoxLayout(picker);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(columnSpacing);
    const TypeScale type = environment_.type();

    QFont titleFont = type.font(TextStyle::title2, QFont::Black);
    titleFont.setFamily(QStringLiteral("Bricolage Grotesque"));
    column->addWidget(wrappingLabel(environment_.text("add.title"), titleFont, picker));
    QLabel* intro =
        wrappingLabel(environment_.text("add.intro"), type.font(TextStyle::body), picker);
    intro->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(intro);

    search_ = new QLineEdit(picker);
    const QString prompt =
        environment_.text(canAssist_ ? "add.searchPromptAssist" : "add.searchPrompt");
    search_->setPlaceholderText(prompt);
    search_->setAccessibleName(prompt);
    search_->setClearButtonEnabled(true);
    connect(search_, &QLineEdit::textChanged, this, &AddSheet::setQuery);
    connect(search_, &QLineEdit::returnPressed, this, [this] {
        if (state_.canSubmit())
            submit();
    });
    column->addWidget(search_);
    column->addWidget(makeSentenceRow(picker));

    chips_ = new KindFilters(
        environment_, [this](const auto& kindId) { toggleChip(kindId); }, picker);
    chips_->setKinds(catalog_->chipKinds());
    chips_->setSelection(state_.filters());
    column->addWidget(chips_);

    scroll_ = new QScrollArea(picker);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll_->setMinimumHeight(120);
    scroll_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    scroll_->resize(scroll_->width(), 400);
    makeSuggestions();
    scroll_->setWidget(suggestions_);
    column->addWidget(scroll_, 1);

    noMatch_ = new QLabel(picker);
    noMatch_->setWordWrap(true);
    noMatch_->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(noMatch_);

    auto* cancelRow = new QHBoxLayout;
    cancelRow->addStretch(1);
    cancel_ = new QPushButton(environment_.text("add.cancel"), picker);
    connect(cancel_, &QPushButton::clicked, this, [this] { parts_.dismiss(); });
    cancelRow->addWidget(cancel_);
    column->addLayout(cancelRow);
    return picker;
}

QWidget* AddSheet::makeSentenceRow(QWidget* parent) {
    typed_ = new QPushButton(parent);
    typed_->setMinimumHeight(int(environment_.type().scaled(40)));
    const QColor petrol = environment_.color(ColorTokens::petrol);
    typed_->setStyleSheet(
        QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 8px; "
                       "background: %2; text-align: left; color: %3; } QLabel { color: %3; }")
            .arg(petrol.name(), environment_.color(ColorTokens::petrol, 0.08).name(QColor::HexArgb),
                 primaryTextColor(environment_).name()));
    auto* row = new QHBoxLayout(typed_);
    row->setContentsMargins(12, 6, 12, 6);
    row->setSpacing(8);
    readingIndicator_ = new QProgressBar(typed_);
    readingIndicator_->setRange(0, 0);
    readingIndicator_->setTextVisible(false);
    readingIndicator_->setFixedWidth(int(environment_.type().scaled(40)));
    typedSymbol_ = new QLabel(typed_);
    const double side = environment_.type().pointSize(TextStyle::title3);
    typedSymbol_->setPixmap(QPixmap::fromImage(
        environment_.symbols->image("plus.circle.fill", petrol, side, devicePixelRatioF())));
    typedText_ = new ElidedLine(typed_);
    typedText_->setFont(environment_.type().font(TextStyle::body, QFont::Medium));
    for (QWidget* part :
         std::initializer_list<QWidget*>{readingIndicator_, typedSymbol_, typedText_})
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(readingIndicator_);
    row->addWidget(typedSymbol_);
    row->addWidget(typedText_, 1);
    connect(typed_, &QPushButton::clicked, this, &AddSheet::submit);
    refreshSentenceRow();
    return typed_;
}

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

void AddSheet::makeSuggestions() {
    suggestions_ = new QWidget;
    auto* sections = new QVBoxLayout(suggestions_);
    sections->setContentsMargins(0, 2, 0, 2);
    sections->setSpacing(columnSpacing);
    const int available = sheetWidth - 48 - scroll_->verticalScrollBar()->sizeHint().width();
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
            const std::string id = entry->id;
            connect(tile, &QAbstractButton::clicked, this, [this, id] { choose(id); });
            tileOf_.emplace(entry, tile);
        }
        sectionColumn->addWidget(grid);
        sections->addWidget(section);
        section->hide();
        sections_.emplace(group.kindId, KindSection{section, heading, grid});
    }
    sections->addStretch(1);
}

void AddSheet::refreshGroups() {
    std::vector<PickerGroup> groups = catalog_->groups(state_.filters(), state_.query());
    const std::optional<std::string> line =
        pickerNoMatchLine(state_.query(), groups, environment_.phrases());
    noMatch_->setVisible(line.has_value());
    noMatch_->setText(QString::fromStdString(line.value_or("")));
    if (groups == shownGroups_)
        return;
    tiles_.clear();
    headings_.clear();
    std::set<std::string> showing;
    for (const PickerGroup& group : groups) {
        const KindSection& section = sections_.at(group.kindId);
        std::vector<SuggestionTile*> shown;
        shown.reserve(group.entries.size());
        for (const CatalogEntry* entry : group.entries)
            shown.push_back(tileOf_.at(entry));
        tiles_.insert(tiles_.end(), shown.begin(), shown.end());
        section.grid->setShown(std::move(shown));
        headings_.push_back(section.heading);
        showing.insert(group.kindId);
    }
    for (const auto& [kindId, section] : sections_)
        section.section->setVisible(showing.contains(kindId));
    shownGroups_ = std::move(groups);
}

} // namespace norvalle
