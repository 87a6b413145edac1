/*
 * Builds a dialog with a column of picture, name, version, credits and close button, and dresses
 * it apart from building it. The constructor sets what holds for the dialog's life: layout,
 * alignment, link handling and the button's action. Whatever depends on the look, which takes in
 * the picture and the credits text, is set in applyLook, registered once all the widgets exist.
 */
#include "app/shell/AboutPanel.hpp"

#include "app/presentation/gui/LanternsmithNote.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/PlainMenuText.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/shell/AppIconPicture.hpp"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace norvalle {
namespace {

constexpr int iconSide = 64;
constexpr int creditsWidth = 280;

} // namespace

// environment_ is declared before the labels, so name_ can already take its text from the panel's
// own copy.
AboutPanel::AboutPanel(const ViewEnvironment& environment,
                       const std::filesystem::path& resourceFolder, const QString& version,
                       QWidget* parent)
    : QDialog(parent), environment_(environment), resourceFolder_(resourceFolder),
      picture_(new QLabel(this)), name_(PlainLabel::wrapped(environment_.text("app.name"), this)),
      version_(PlainLabel::wrapped(version, this)), credits_(new QLabel(this)) {
    setWindowTitle(withoutMnemonic(environment_.text("menu.about")));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 20);
    column->setSpacing(6);
    picture_->setAlignment(Qt::AlignHCenter);
    column->addWidget(picture_);
    for (QLabel* line : {name_, version_})
        line->setAlignment(Qt::AlignHCenter);
    column->addWidget(name_);
    column->addWidget(version_);
    // Rich text for the one link; every text in it is escaped.
    credits_->setTextFormat(Qt::RichText);
    credits_->setWordWrap(true);
    credits_->setAlignment(Qt::AlignHCenter);
    credits_->setFixedWidth(creditsWidth);
    credits_->setOpenExternalLinks(true);
    // Only links react, to the mouse and to the keyboard; the text itself cannot be selected.
    credits_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    column->addSpacing(6);
    column->addWidget(credits_, 0, Qt::AlignHCenter);
    close_ = new QPushButton(plainMenuText(environment_.text("action.close")), this);
    close_->setDefault(true);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    column->addSpacing(10);
    column->addWidget(close_, 0, Qt::AlignHCenter);
    // Comes last because applyLook uses every child, close_ included, and close_ has no value
    // until it is made above.
    followLook(*this, environment_, [this] { applyLook(); });
}

void AboutPanel::applyLook() {
    // The namespace must be spelled out: inside the class the plain name finds the member without
    // parameters, which hides the free function.
    norvalle::applyLook(*this, environment_);
    picture_->setPixmap(appIconPicture(resourceFolder_, iconSide, devicePixelRatioF()));
    name_->setFont(environment_.type().font(TextStyle::headline, QFont::Bold));
    close_->setFont(environment_.type().font(TextStyle::body));
    const QFont small = environment_.type().font(TextStyle::subheadline);
    version_->setFont(small);
    setTextColor(*version_, secondaryTextColor(environment_));
    credits_->setFont(small);
    setTextColor(*credits_, secondaryTextColor(environment_));
    const QString text = QString::fromStdString(
        environment_.phrases().sentence("about.credits", {lanternsmithWord}));
    // The link's colour is part of the rich text, so a new look needs the text built again and not
    // just a new label colour.
    credits_->setText(lanternsmithNoteText(environment_.phrases(), text, linkColor(environment_)));
    // The fonts set above can change the height of each line, so the dialog is fitted once all of
    // them are in place.
    adjustSize();
}

} // namespace norvalle
