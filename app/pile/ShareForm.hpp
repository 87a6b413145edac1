#pragma once

#include "app/model/listing/Listing.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"
#include "core/cloud/ShareRecords.hpp"

#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <set>

// Shares one thing as a link of the cloud service. The intro lists the thing's shares
// (copy a link, stop a share), asks for the user's share name and the recipient, and
// prepares a link; the ready part shows the message that carries the link, offers to
// send it by e-mail (an https link only), to copy it, and to close. Requests go through
// the model and run on after the form closes; their answers reach the form only while
// it lives. A share's Stop is disabled while its stop runs, so a second one cannot fail
// on a share already gone.

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace norvalle {

class AppModel;

class ShareForm final : public QWidget {
public:
    ShareForm(AppModel& model, const ViewEnvironment& environment, Entry entry,
              std::function<void()> close, QWidget* parent);

    // The e-mail that sends `message`, with `subject`; every value percent-encoded, so a
    // "+" or "&" in the title reads as itself.
    static QUrl mailUrl(const QString& subject, const QString& message);

    bool isReady() const { return link_.has_value(); }
    QLineEdit* nameField() const { return name_; }
    QLineEdit* recipientField() const { return recipient_; }
    QPushButton* prepareButton() const { return prepare_; }
    QLabel* failureLine() const { return failure_; }
    QLabel* messageLabel() const { return message_; }
    QPushButton* sendButton() const { return send_; }
    QPushButton* copyButton() const { return copy_; }
    QLabel* copiedLabel() const { return copied_; }
    QPushButton* closeButton() const { return closeButton_; }
    // The rows of the shares listed, in order: their recipient, Copy and Stop.
    struct Row {
        QLabel* recipient;
        QPushButton* copyLink;
        QPushButton* stop;
    };
    const std::vector<Row>& rows() const { return rows_; }
    QMessageBox* stopDialog() const { return stopDialog_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* makeIntro();
    QWidget* makeReady();
    void refreshShares();
    void refreshButtons();
    void showFailure(const std::optional<QString>& failure);
    void prepare();
    void becomeReady(const SharedLink& link);
    void copy(const QString& text);
    void askStop(const SharedLink& link);
    void stop(const SharedLink& link);

    AppModel& model_;
    ViewEnvironment environment_;
    Entry entry_;
    std::function<void()> close_;
    std::optional<SharedLink> link_;
    bool working_ = false;
    // A link or the message was copied; never set back.
    bool copiedOnce_ = false;
    // The shares whose stop runs.
    std::set<std::string> stopping_;

    QVBoxLayout* column_;
    QWidget* intro_ = nullptr;
    QWidget* ready_ = nullptr;
    QWidget* shares_ = nullptr;
    QVBoxLayout* shareRows_ = nullptr;
    std::vector<Row> rows_;
    QLineEdit* name_ = nullptr;
    QLineEdit* recipient_ = nullptr;
    QPushButton* prepare_ = nullptr;
    QLabel* failure_ = nullptr;
    QLabel* message_ = nullptr;
    QPushButton* send_ = nullptr;
    QPushButton* copy_ = nullptr;
    QLabel* copied_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QPointer<QMessageBox> stopDialog_;
};

} // namespace norvalle
