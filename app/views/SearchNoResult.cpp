/*
 * Shows a centred symbol, title and description in place of an empty search result. The symbol,
 * fonts and colours follow the look, while the description follows the session's search text
 * through a signal. Both the model and the environment's phrases are held by reference for that,
 * so they must outlive the widget.
 */
#include "app/views/SearchNoResult.hpp"

#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/presentation/Phrases.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/SymbolLabel.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"
#include "core/text/UnicodeText.hpp"

#include <QLabel>
#include <QVBoxLayout>

namespace norvalle {

std::string searchNoResultText(const Phrases& phrases, const std::string& search) {
    return phrases.sentence("search.noResult", {text::trimmedWhitespaceAndNewlines(search)});
}

SearchNoResult::SearchNoResult(AppModel& model, const ViewEnvironment& environment, QWidget* parent)
    : QWidget(parent), description_(new PlainLabel(this)) {
    auto* symbol = new SymbolLabel(environment, "magnifyingglass", secondaryTextColor(environment),
                                   environment.type().scaled(40), this);
    // The symbol receives its colour and size as plain values, so a change of look reaches it only
    // by drawing it again with values read afresh.
    whenLookChanges(*symbol, environment, [symbol, environment] {
        symbol->draw(secondaryTextColor(environment), environment.type().scaled(40));
    });
    auto* title = new PlainLabel(environment.text("search.noResultTitle"), this);
    followFont(*title, environment, TextStyle::title2, QFont::Bold);
    title->setAlignment(Qt::AlignCenter);
    description_->setWordWrap(true);
    description_->setAlignment(Qt::AlignCenter);
    followFont(*description_, environment, TextStyle::body);
    followTextColor(*description_, environment, secondaryTextColor);

    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(symbol, 0, Qt::AlignHCenter);
    layout->addWidget(title);
    layout->addWidget(description_);
    layout->addStretch();

    const Phrases& phrases = environment.phrases();
    auto follow = [this, &model, &phrases] {
        description_->setText(
            QString::fromStdString(searchNoResultText(phrases, model.session().search())));
    };
    // With this widget as the context, the connection ends when the widget is destroyed, so the
    // captured pointer is not used afterwards.
    connect(&model.session(), &AppSession::searchChanged, this, follow);
    // The signal reports later changes only; without this first call the description would stay
    // empty until the search text changed.
    follow();
}

QString SearchNoResult::description() const {
    return description_->text();
}

} // namespace norvalle
