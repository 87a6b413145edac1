#include "app/pile/EmptyPile.hpp"

#include "app/model/AppModel.hpp"
#include "app/pile/PileLook.hpp"
#include "app/presentation/gui/Illustration.hpp"
#include "app/presentation/gui/LanternsmithNote.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"

#include <QVBoxLayout>

namespace norvalle {
EmptyPile::EmptyPile(AppModel& model, const ViewEnvironment& environment,
                     std::filesystem::path resourceFolder,
                     std::function<QWidget*(QWidget* parent)> returningUser, QWidget* parent)
    : QWidget(parent), model_(model), environment_(environment),
      resources_(std::move(resourceFolder)), makeReturningUser_(std::move(returningUser)) {
    // Inside the list's viewport the labels would take the view's text role.
    setBackgroundRole(QPalette::Window);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 20, 0, 20);
    layout->setSpacing(10);
    refresh();
    // Built in one look, the texts take the colours and sizes of the next in place.
    whenLookChanges(*this, environment_, [this] { applyLook(); });
}

QString EmptyPile::title() const {
    return title_ ? title_->text() : QString();
}

void EmptyPile::refresh() {
    const bool noThings = model_.listing()->entries.empty();
    const bool returning = model_.isNewUser() && makeReturningUser_;
    if (built_ && noThings == hasNoThings_ && returning == (returning_ != nullptr)) {
        return;
    }
    built_ = true;
    hasNoThings_ = noThings;
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (item->widget()) {
            item->widget()->deleteLater();
        }
        delete item;
    }
    note_ = nullptr;
    returning_ = nullptr;

    auto* picture =
        new Illustration(resources_, noThings ? "octave-lecture" : "octave-bateau", this);
    const int side = noThings ? 160 : 240;
    picture->setFixedSize(side, side * 3 / 4);
    illustration_ = picture;
    layout->addWidget(picture, 0, Qt::AlignHCenter);

    title_ = PlainLabel::wrapped(environment_.text(noThings ? "pile.newTitle" : "pile.emptyTitle"),
                                 this);
    title_->setAlignment(Qt::AlignHCenter);
    layout->addWidget(title_);

    body_ =
        PlainLabel::wrapped(environment_.text(noThings ? "pile.newBody" : "pile.emptyBody"), this);
    body_->setAlignment(Qt::AlignHCenter);
    layout->addWidget(body_);

    if (!noThings) {
        const QString sentence = QString::fromStdString(
            environment_.phrases().sentence("pile.lanternsmith", {lanternsmithWord}));
        note_ = new QLabel(this);
        note_->setTextFormat(Qt::RichText);
        note_->setText(lanternsmithNoteText(environment_.phrases(), sentence));
        note_->setOpenExternalLinks(true);
        note_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        note_->setWordWrap(true);
        note_->setAlignment(Qt::AlignHCenter);
        note_->setContentsMargins(0, 8, 0, 0);
        layout->addWidget(note_);
    }
    if (returning) {
        returning_ = makeReturningUser_(this);
        returning_->setContentsMargins(0, 16, 0, 0);
        layout->addWidget(returning_);
    }
    applyLook();
    updateGeometry();
}

void EmptyPile::applyLook() {
    QFont titleFont("Bricolage Grotesque");
    titleFont.setPointSizeF(environment_.type().pointSize(TextStyle::title2) * 20.0 / 22.0);
    titleFont.setWeight(QFont::Black);
    title_->setFont(titleFont);
    const auto paint = [](QLabel& label, const QColor& color) {
        QPalette palette = label.palette();
        palette.setColor(QPalette::WindowText, color);
        label.setPalette(palette);
    };
    paint(*title_, environment_.color(ColorTokens::petrolDeep));
    const QColor secondary = PileLook::textColor(environment_, PileLook::Tone::secondary);
    body_->setFont(environment_.type().font(TextStyle::body));
    paint(*body_, secondary);
    if (note_) {
        note_->setFont(environment_.type().font(TextStyle::callout));
        paint(*note_, secondary);
    }
    updateGeometry();
}

int EmptyPile::heightForWidth(int width) const {
    return layout()->totalHeightForWidth(width);
}

} // namespace norvalle
