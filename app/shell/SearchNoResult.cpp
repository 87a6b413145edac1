/*
 * Shows a centred symbol, title and sentence for a search that found nothing. The sentence is made
 * by searchNoResultText from the session's search text, once at the start and again at each change
 * of it.
 */
#include "app/shell/SearchNoResult.hpp"

#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/presentation/Phrases.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"
#include "app/shell/ShellLook.hpp"
#include "app/shell/SymbolLabel.hpp"
#include "core/text/UnicodeText.hpp"

#include <QLabel>
#include <QVBoxLayout>

namespace norvalle {

// Only the sentence gets the trimmed text; the caller's search stays as typed. A search of "milk"
// with a space after it is named as "milk".
std::string searchNoResultText(const Phrases& phrases, const std::string& search) {
    return phrases.sentence("search.noResult", {text::trimmedWhitespaceAndNewlines(search)});
}

SearchNoResult::SearchNoResult(AppModel& model, const ViewEnvironment& environment, QWidget* parent)
    : QWidget(parent), description_(new QLabel(this)) {
    const QColor secondary = secondaryTextColor(environment);
    auto* symbol = new SymbolLabel(environment, "magnifyingglass", secondary,
                                   environment.type.scaled(40), this);
    auto* title = new QLabel(environment.text("search.noResultTitle"), this);
    title->setTextFormat(Qt::PlainText);
    title->setFont(environment.type.font(TextStyle::title2, QFont::Bold));
    title->setAlignment(Qt::AlignCenter);
    // The sentence holds what the user typed. Left to detect the format itself, QLabel could take
    // a typed "<b>" for markup.
    description_->setTextFormat(Qt::PlainText);
    description_->setWordWrap(true);
    description_->setAlignment(Qt::AlignCenter);
    description_->setFont(environment.type.font(TextStyle::body));
    QPalette palette = description_->palette();
    palette.setColor(QPalette::WindowText, secondary);
    description_->setPalette(palette);

    auto* layout = new QVBoxLayout(this);
    // This stretch and the one at the end share the spare height, which keeps the three parts in
    // the middle.
    layout->addStretch();
    layout->addWidget(symbol, 0, Qt::AlignHCenter);
    layout->addWidget(title);
    layout->addWidget(description_);
    layout->addStretch();

    // The lambda keeps this reference for as long as the connection lasts, so the phrases must
    // outlive the view.
    const Phrases& phrases = environment.phrases();
    auto follow = [this, &model, &phrases] {
        description_->setText(
            QString::fromStdString(searchNoResultText(phrases, model.session().search())));
    };
    connect(&model.session(), &AppSession::searchChanged, this, follow);
    follow();
}

QString SearchNoResult::description() const {
    return description_->text();
}

} // namespace norvalle
