/*
 * Draws one toast as a rounded card and works out the size it needs. text_ holds the whole text,
 * while the label may hold a shortened one, so the measuring methods start from text_ and a width
 * and change nothing in the widgets; arrangeFor() then applies the same choices to them.
 * heightForWidth() and arrangeFor() must therefore agree on arrangement, spacing and fitted text.
 * A change of text, success mark or look ends in sizeChanged, on which ToastOverlay places the
 * toast again, and a resulting resize leads back to arrangeFor().
 */
#include "app/shell/ToastView.hpp"

#include "app/model/AppModel.hpp"
#include "app/model/state/UndoManager.hpp"
#include "app/presentation/gui/CoalescedRefresh.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/PlainMenuText.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/SymbolLabel.hpp"
#include "app/presentation/gui/Symbols.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"
#include "app/shell/FadingShadow.hpp"
#include "app/shell/ToastTitleFit.hpp"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

namespace norvalle {

namespace {

constexpr int horizontalPadding = 18;
constexpr int verticalPadding = 11;
constexpr int spacing = 14;

QPushButton* textButton(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(plainMenuText(text), parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

void colorTextButton(QPushButton& button, const QColor& color) {
    button.setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 0; }")
                             .arg(color.name(QColor::HexArgb)));
}

// The close symbol in the toast's text colour, faded.
QColor closeColor(const ViewEnvironment& environment) {
    QColor color = environment.color(ColorTokens::onToast);
    color.setAlphaF(0.7f);
    return color;
}

double closeSide(const TypeScale& type) {
    return symbolSideFor(type.font(TextStyle::caption, QFont::Bold)) * 0.7;
}

// The toast is drawn at most at the third accessibility size.
ViewEnvironment cappedAtThirdAccessibilitySize(ViewEnvironment environment) {
    // The lower of the two limits wins, so an environment already held to a smaller size keeps its
    // own.
    environment.largestSize = std::min(environment.largestSize, TextSize::accessibility3);
    return environment;
}

} // namespace

// Only accessibility sizes move the buttons. A need of 900 in 600 gives buttonsBelow there, while
// at the ordinary sizes the toast stays on one row and its message wraps.
ToastArrangement toastArrangement(bool accessibilitySize, int oneRowWidth, int availableWidth) {
    if (accessibilitySize && oneRowWidth > availableWidth)
        return ToastArrangement::buttonsBelow;
    return ToastArrangement::oneRow;
}

ToastView::ToastView(AppModel& model, const ViewEnvironment& environment, UndoManager* undo,
                     Toast toast, QWidget* parent)
    : QWidget(parent), model_(model), toast_(std::move(toast)),
      environment_(cappedAtThirdAccessibilitySize(environment)), message_(new PlainLabel(this)),
      messageBlock_(new QWidget(this)), buttons_(new QWidget(this)),
      box_(new QBoxLayout(QBoxLayout::LeftToRight, this)) {
    const QFont body = environment_.type().font(TextStyle::body);
    message_->setWordWrap(true);
    message_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    check_ = new SymbolLabel(environment_, "checkmark.circle.fill",
                             environment_.color(ColorTokens::toastAccent), symbolSideFor(body),
                             messageBlock_);
    auto* messageRow = new QHBoxLayout(messageBlock_);
    messageRow->setContentsMargins(0, 0, 0, 0);
    messageRow->setSpacing(spacing);
    messageRow->addWidget(check_, 0, Qt::AlignTop);
    messageRow->addWidget(message_, 1);

    auto* buttonRow = new QHBoxLayout(buttons_);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(spacing);
    // The stretch takes the spare width, so the buttons stay at the right edge when they get a
    // line of their own below the message.
    buttonRow->addStretch(1);
    if (toast_.button != Toast::Button::none) {
        const bool undoing = toast_.button == Toast::Button::undo;
        action_ = textButton(environment.text(undoing ? "toast.undo" : "toast.redo"), buttons_);
        action_->setObjectName(undoing ? "undo" : "redo");
        // The manager is captured as a plain pointer, so it must outlive the clicks this toast can
        // receive. With none given, the button shows but does nothing.
        connect(action_, &QPushButton::clicked, this, [undo, undoing] {
            if (!undo)
                return;
            undoing ? undo->undo() : undo->redo();
        });
        buttonRow->addWidget(action_);
    }
    close_ = closeButton(environment_, closeColor(environment_), closeSide(environment_.type()),
                         buttons_);
    close_->setObjectName("close");
    close_->setMinimumSize(24, 24);
    // Only the model is told. The overlay follows it, lets this view sink away and deletes it once
    // the animation has finished.
    connect(close_, &QToolButton::clicked, this, [this] { model_.clearToast(); });
    buttonRow->addWidget(close_);

    box_->setContentsMargins(horizontalPadding, verticalPadding, horizontalPadding,
                             verticalPadding);
    box_->setSpacing(spacing);
    box_->addWidget(messageBlock_, 1);
    box_->addWidget(buttons_, 0);

    shadow_ = new FadingShadow(this);
    shadow_->setColor(QColor(0, 0, 0, 51));
    shadow_->setBlurRadius(24);
    shadow_->setOffset(0, 4);
    // The widget owns the effect from here on. ToastOverlay also fades the toast through it, by
    // animating its opacity.
    setGraphicsEffect(shadow_);
    // The first text and mark are set directly, because the overlay asks for the size right after
    // construction. The sizeChanged signals sent here reach nobody yet; the overlay connects
    // afterwards and then places the toast itself.
    showText();
    auto* masking = new CoalescedRefresh(*this, [this] { showText(); });
    masking->follow(model, &AppModel::maskedForCaptureChanged);
    showSaved();
    auto* saving = new CoalescedRefresh(*this, [this] { showSaved(); });
    saving->follow(model, &AppModel::unwrittenChangesChanged);
    saving->follow(model, &AppModel::calendarWriteFaultChanged);
    followLook(*this, environment_, [this] { applyLook(); });
}

// Compares with text_, not with the label, whose text may be shortened. An empty text is let
// through, since text_ starts out empty and the first call must still run the steps below.
void ToastView::showText() {
    const QString text = shownText();
    if (text_ == text && !text.isEmpty())
        return;
    text_ = text;
    leastShortWidth_.reset();
    message_->setText(text);
    // Accessible names carry the whole text, even where the label shows a shortened title.
    messageBlock_->setAccessibleName(text);
    setAccessibleName(text);
    // A toast not yet shown is arranged by the resize event it gets before it appears.
    if (isVisible())
        arrangeFor(width());
    updateGeometry();
    emit sizeChanged();
}

void ToastView::showSaved() {
    // The success mark only on a toast that tells of a change made, and only while the
    // book and the calendars hold every change: a toast shown meanwhile speaks of a
    // change that waits, whatever its words.
    const bool saved = toast_.tellsDone && !model_.unwrittenChanges().lacksChanges() &&
                       !model_.calendarWriteFault();
    // The mark is already right when hidden and saved differ. isHidden() gives the mark's own
    // state, whereas isVisible() would also be false while the toast itself is hidden.
    if (check_->isHidden() != saved)
        return;
    check_->setHidden(!saved);
    if (isVisible())
        arrangeFor(width());
    updateGeometry();
    emit sizeChanged();
}

void ToastView::applyLook() {
    const TypeScale type = environment_.type();
    const QFont body = type.font(TextStyle::body);
    message_->setFont(body);
    // The least width was measured in the former font.
    leastShortWidth_.reset();
    QPalette palette = message_->palette();
    palette.setColor(QPalette::WindowText, environment_.color(ColorTokens::onToast));
    message_->setPalette(palette);
    check_->draw(environment_.color(ColorTokens::toastAccent), symbolSideFor(body));
    if (action_) {
        action_->setFont(type.font(TextStyle::body, QFont::DemiBold));
        colorTextButton(*action_, environment_.color(ColorTokens::toastAccent));
    }
    drawCloseSymbol(*close_, environment_, closeColor(environment_), closeSide(type));
    if (isVisible())
        arrangeFor(width());
    updateGeometry();
    emit sizeChanged();
}

// A toast without a masked wording shows its ordinary message even while titles are masked.
QString ToastView::shownText() const {
    if (model_.titlesMasked() && toast_.masked)
        return QString::fromStdString(*toast_.masked);
    return QString::fromStdString(toast_.message);
}

// Read back from the layout, so it tells what arrangeFor() last applied, not what another width
// would give.
ToastArrangement ToastView::arrangement() const {
    return box_->direction() == QBoxLayout::TopToBottom ? ToastArrangement::buttonsBelow
                                                        : ToastArrangement::oneRow;
}

// Measures the whole text on a single line, whatever the label shows now. The mark is asked
// through its layout item, which reports no width while the mark is hidden; the widget's own hint
// would still count it. With a mark of 20, a text of 300 and buttons of 80 the sum is 36 + 20 + 14
// + 300 + 14 + 80 = 464.
int ToastView::oneRowWidth() const {
    const int messageWidth = message_->fontMetrics().horizontalAdvance(text_);
    const int checkWidth = messageBlock_->layout()->itemAt(0)->sizeHint().width();
    return 2 * horizontalPadding + checkWidth + spacing + messageWidth + spacing +
           buttons_->sizeHint().width();
}

QSize ToastView::sizeHint() const {
    const int width = oneRowWidth();
    return {width, heightForWidth(width)};
}

// Undoes the sum of oneRowWidth(): at 464, with a mark of 20 and buttons of 80, it gives 464 - 36
// - 20 - 28 - 80 = 300. With the buttons below, their width and one spacing stay with the message.
// The floor of 1 matters to leastShortWidth(), which tries widths smaller than the padding.
int ToastView::messageWidthAt(int width) const {
    const bool below = toastArrangement(environment_.type().isAccessibility(), oneRowWidth(),
                                        width) == ToastArrangement::buttonsBelow;
    const int inner = width - 2 * horizontalPadding;
    const int checkWidth = messageBlock_->layout()->itemAt(0)->sizeHint().width();
    const int messageWidth = below
                                 ? inner - checkWidth - spacing
                                 : inner - checkWidth - 2 * spacing - buttons_->sizeHint().width();
    return std::max(messageWidth, 1);
}

// Titles are cut only at accessibility sizes; otherwise the message wraps to as many lines as it
// needs.
QString ToastView::fittedText(int messageWidth) const {
    if (!environment_.type().isAccessibility())
        return text_;
    return toastTextFitting(text_, message_->font(), messageWidth, mostLines);
}

// The narrowest width at which the message keeps to mostLines lines, its title shortened if need
// be. The answer is kept because each try wraps the text several times; showText() and applyLook()
// drop it. The 0 at ordinary sizes leaves the overlay's own minimum in force.
int ToastView::leastShortWidth() const {
    if (!environment_.type().isAccessibility())
        return 0;
    if (leastShortWidth_)
        return *leastShortWidth_;
    const QFont font = message_->font();
    const auto keepsShort = [&](int width) {
        const int messageWidth = messageWidthAt(width);
        return wrappedLineCount(fittedText(messageWidth), font, messageWidth) <= mostLines;
    };
    // On one row the message takes one line: the least lies below.
    int tooNarrow = 0;
    int wide = oneRowWidth();
    // Halves the gap while wide keeps the message short and tooNarrow does not. From 0 and 800,
    // with a least width of 301, it tries 400, 200, 300, 350 and so on, and stops at 300 and 301,
    // returning 301. This relies on a message that is short at one width staying short at wider
    // ones.
    while (wide - tooNarrow > 1) {
        const int middle = (tooNarrow + wide) / 2;
        (keepsShort(middle) ? wide : tooNarrow) = middle;
    }
    leastShortWidth_ = wide;
    return wide;
}

int ToastView::heightForWidth(int width) const {
    const bool below = toastArrangement(environment_.type().isAccessibility(), oneRowWidth(),
                                        width) == ToastArrangement::buttonsBelow;
    const int checkWidth = messageBlock_->layout()->itemAt(0)->sizeHint().width();
    const int messageWidth = messageWidthAt(width);
    const QString fitted = fittedText(messageWidth);
    // The label can only answer for the text it holds. Another text is measured with the font
    // metrics, since setting it on the label here would alter the layout in the midst of a
    // measurement.
    const int messageHeight = fitted == message_->text()
                                  ? message_->heightForWidth(messageWidth)
                                  : QFontMetrics(message_->font())
                                        .boundingRect(QRect(0, 0, messageWidth, QWIDGETSIZE_MAX),
                                                      Qt::TextWordWrap, fitted)
                                        .height();
    const int blockHeight = std::max(messageHeight, checkWidth);
    const int buttonsHeight = buttons_->sizeHint().height();
    // The 8 must match the spacing arrangeFor() sets. A message block of 60 and buttons of 30 need
    // 60 + 8 + 30 + 22 = 120 with the buttons below, and 60 + 22 = 82 on one row.
    const int content =
        below ? blockHeight + 8 + buttonsHeight : std::max(blockHeight, buttonsHeight);
    return content + 2 * verticalPadding;
}

void ToastView::arrangeFor(int width) {
    const bool below = toastArrangement(environment_.type().isAccessibility(), oneRowWidth(),
                                        width) == ToastArrangement::buttonsBelow;
    box_->setDirection(below ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    box_->setSpacing(below ? 8 : spacing);
    // Below the message the buttons get no alignment, so they fill the whole width and the stretch
    // before them can push them right.
    box_->setAlignment(buttons_, below ? Qt::Alignment() : Qt::AlignVCenter);
    const QString fitted = fittedText(messageWidthAt(width));
    // Setting the text asks for a new layout, so a resize that leaves the fitted text as it was
    // skips it.
    if (message_->text() != fitted)
        message_->setText(fitted);
    // A shortened title can still be read in full in the tooltip; a whole text needs none.
    message_->setToolTip(fitted == text_ ? QString() : text_);
}

void ToastView::resizeEvent(QResizeEvent* event) {
    arrangeFor(width());
    QWidget::resizeEvent(event);
}

void ToastView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    // The corners outside the path stay unpainted, so the host shows through them.
    card.addRoundedRect(QRectF(rect()), 22, 22);
    painter.fillPath(card, environment_.color(ColorTokens::toast));
}

} // namespace norvalle
