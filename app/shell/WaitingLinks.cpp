// Links that wait for the book.
#include "app/shell/WaitingLinks.hpp"

#include "app/model/AppModel.hpp"
#include "app/shell/OpenedLinks.hpp"

#include <utility>

namespace norvalle {

WaitingLinks::WaitingLinks(AppModel& model) : model_(model) {
    // Queued, so that the screens made for the book that opened exist when they run.
    bookOpened_ = QObject::connect(
        &model, &AppModel::isBookUnavailableChanged, &model, [this] { openWaiting(); },
        Qt::QueuedConnection);
}

WaitingLinks::~WaitingLinks() {
    QObject::disconnect(bookOpened_);
}

void WaitingLinks::open(const QStringList& arguments) {
    waiting_ += arguments;
    openWaiting();
}

void WaitingLinks::openWaiting() {
    if (model_.isBookUnavailable())
        return;
    for (const QUrl& link : norvalleLinks(std::exchange(waiting_, {})))
        model_.openURL(link.toString(QUrl::FullyEncoded).toStdString());
}

} // namespace norvalle
