#include "app/presentation/gui/QuestionBox.hpp"

#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/ShellLook.hpp"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <optional>

namespace norvalle {
namespace {

// The message's measure, in lines of the body font: a sentence of a question takes one
// to three lines at it.
constexpr int measureInLines = 26;
// Beside the title, the window manager draws its buttons and pads the bar, in lines of
// the desktop's font.
constexpr int titleBarButtonsInLines = 10;

// The informative text is read as markup whenever it looks like it, whatever the text
// format: escaped and marked as a paragraph, it shows as typed, its line breaks kept.
QString escapedParagraph(const QString& text) {
    if (text.isEmpty())
        return {};
    return QStringLiteral("<p>") +
           text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")) +
           QStringLiteral("</p>");
}

int widestLine(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// The style's picture of a message box's icon; none for no icon.
std::optional<QStyle::StandardPixmap> standardPixmapOf(QMessageBox::Icon icon) {
    switch (icon) {
    case QMessageBox::Information:
        return QStyle::SP_MessageBoxInformation;
    case QMessageBox::Warning:
        return QStyle::SP_MessageBoxWarning;
    case QMessageBox::Critical:
        return QStyle::SP_MessageBoxCritical;
    case QMessageBox::Question:
        return QStyle::SP_MessageBoxQuestion;
    case QMessageBox::NoIcon:
        break;
    }
    return std::nullopt;
}

// The title as the desktop's title bar shows it: Qt adds the program's name after it.
QString shownWindowTitle(const QString& title) {
    const QString name = QGuiApplication::applicationDisplayName();
    if (name.isEmpty() || title.contains(name))
        return title;
    return title + QStringLiteral(" \u2014 ") + name;
}

} // namespace

QuestionBox::QuestionBox(QWidget* parent, const ViewEnvironment& environment, Icon icon,
                         const QString& title, const QString& message)
    : QMessageBox(parent), environment_(environment), message_(message) {
    // Read on its own over whatever view asks it, a question takes the whole text size,
    // never the cap of a view that keeps its grid within the window.
    environment_.largestSize = ViewEnvironment{}.largestSize;
    setAttribute(Qt::WA_DeleteOnClose);
    setIcon(icon);
    setTextFormat(Qt::PlainText);
    setWindowTitle(title);
    setText(title);
    setInformativeText(escapedParagraph(message_));
    whenLookChanges(*this, environment_, [this] {
        applyLook();
        layOutTexts();
    });
    applyLook();
}

void QuestionBox::setMessage(const QString& message) {
    message_ = message;
    // Makes the message's label when it is first needed.
    setInformativeText(escapedParagraph(message_));
    layOutTexts();
}

void QuestionBox::layOutTexts() {
    measureTexts();
    // QMessageBox sizes itself anew, while shown, whenever its text is set.
    setText(text());
    widenForTitleBar();
}

QLabel* QuestionBox::titleLabel() const {
    // QMessageBox names its labels.
    return findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
}

QLabel* QuestionBox::messageLabel() const {
    QLabel* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
    return label && !message_.isEmpty() ? label : nullptr;
}

void QuestionBox::applyLook() {
    norvalle::applyLook(*this, environment_);
    setFont(environment_.type().font(TextStyle::body));
    if (QLabel* title = titleLabel())
        title->setFont(environment_.type().font(TextStyle::headline));
    drawIcon();
    measureTexts();
}

void QuestionBox::drawIcon() {
    auto* label = findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
    const std::optional<QStyle::StandardPixmap> symbol = standardPixmapOf(icon());
    if (!label || !symbol)
        return;
    // The style's side for it grows with the text (LookStyle); a raster icon is drawn up to
    // it, which QIcon never does, since it gives no pixmap larger than its largest.
    const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    const qreal ratio = devicePixelRatio();
    const QSize wanted = QSize(side, side) * ratio;
    const QIcon drawn = style()->standardIcon(*symbol, nullptr, this);
    QPixmap picture = drawn.pixmap(drawn.actualSize(wanted));
    if (picture.isNull())
        return;
    if (picture.size() != wanted)
        picture = picture.scaled(wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    picture.setDevicePixelRatio(ratio);
    label->setPixmap(picture);
}

void QuestionBox::measureTexts() {
    QLabel* label = messageLabel();
    if (!label)
        return;
    const QFont body = environment_.type().font(TextStyle::body);
    const QFontMetrics metrics(body);
    const int measure = measureInLines * metrics.lineSpacing();
    const QLabel* title = titleLabel();
    const int titleWidth =
        title ? QFontMetrics(title->font()).horizontalAdvance(text()) + 2 * title->margin() : 0;
    const int wanted = std::max(std::min(widestLine(metrics, message_), measure), titleWidth);
    label->setMinimumWidth(wanted);
    // QMessageBox never grows past the screen's width less a border (its own limit, at
    // most 1000 pixels on wide screens); the icon, its indent and the margins beside the
    // text take their share of it.
    const QScreen* shownOn = screen();
    const int screenWidth = shownOn ? shownOn->availableGeometry().width() : 1024;
    const int boxLimit = screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000);
    if (QLayout* grid = layout()) {
        grid->invalidate();
        const int besideText = grid->totalMinimumSize().width() - wanted;
        label->setMinimumWidth(std::min(wanted, std::max(boxLimit - besideText, 1)));
    }
}

int QuestionBox::titleBarWidth() const {
    QFont font = QApplication::font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(shownWindowTitle(windowTitle())) +
           titleBarButtonsInLines * metrics.height();
}

void QuestionBox::changeEvent(QEvent* event) {
    QMessageBox::changeEvent(event);
    // QMessageBox takes the style's icon again, at no more than its largest picture.
    if (event->type() == QEvent::StyleChange)
        drawIcon();
}

void QuestionBox::showEvent(QShowEvent* event) {
    measureTexts();
    QMessageBox::showEvent(event);
    widenForTitleBar();
}

void QuestionBox::widenForTitleBar() {
    if (!isVisible() || !layout())
        return;
    const QScreen* shownOn = screen();
    const int screenWidth = shownOn ? shownOn->availableGeometry().width() : width();
    const int wanted = std::min(titleBarWidth(), screenWidth);
    if (wanted <= width())
        return;
    layout()->activate();
    const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(wanted)
                                                     : layout()->totalMinimumSize().height();
    setFixedSize(wanted, height);
}

} // namespace norvalle
