// In the program's windows a day or time field scrolled past with the mouse wheel keeps
// its value: the event editor's start, over the week of the filled program.

#include "tests/app/shell/FilledProgramFixture.hpp"

#include <QDateTimeEdit>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

class ProgramWheelTest : public FilledProgramFixture {
protected:
    void SetUp() override { setUp(); }
};

TEST_F(ProgramWheelTest, TheEventEditorsTimesKeepTheirValueUnderAWheelThatScrollsPast) {
    model->openNewEvent();
    settle();
    QDialog* editor = sheet(RootSheets::Kind::eventEditor);
    ASSERT_TRUE(editor);
    const QList<QDateTimeEdit*> fields = editor->findChildren<QDateTimeEdit*>();
    ASSERT_FALSE(fields.isEmpty());
    for (QDateTimeEdit* field : fields) {
        // The focus is on another field, as while the pointer wheels the sheet.
        if (field->hasFocus())
            (field == fields.front() ? fields.back() : fields.front())->setFocus();
        ASSERT_FALSE(field->hasFocus());
        EXPECT_NE(field->focusPolicy() & Qt::WheelFocus, Qt::WheelFocus);
        const QDateTime before = field->dateTime();
        const QPointF at(field->width() / 2.0, field->height() / 2.0);
        QWheelEvent wheel(at, field->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(field, &wheel);
        EXPECT_FALSE(wheel.isAccepted()) << "left to the sheet";
        EXPECT_EQ(field->dateTime(), before);
    }
    editor->reject();
}

} // namespace
} // namespace norvalle
