#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"
#include "core/cloud/SyncNotice.hpp"

#include <QMargins>
#include <QWidget>
#include <optional>

// The banner that tells the user, outside the settings window, that the cloud sync needs
// attention: signed out, an update needed, a large deletion waiting, or the service out
// of reach for a while. It takes no space while there is nothing to tell.

class QBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;

namespace norvalle {

class AppModel;
class SymbolLabel;

enum class SyncNoticeArrangement { oneRow, column };

// One row while the message keeps its 260 points beside the symbol and the buttons,
// else the "see" button goes under the message.
SyncNoticeArrangement syncNoticeArrangement(int oneRowWidth, int availableWidth);

class SyncNoticeBanner final : public QWidget {
public:
    // `insets` pad the banner's rounded background from the placing view.
    SyncNoticeBanner(AppModel& model, const ViewEnvironment& environment, QMargins insets,
                     QWidget* parent = nullptr);

    const std::optional<SyncNotice::Notice>& shownNotice() const { return shown_; }
    SyncNoticeArrangement arrangement() const { return arrangement_; }
    QString message() const;
    QToolButton* closeButton() const { return close_; }
    QPushButton* seeButton() const { return see_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyLook();
    void follow();
    int oneRowWidth() const;
    void arrange(SyncNoticeArrangement arrangement);

    AppModel& model_;
    ViewEnvironment environment_;
    QMargins insets_;
    std::optional<SyncNotice::Notice> shown_;
    SyncNoticeArrangement arrangement_ = SyncNoticeArrangement::oneRow;
    SymbolLabel* symbol_;
    QLabel* message_;
    QPushButton* see_;
    QToolButton* close_;
    QBoxLayout* row_;
    QBoxLayout* column_;
};

} // namespace norvalle
