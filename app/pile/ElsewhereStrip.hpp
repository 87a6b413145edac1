#pragma once

#include "app/clock/Clock.hpp"
#include "app/model/state/ModelEnums.hpp"
#include "app/presentation/gui/SpringAnimation.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"
#include "core/calendar/Tracker.hpp"

#include <QVariantAnimation>
#include <QWidget>
#include <vector>

class QBoxLayout;

// The strip at the bottom of the side panel while the chosen thing is listed in other
// views than the current one: it names the thing, offers a button per view that lists
// it, and draws the eye with a flash, stepped on the clock's timers: lit at once (with a
// 12-point hop unless motion is reduced), dark after 0.45 s, lit again 0.3 s later, then
// fading out over 1.2 s after another 0.45 s. Another thing restarts the flash. The hop
// lifts with an ease-out and springs back. The strip comes in from the bottom edge and
// leaves the same way, fading, on the panel's spring; with reduced motion it only fades.
// Other views while it stands take it to their height on the same spring, or at once
// with reduced motion.
namespace norvalle {

class AppModel;
class LinesText;

class ElsewhereStrip final : public QWidget {
public:
    ElsewhereStrip(AppModel& model, const ViewEnvironment& environment, Clock& clock,
                   QWidget* parent = nullptr);

    // Shows the thing and its views; a thing other than the one shown restarts the flash.
    void present(const Tracker& tracker, const std::vector<PanelView>& views);
    // The strip goes away: the flash ends at its last step, and the strip hides once it
    // has left.
    void dismiss();

    bool isLit() const { return lit_; }
    // Where the flash puts the strip; lift() is where it is drawn on the way there.
    double hop() const { return hop_; }
    double lift() const { return lift_; }
    // How far the strip has come in: 0 out, 1 in.
    double presence() const { return presence_; }
    bool isLeaving() const { return leaving_; }
    // Whether the strip is on its way to the height its new views take.
    bool isResizing() const { return resize_.state() == QAbstractAnimation::Running; }
    QString sentence() const;
    QStringList buttonTitles() const;
    bool buttonsStacked() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void startFlash();
    void step(int index);
    void after(std::chrono::milliseconds delay, int next);
    void setLit(bool lit, int milliseconds, QEasingCurve curve);
    void setHop(double hop, bool springs);
    void applyLift(double lift);
    void enter(bool comesIn);
    void applyPresence(double presence);
    // Other views while the strip stands: it moves from its height to theirs.
    void resizeFrom(int height);
    void arrangeButtons();
    // The sentence's most lines at the text size.
    void fitSentenceLines();

    AppModel& model_;
    ViewEnvironment environment_;
    Clock& clock_;
    std::string trackerId_;
    std::string category_;
    bool lit_ = true;
    double hop_ = 0;
    double lift_ = 0;
    double glow_ = 1;
    double presence_ = 0;
    bool leaving_ = false;
    Timer timer_;
    // Children of the strip, so that whoever waits for the strip's animations (its
    // entrance, its height, its flash) to end finds them among its children.
    QVariantAnimation fade_{this};
    QVariantAnimation hopEase_{this};
    SpringAnimation hopSpring_{{0.35, 0.4}, this};
    SpringAnimation entry_{panelSpring, this};
    SpringAnimation resize_{panelSpring, this};
    std::vector<PanelView> views_;
    LinesText* sentence_ = nullptr;
    QWidget* badgeHolder_ = nullptr;
    QWidget* buttonBox_ = nullptr;
    QBoxLayout* buttonsLayout_ = nullptr;
    QBoxLayout* outer_ = nullptr;
};

} // namespace norvalle
