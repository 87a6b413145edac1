#include "app/presentation/gui/WrappingComboBox.hpp"

#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace norvalle {

namespace {

constexpr int pickerWrapFlags = Qt::TextWordWrap | Qt::AlignVCenter | Qt::AlignLeading;
// The least width: a few characters beside the arrow, as the text wraps.
constexpr int leastPickerCharacters = 10;

} // namespace

WrappingComboBox::WrappingComboBox(QWidget* parent) : QComboBox(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Another choice may take another number of lines.
    connect(this, &QComboBox::currentIndexChanged, this, [this] { updateGeometry(); });
}

QRect WrappingComboBox::textField(int width, int height) const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.rect = QRect(0, 0, width, height);
    return style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField,
                                   this);
}

int WrappingComboBox::heightForWidth(int width) const {
    const int oneLine = QComboBox::sizeHint().height();
    const QRect field = textField(width, oneLine);
    const int textHeight = fontMetrics()
                               .boundingRect(QRect(0, 0, std::max(field.width(), 1), 1 << 20),
                                             pickerWrapFlags, currentText())
                               .height();
    // The frame and padding around the text stay as they are on one line.
    return std::max(oneLine, textHeight + oneLine - field.height());
}

QSize WrappingComboBox::sizeHint() const {
    const QSize usual = QComboBox::sizeHint();
    return {usual.width(), heightForWidth(usual.width())};
}

QSize WrappingComboBox::minimumSizeHint() const {
    // The frame and the arrow around the text field, measured on a wide box.
    const int oneLine = QComboBox::sizeHint().height();
    constexpr int wide = 1000;
    const int around = wide - textField(wide, oneLine).width();
    return {std::max(0, around) + fontMetrics().averageCharWidth() * leastPickerCharacters,
            oneLine};
}

void WrappingComboBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QString text = option.currentText;
    // The frame and arrow as the style draws them, the text wrapped in its field.
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(field, pickerWrapFlags, text);
}

} // namespace norvalle
