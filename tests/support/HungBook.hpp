#pragma once

// The book's worker held as a disk that stopped answering holds it: every item queued
// after it waits, and nothing fails, until the disk answers (answer(), or the end of
// the scope, so that a failed test never leaves the worker waiting).

#include "app/storage/BookDatabase.hpp"

#include <future>
#include <utility>

namespace norvalle {

class HungBook {
public:
    explicit HungBook(BookDatabase& book) : answered_(answer_.get_future().share()) {
        held_ = book.perform([answered = answered_](BookDatabase&) { answered.wait(); });
    }
    ~HungBook() { answer(); }
    HungBook(const HungBook&) = delete;
    HungBook& operator=(const HungBook&) = delete;

    // The disk answers: the worker goes on with what waited.
    void answer() {
        if (!std::exchange(hasAnswered_, true))
            answer_.set_value();
        held_.wait();
    }

private:
    std::promise<void> answer_;
    std::shared_future<void> answered_;
    std::future<void> held_;
    bool hasAnswered_ = false;
};

} // namespace norvalle
