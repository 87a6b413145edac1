#pragma once

// Work that must wait until the book holds every change handed to it so far: a calendar
// write is made only once the change that asks for it is committed.

#include "app/storage/BookDatabase.hpp"

#include <QObject>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace norvalle {

// Follows the book's held reports (BookDatabase::setHeldReport), which come from the
// book's worker, on the thread that makes it. While a write fails the book is held
// through no later save, and the work waits until a write of the whole state lands.
class BookHeld {
public:
    explicit BookHeld(BookDatabase& database);
    ~BookHeld();
    BookHeld(const BookHeld&) = delete;
    BookHeld& operator=(const BookHeld&) = delete;

    // Runs `work` on this thread once the book holds every save handed to it before this
    // call: at once when it does already.
    void then(std::function<void()> work);
    // Whether the book holds every save handed to it.
    bool holdsEverySave() const { return heldThrough_ >= database_.handedSaves(); }

private:
    void take(std::uint64_t heldThrough);

    BookDatabase& database_;
    std::uint64_t heldThrough_ = 0;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> waiting_;
    // On this thread: the book's reports are posted to it.
    QObject receiver_;
};

} // namespace norvalle
