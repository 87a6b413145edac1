/*
 * Makes the label and leaves its font and colour to a callback given to followLook, which reads
 * them from the environment anew on each run.
 */
#include "app/screens/ScreenTitle.hpp"

#include "app/presentation/gui/LookFollowing.hpp"

namespace norvalle {

PlainLabel* screenTitle(const ViewEnvironment& environment, const QString& text, QWidget* parent) {
    auto* title = new PlainLabel(text, parent);
    followLook(*title, environment, [environment, title] {
        QFont font("Bricolage Grotesque");
        font.setPointSizeF(environment.type().scaled(30));
        font.setWeight(QFont::Black);
        title->setFont(font);
        // Changes one role and keeps the rest of the palette.
        QPalette palette = title->palette();
        palette.setColor(QPalette::WindowText, environment.color(ColorTokens::petrolDeep));
        title->setPalette(palette);
    });
    return title;
}

} // namespace norvalle
