// Day, time, number and choice fields in a scrolled page take the wheel only while they
// have the focus: unfocused, the field's value stays and the wheel is left to the page;
// the wheel never gives them the focus; once the filter is gone, Qt's own way is back.

#include "app/presentation/gui/FocusedWheelFields.hpp"

#include "tests/app/presentation/gui/GuiFixture.hpp"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <functional>

namespace norvalle::testing {
namespace {

class FocusedWheelFieldsTest : public GuiFixture {
protected:
    // One wheel notch down over the field: whether the field took it.
    static bool wheel(QWidget& field) {
        const QPointF at(field.width() / 2.0, field.height() / 2.0);
        QWheelEvent event(at, field.mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&field, &event);
        return event.isAccepted();
    }
};

TEST_F(FocusedWheelFieldsTest, AFieldTakesTheWheelOnlyWhileFocused) {
    QScrollArea area;
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    // What has the focus while the pointer wheels over the fields.
    auto* elsewhere = new QLineEdit(page);
    column->addWidget(elsewhere);
    auto* day = new QDateEdit(QDate(2025, 12, 15), page);
    auto* time = new QTimeEdit(QTime(10, 0), page);
    auto* moment = new QDateTimeEdit(QDateTime(QDate(2025, 12, 15), QTime(10, 0)), page);
    auto* number = new QSpinBox(page);
    number->setValue(5);
    auto* choice = new QComboBox(page);
    choice->addItems({"one", "two", "three"});
    choice->setCurrentIndex(1);
    const struct {
        const char* what;
        QWidget* field;
        std::function<QString()> value;
    } fields[] = {
        {"a day", day, [day] { return day->date().toString(Qt::ISODate); }},
        {"a time", time, [time] { return time->time().toString(); }},
        {"a moment", moment, [moment] { return moment->dateTime().toString(Qt::ISODate); }},
        {"a number", number, [number] { return QString::number(number->value()); }},
        {"a choice", choice, [choice] { return choice->currentText(); }},
    };
    for (const auto& field : fields)
        column->addWidget(field.field);
    column->addSpacing(2000);
    area.setWidget(page);
    area.resize(300, 200);

    FocusedWheelFields filter;
    area.show();
    QCoreApplication::processEvents();
    for (const auto& field : fields) {
        elsewhere->setFocus();
        SCOPED_TRACE(field.what);
        EXPECT_NE(field.field->focusPolicy() & Qt::WheelFocus, Qt::WheelFocus)
            << "the wheel gives no focus";
        const QString before = field.value();
        EXPECT_FALSE(wheel(*field.field)) << "left to the scrolled page";
        EXPECT_EQ(field.value(), before);

        field.field->setFocus();
        ASSERT_TRUE(field.field->hasFocus());
        EXPECT_TRUE(wheel(*field.field));
        EXPECT_NE(field.value(), before) << "focused, the wheel steps the value";
    }
}

TEST_F(FocusedWheelFieldsTest, FieldsMadeBeforeTheFilterAreFollowedAndItsEndGivesQtsWayBack) {
    QSpinBox number;
    number.setValue(5);
    number.setFocusPolicy(Qt::WheelFocus);
    auto filter = std::make_unique<FocusedWheelFields>();
    EXPECT_EQ(number.focusPolicy(), Qt::StrongFocus);
    number.show();
    QCoreApplication::processEvents();
    number.clearFocus();
    EXPECT_FALSE(wheel(number));
    EXPECT_EQ(number.value(), 5);
    filter.reset();
    EXPECT_TRUE(wheel(number));
    EXPECT_EQ(number.value(), 4);
}

} // namespace
} // namespace norvalle::testing
