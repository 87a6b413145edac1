/*
 * Shows one article at a fixed width, with the text in a scroll area and the buttons beneath it,
 * and records it as read. The constructor builds the sheet from top to bottom, and the order
 * matters: addTracked() fills tracked_, from which makeSuggestionButton() picks its style.
 * Colours, fonts and symbols that depend on the look are set in callbacks that read the
 * environment when they run. The suggestion button and the tracked rows first clear the opened
 * article and then leave the next step to the model's afterSheetCloses().
 */
#include "app/screens/ArticleSheet.hpp"

#include "app/content/ArticleReasons.hpp"
#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/pile/PileLook.hpp"
#include "app/presentation/Phrases.hpp"
#include "app/presentation/gui/EntryTitle.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/PlainMenuText.hpp"
#include "app/presentation/gui/ProminentButton.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/SymbolLabel.hpp"
#include "app/presentation/gui/Symbols.hpp"
#include "app/screens/ArticleParts.hpp"
#include "app/screens/ThingLineView.hpp"
#include "core/planners/NewsRules.hpp"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace norvalle {

ArticleSheet::ArticleSheet(AppModel& model, const ViewEnvironment& environment,
                           const std::filesystem::path& resourceFolder, Article article,
                           QWidget* parent)
    : QWidget(parent), model_(model), environment_(environment), article_(std::move(article)) {
    followFont(*this, environment_, TextStyle::body);
    // With margins of 28 on both sides, the text has at most 524 of the 580.
    setFixedWidth(580);
    setWindowTitle(QString::fromStdString(article_.title));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // A long article scrolls within the window; the buttons stay below it.
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget(scroll);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(28, 28, 28, 0);
    column->setSpacing(16);
    column->addWidget(head(resourceFolder));
    auto* title = PlainLabel::wrapped(QString::fromStdString(article_.title), page);
    // The title has a font family of its own, so the font is built here, and its size is scaled
    // anew at each run.
    followLook(*title, environment_, [this, title] {
        QFont font("Bricolage Grotesque");
        font.setPointSizeF(environment_.type().scaled(20));
        font.setWeight(QFont::Black);
        title->setFont(font);
        QPalette palette = title->palette();
        palette.setColor(QPalette::WindowText, environment_.color(ColorTokens::petrolDeep));
        title->setPalette(palette);
    });
    column->addWidget(title);
    column->addWidget(
        reasonChips(environment_, articleReasons(environment_.phrases(), article_), page));
    // A layout of their own keeps the paragraphs 10 apart, closer than the 16 between the other
    // parts of the column.
    auto* paragraphs = new QVBoxLayout;
    paragraphs->setSpacing(10);
    for (const std::string& paragraph : article_.body)
        paragraphs->addWidget(PlainLabel::wrapped(QString::fromStdString(paragraph), page));
    column->addLayout(paragraphs);
    auto* divider = new QFrame(page);
    divider->setFrameShape(QFrame::HLine);
    column->addWidget(divider);
    addSource(*column);
    addTracked(*column);
    // Takes up the spare height, so the parts of a short article stay together at the top.
    column->addStretch(1);
    scroll->setWidget(page);
    outer->addWidget(scroll, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(28, 16, 28, 28);
    if (article_.suggestion) {
        suggestion_ = makeSuggestionButton();
        connect(suggestion_, &QPushButton::clicked, this, [this] {
            // Both values are taken before close(), so that neither the rest of this handler nor
            // the deferred step needs the sheet, which may be gone by then.
            const std::string suggestion = *article_.suggestion;
            AppModel& model = model_;
            close();
            model.afterSheetCloses([&model, suggestion] {
                // The suggestion is set before the adding state, so it is in place when that state
                // turns on.
                model.session().setPendingSuggestionId(suggestion);
                model.session().setIsAdding(true);
            });
        });
        buttons->addWidget(suggestion_);
    }
    buttons->addStretch(1);
    close_ = new QPushButton(plainMenuText(environment_.text("action.close")), this);
    connect(close_, &QPushButton::clicked, this, [this] { close(); });
    buttons->addWidget(close_);
    outer->addLayout(buttons);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape works while the focus is in the sheet or one of its children. It clicks the close
    // button, so both ways run the same handler.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, close_, &QPushButton::click);
    markRead();
}

QWidget* ArticleSheet::head(const std::filesystem::path& resourceFolder) {
    auto* head = new QWidget(this);
    auto* row = new QHBoxLayout(head);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(articleBadge(model_, environment_, resourceFolder, article_, 30, head));
    auto* day = new PlainLabel(
        QString::fromStdString(environment_.texts->dates().shortText(article_.publishedOn)), head);
    followTextColor(*day, environment_, secondaryTextColor);
    row->addWidget(day);
    row->addStretch(1);
    return head;
}

// Without a publisher nothing is added, even if the article has an address, and link_ then stays
// null.
void ArticleSheet::addSource(QLayout& column) {
    if (!article_.publisher)
        return;
    auto* row = new QWidget(this);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto* source = PlainLabel::wrapped(
        QString::fromStdString(sourceText(environment_, *article_.publisher)), row);
    followFont(*source, environment_, TextStyle::callout);
    followTextColor(*source, environment_, secondaryTextColor);
    line->addWidget(source, 1);
    if (article_.url) {
        // Only the escaped address and the escaped label go into the markup.
        link_ = new QLabel(row);
        link_->setTextFormat(Qt::RichText);
        link_->setOpenExternalLinks(true);
        link_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        const QString address =
            QUrl(QString::fromStdString(*article_.url)).toString(QUrl::FullyEncoded);
        // The colour is written into the markup, so the whole text is set again for a new look.
        // The one arg() call with three values replaces them in a single pass; with chained calls,
        // an address containing "%2F" would have its "%2" taken for a placeholder.
        followLook(*link_, environment_, [this, address] {
            link_->setText(QStringLiteral("<a style=\"color:%1\" href=\"%2\">%3</a>")
                               .arg(linkColor(environment_).name(), address.toHtmlEscaped(),
                                    environment_.text("news.openSource").toHtmlEscaped()));
        });
        followFont(*link_, environment_, TextStyle::callout);
        line->addWidget(link_);
    }
    column.addWidget(row);
}

QPushButton* ArticleSheet::makeSuggestionButton() {
    if (tracked_.empty())
        return prominentButton(environment_, environment_.text("news.add"), this, "plus");
    // Another thing for a suggestion already tracked is no longer the way on: the
    // default button, with the same symbol in the text's colour.
    auto* button = new QPushButton(plainMenuText(environment_.text("news.addAnother")), this);
    followLook(*button, environment_, [this, button] {
        if (!environment_.symbols)
            return;
        // Rounded to the nearest whole side: a symbol side of 16 gives 12.8 and so 13.
        const int side =
            int(std::lround(symbolSideFor(environment_.type().font(TextStyle::body)) * 0.8));
        // The ratio passed is at least 2.0, so a screen with a ratio of 1.0 still gets the finer
        // image.
        button->setIcon(QPixmap::fromImage(environment_.symbols->image(
            "plus", primaryTextColor(environment_), side, std::max(2.0, devicePixelRatioF()))));
        button->setIconSize(QSize(side, side));
    });
    return button;
}

// When no entry tracks the suggestion, nothing is added and tracked_ stays empty, which later
// selects the prominent button.
void ArticleSheet::addTracked(QLayout& column) {
    const std::vector<Entry> entries = model_.entriesTracking(article_.suggestion);
    if (entries.empty())
        return;
    auto* block = new QWidget(this);
    auto* rows = new QVBoxLayout(block);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(10);
    rows->addWidget(trackedLabel(*block));
    for (const Entry& entry : entries) {
        QPushButton* row = trackedRow(entry, *block);
        rows->addWidget(row);
        tracked_.push_back(row);
    }
    column.addWidget(block);
}

QWidget* ArticleSheet::trackedLabel(QWidget& parent) {
    auto* label = new QWidget(&parent);
    auto* line = new QHBoxLayout(label);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    // The invalid colour and the side of 0 are placeholders until the callback below draws the
    // symbol at the size of the text's font.
    auto* check = new SymbolLabel(environment_, "checkmark.circle.fill", QColor(), 0, label);
    auto* text = new PlainLabel(environment_.text("news.alreadyTracked"), label);
    followTextColor(*text, environment_, [](const ViewEnvironment& environment) {
        return environment.color(ColorTokens::petrol);
    });
    followLook(*check, environment_, [this, check, text] {
        check->draw(environment_.color(ColorTokens::petrol), symbolSideFor(text->font()));
    });
    line->addWidget(check, 0, Qt::AlignVCenter);
    line->addWidget(text, 1, Qt::AlignVCenter);
    return label;
}

QPushButton* ArticleSheet::trackedRow(const Entry& entry, QWidget& parent) {
    // The whole row is the button: the thing's line, then the chevron at the far end.
    auto* button = new QPushButton(&parent);
    button->setFlat(true);
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto* line = new ThingLineView(
        environment_, entry,
        entryPillName(model_.forWhomName(entry.tracker()), true, environment_.phrases()), button);
    // The line and the chevron let mouse events through, so a press anywhere in the row reaches
    // the button beneath them.
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* chevron = new SymbolLabel(environment_, "chevron.right", QColor(), 0, button);
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(line, 1);
    row->addWidget(chevron, 0, Qt::AlignVCenter);
    followLook(*button, environment_, [this, button, row, line, chevron] {
        chevron->draw(PileLook::textColor(environment_, PileLook::Tone::tertiary),
                      symbolSideFor(environment_.type().font(TextStyle::body)) * 0.8);
        // A push button takes its size hint from its own text and icon, not from a layout inside
        // it, so the row's height is set by hand. It also has no text, so assistive technology
        // gets the line's description as its name.
        button->setMinimumHeight(row->sizeHint().height());
        button->setAccessibleName(line->description());
    });
    // The id is copied because entry belongs to a list local to addTracked() and is gone when the
    // click comes.
    const std::string id = entry.tracker().id;
    connect(button, &QPushButton::clicked, this, [this, id] {
        AppModel& model = model_;
        close();
        model.afterSheetCloses([&model, id] {
            model.session().setSelectedTrackerId(id);
            if (model.session().thingQuestion())
                model.session().setThingQuestion(std::nullopt);
        });
    });
    return button;
}

// NewsRules works out the new text of the setting from the article's id and the old text; the
// model is asked to store it only if there is one.
void ArticleSheet::markRead() {
    // Reopening a read article writes nothing.
    if (const auto text = NewsRules::markRead(article_.id, model_.newsReadSetting()))
        model_.markNewsRead(*text);
}

// Hides QWidget::close(), so the calls in this class clear the opened article id and do not close
// the widget themselves.
void ArticleSheet::close() {
    model_.session().setOpenedArticleId(std::nullopt);
}

} // namespace norvalle
