#pragma once

#include <QMetaObject>
#include <QStringList>

namespace norvalle {

class AppModel;

// The norvalle: links handed to the program, by its own launch or by later ones, opened
// in the model once its book is open. While the book is closed the screens that take a
// link do not exist, and a request made before them is let go when they are made: the
// links wait, in order, for the book to open.
class WaitingLinks {
public:
    explicit WaitingLinks(AppModel& model);
    ~WaitingLinks();
    WaitingLinks(const WaitingLinks&) = delete;
    WaitingLinks& operator=(const WaitingLinks&) = delete;

    // Opens the links among `arguments` now, or once the book is open.
    void open(const QStringList& arguments);

private:
    void openWaiting();

    AppModel& model_;
    QStringList waiting_;
    QMetaObject::Connection bookOpened_;
};

} // namespace norvalle
