#pragma once

// One change told once for a run of steps. A step noted while a batch is open is told
// when the outermost batch closes, once however many steps were noted; a step noted
// with no batch open is told at once.

#include <functional>

namespace norvalle {

class ChangeBatch {
public:
    explicit ChangeBatch(std::function<void()> tell) : tell_(std::move(tell)) {}

    // Keeps the batch open while it lives.
    class Scope {
    public:
        explicit Scope(ChangeBatch& batch) : batch_(batch) { ++batch_.depth_; }
        ~Scope() { batch_.close(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ChangeBatch& batch_;
    };

    [[nodiscard]] Scope open() { return Scope(*this); }
    void note();

private:
    void close();

    std::function<void()> tell_;
    int depth_ = 0;
    bool pending_ = false;
};

} // namespace norvalle
