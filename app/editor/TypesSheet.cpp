/*
 * Shows the types as editable rows and saves them together at the end. Edits go into the drafts
 * held by state_, and the model hears of them only in done; cancel leaves it untouched. rows_ maps
 * a draft's id to its widgets, so adding and removing must change the state, the map and the
 * widgets together. Handlers find their row by id, which stays valid while other rows come and go.
 * The sheet ends once, through either done or cancel, and ended_ guards both.
 */
#include "app/editor/TypesSheet.hpp"

#include "app/editor/PaletteButton.hpp"
#include "app/editor/SingleLineField.hpp"
#include "app/model/AppModel.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/PlainMenuText.hpp"
#include "app/presentation/gui/ProminentButton.hpp"
#include "app/presentation/gui/QtText.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/Symbols.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace norvalle {
namespace {

constexpr int padding = 24;
constexpr int stackSpacing = 14;
constexpr int listHeight = 360;
constexpr int swatchSide = 22;
// The new row of a sheet opened to add a type takes the focus once the sheet is up.
constexpr int newRowFocusDelayMs = 150;

// The list is as tall as its rows, up to 360 points; beyond that it scrolls.
class TypesList final : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

    // The page's own hint gives the height and the base class the width. The same limit is set as
    // the list's maximum height in makeList.
    QSize sizeHint() const override {
        const QSize content = widget() ? widget()->sizeHint() : QSize();
        return {QScrollArea::sizeHint().width(), std::min(content.height(), listHeight)};
    }
};

// The symbol is as high as the font's line, so it grows with the text size. Without a symbol
// source the pixmap is empty and the button simply has no icon.
QPixmap symbol(const ViewEnvironment& environment, const char* name, const QColor& color,
               const QFont& font, double ratio) {
    if (!environment.symbols)
        return {};
    return QPixmap::fromImage(
        environment.symbols->image(name, color, QFontMetricsF(font).height(), ratio));
}

} // namespace

TypesSheet::TypesSheet(AppModel& model, const ViewEnvironment& environment, TypesSheetMode mode,
                       Ends ends, QWidget* parent)
    : QWidget(parent), model_(model), environment_(environment), ends_(std::move(ends)),
      state_(*environment.styles, environment.phrases().text("types.add"),
             &TypesSheetState::newCategoryId) {
    followFont(*this, environment_, TextStyle::body);
    followLook(*this, environment_, [this] { applyLook(*this, environment_); });
    setFixedWidth(sheetWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(stackSpacing);

    auto* title = new PlainLabel(environment_.text("types.title"), this);
    title->setWordWrap(true);
    followLook(*title, environment_, [this, title] {
        QFont font("Bricolage Grotesque");
        font.setPointSizeF(environment_.type().scaled(20));
        font.setWeight(QFont::Black);
        title->setFont(font);
    });
    column->addWidget(title);
    column->addWidget(makeList(), 1);
    column->addWidget(makeButtons());

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // With this context the key works while the focus is on the sheet or on a widget inside it, a
    // name field included, and not elsewhere in the window.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] { cancel(); });
    // Qt tells the main Return key from the Enter key of the number pad, so each needs its own
    // shortcut.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* enter = new QShortcut(QKeySequence(key), this);
        enter->setContext(Qt::WidgetWithChildrenShortcut);
        connect(enter, &QShortcut::activated, this, [this] { done(); });
    }

    if (mode == TypesSheetMode::create) {
        addType();
        // Again once the sheet is on the screen: a field of a hidden sheet takes no focus.
        const std::string added = state_.drafts().back().id;
        QTimer::singleShot(newRowFocusDelayMs, this, [this, added] { focusRow(added); });
    }
}

TypesSheet::~TypesSheet() = default;

QWidget* TypesSheet::makeList() {
    list_ = new TypesList(this);
    list_->setWidgetResizable(true);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list_->setMaximumHeight(listHeight);
    auto* page = new QWidget(list_);
    auto* stack = new QVBoxLayout(page);
    stack->setContentsMargins(0, 2, 0, 2);
    stack->setSpacing(8);

    auto* intro = PlainLabel::wrapped(environment_.text("types.intro"), page);
    intro->setContentsMargins(0, 0, 0, 6);
    followTextColor(*intro, environment_, secondaryTextColor);
    stack->addWidget(intro);

    // The rows have a layout of their own, so that a row added later goes below the other rows and
    // still above the add button.
    rowsColumn_ = new QVBoxLayout;
    rowsColumn_->setSpacing(8);
    // This has to come before the first addRow, which takes the rows' parent from rowsColumn_; the
    // layout has a parent widget only once it sits in the page's layout.
    stack->addLayout(rowsColumn_);
    for (const TypeDraft& draft : state_.drafts())
        addRow(draft);

    add_ = new QPushButton(plainMenuText(environment_.text("types.add")), page);
    add_->setFlat(true);
    // In a dialog, an auto-default button would answer Return by adding a type when Return should
    // finish the sheet.
    add_->setAutoDefault(false);
    add_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    followLook(*add_, environment_, [this] {
        const QColor petrol = environment_.color(ColorTokens::petrol);
        add_->setIcon(symbol(environment_, "plus", petrol, add_->font(), devicePixelRatioF()));
        QPalette palette = add_->palette();
        palette.setColor(QPalette::ButtonText, petrol);
        add_->setPalette(palette);
    });
    connect(add_, &QPushButton::clicked, this, [this] { addType(); });
    auto* addLine = new QHBoxLayout;
    addLine->setContentsMargins(0, 6, 0, 0);
    addLine->addWidget(add_);
    addLine->addStretch(1);
    stack->addLayout(addLine);
    // Takes up spare height, so that a few rows stay together at the top of the list.
    stack->addStretch(1);
    list_->setWidget(page);
    return list_;
}

QWidget* TypesSheet::makeButtons() {
    auto* row = new QWidget(this);
    auto* buttons = new QBoxLayout(QBoxLayout::LeftToRight, row);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch(1);
    cancel_ = new QPushButton(plainMenuText(environment_.text("add.cancel")), row);
    cancel_->setAutoDefault(false);
    done_ = prominentButton(environment_, environment_.text("types.done"), row);
    done_->setDefault(true);
    buttons->addWidget(cancel_);
    buttons->addWidget(done_);
    // At the accessibility sizes the buttons stand one above the other, as in the other
    // editor sheets, so that their texts keep the sheet's width.
    followLook(*row, environment_, [this, buttons] {
        buttons->setDirection(environment_.type().isAccessibility() ? QBoxLayout::TopToBottom
                                                                    : QBoxLayout::LeftToRight);
    });
    connect(cancel_, &QPushButton::clicked, this, [this] { cancel(); });
    connect(done_, &QPushButton::clicked, this, [this] { done(); });
    return row;
}

// Builds the widgets for one draft and records them under its id. The handlers capture the id by
// value, since the draft is only a reference into the state's list and may not outlive this call.
void TypesSheet::addRow(const TypeDraft& draft) {
    Row row;
    row.row = new QWidget(rowsColumn_->parentWidget());
    auto* line = new QHBoxLayout(row.row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);

    row.swatch = new PaletteButton(environment_, draft.color, swatchSide, row.row);
    const std::string id = draft.id;
    connect(row.swatch, &PaletteButton::selectionChosen, this,
            [this, id](const QString& key) { state_.setColor(id, key.toStdString()); });
    line->addWidget(row.swatch, 0, Qt::AlignVCenter);

    row.name = makeSingleLineField(row.row);
    row.name->setText(qString(draft.label));
    row.name->setPlaceholderText(qString(draft.placeholder));
    row.name->setAccessibleName(environment_.text("types.name"));
    // The sheet watches the field for FocusIn, so that moving to a row with the Tab key scrolls it
    // into view.
    row.name->installEventFilter(this);
    QLineEdit* name = row.name;
    connect(name, &QLineEdit::textEdited, this, [this, id, name](const QString& typed) {
        const QString text = oneLine(typed);
        // The text is put back only if oneLine changed it, as setText sends the cursor to the end.
        // It does not send textEdited, so the handler is not entered again.
        if (text != typed)
            name->setText(text);
        state_.setLabel(id, text.toStdString());
    });
    line->addWidget(row.name, 1);

    // A built-in type keeps the button's room, hidden, so that every name lines up.
    row.remove = new QToolButton(row.row);
    row.remove->setAutoRaise(true);
    row.remove->setToolTip(environment_.text("types.deleteHelp"));
    row.remove->setAccessibleName(environment_.text("types.delete"));
    QToolButton* remove = row.remove;
    followLook(*remove, environment_, [this, remove] {
        const QPixmap trash = symbol(environment_, "trash", secondaryTextColor(environment_),
                                     remove->font(), devicePixelRatioF());
        remove->setIcon(trash);
        // The icon size is in points, not in pixels: a pixmap 44 pixels high at a ratio of 2 gives
        // 22. Using the pixel size would draw the symbol too large on such a screen.
        remove->setIconSize(trash.deviceIndependentSize().toSize());
    });
    QSizePolicy keepsRoom = row.remove->sizePolicy();
    keepsRoom.setRetainSizeWhenHidden(true);
    row.remove->setSizePolicy(keepsRoom);
    row.remove->setVisible(!draft.isOriginal);
    connect(row.remove, &QToolButton::clicked, this, [this, id] { removeType(id); });
    line->addWidget(row.remove, 0, Qt::AlignVCenter);

    rowsColumn_->addWidget(row.row);
    rows_[draft.id] = row;
}

// The state comes first, because it makes the id and the draft. The row is then built from the
// last draft, which is the one just added.
void TypesSheet::addType() {
    const std::string id = state_.add();
    addRow(state_.drafts().back());
    focusRow(id);
}

// Drops the draft and its row; an id without a row changes nothing.
void TypesSheet::removeType(const std::string& id) {
    const auto found = rows_.find(id);
    if (found == rows_.end())
        return;
    state_.remove(id);
    // Hiding closes the gap in the list at once. Deletion waits for the event loop, since this
    // runs inside the click of a button that belongs to the row, and deleting the row here would
    // destroy the button and the handler's captured id while both are in use.
    found->second.row->hide();
    found->second.row->deleteLater();
    rows_.erase(found);
}

void TypesSheet::focusRow(const std::string& id) {
    const auto found = rows_.find(id);
    if (found == rows_.end())
        return;
    found->second.name->setFocus(Qt::OtherFocusReason);
    // A focus change already scrolls through eventFilter, but a field that has the focus, or one
    // in a sheet not yet shown, gets no FocusIn event. The direct call covers those cases.
    scrollTo(id);
}

void TypesSheet::scrollTo(const std::string& id) {
    const auto found = rows_.find(id);
    if (found == rows_.end())
        return;
    // A row just added has its place once the list has laid its rows out again, on a
    // later turn.
    QTimer::singleShot(0, found->second.row, [this, row = found->second.row] {
        // Carries out any pending layout now; otherwise the scroll could aim at the row's old
        // position.
        list_->widget()->layout()->activate();
        list_->ensureWidgetVisible(row, 0, 0);
    });
}

// Scrolls to the row whose name field takes the focus. The event is only observed: the base class
// decides the result, so the field still handles its focus as usual.
bool TypesSheet::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn)
        for (const auto& [id, row] : rows_)
            if (row.name == watched) {
                scrollTo(id);
                break;
            }
    return QWidget::eventFilter(watched, event);
}

// Null for an id that has no row, as after removeType; swatch and deleteButton keep to the same
// rule.
QLineEdit* TypesSheet::nameField(const std::string& id) const {
    const auto found = rows_.find(id);
    return found == rows_.end() ? nullptr : found->second.name;
}

PaletteButton* TypesSheet::swatch(const std::string& id) const {
    const auto found = rows_.find(id);
    return found == rows_.end() ? nullptr : found->second.swatch;
}

QToolButton* TypesSheet::deleteButton(const std::string& id) const {
    const auto found = rows_.find(id);
    return found == rows_.end() ? nullptr : found->second.remove;
}

// Saves the drafts, reports the result and closes the sheet. onSaved is called even when nothing
// changed, and before dismiss, so the receiver hears of the created type while the sheet is still
// open.
void TypesSheet::done() {
    if (ended_)
        return;
    // Set before the callbacks, so that a second key press or click, or a callback that leads back
    // here, cannot save twice.
    ended_ = true;
    TypesSheetState::Save saved = state_.save();
    // Nothing added, changed or removed: no change, and no undo step.
    if (!saved.records.empty() || !saved.removals.empty())
        model_.saveCategories(std::move(saved.records), std::move(saved.removals));
    // The move above took only the records and the removals; createdId is still whole.
    if (ends_.onSaved)
        ends_.onSaved(saved.createdId);
    if (ends_.dismiss)
        ends_.dismiss();
}

// The drafts are simply left behind, and onSaved is not called.
void TypesSheet::cancel() {
    if (ended_)
        return;
    ended_ = true;
    if (ends_.dismiss)
        ends_.dismiss();
}

} // namespace norvalle
