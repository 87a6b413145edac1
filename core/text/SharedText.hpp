#pragma once

// An optional text held behind one pointer and shared, never copied, by the copies
// of the record that holds it. Records keep many texts that are mostly absent or
// copied whole from record to record (notes, times, places, event ids); as a
// std::optional<std::string> each costs 40 bytes in place and a deep copy per copy
// of its record, as a SharedText 8 bytes and a count.
//
// Reads like std::optional<std::string>: has_value, *, ->, value, value_or and
// comparison with texts and std::nullopt. The text itself is immutable; a new value
// is assigned whole. Copies may be read and released on several threads at once.

#include <atomic>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace norvalle {

class SharedText {
public:
    SharedText() noexcept = default;
    SharedText(std::nullopt_t) noexcept {}
    SharedText(std::string text) : block_(new Block{{1}, std::move(text)}) {}
    SharedText(const char* text) : SharedText(std::string(text)) {}
    SharedText(std::optional<std::string> text)
        : block_(text ? new Block{{1}, std::move(*text)} : nullptr) {}

    SharedText(const SharedText& other) noexcept : block_(other.block_) {
        if (block_ != nullptr) {
            block_->count.fetch_add(1, std::memory_order_relaxed);
        }
    }
    SharedText(SharedText&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
    SharedText& operator=(SharedText other) noexcept {
        std::swap(block_, other.block_);
        return *this;
    }
    ~SharedText() { release(); }

    bool has_value() const noexcept { return block_ != nullptr; }
    explicit operator bool() const noexcept { return has_value(); }
    // Only when a text is held.
    const std::string& operator*() const noexcept { return block_->text; }
    const std::string* operator->() const noexcept { return &block_->text; }
    // std::bad_optional_access when no text is held.
    const std::string& value() const {
        if (block_ == nullptr) {
            throw std::bad_optional_access();
        }
        return block_->text;
    }
    std::string value_or(std::string fallback) const {
        return block_ != nullptr ? block_->text : std::move(fallback);
    }
    void reset() noexcept {
        release();
        block_ = nullptr;
    }

    // For interfaces that take the standard form.
    operator std::optional<std::string>() const {
        return block_ != nullptr ? std::optional<std::string>(block_->text) : std::nullopt;
    }

    // Byte equality, as std::optional<std::string> compares.
    friend bool operator==(const SharedText& a, const SharedText& b) noexcept {
        return a.block_ == b.block_ || (a && b && *a == *b);
    }
    friend bool operator==(const SharedText& a, std::nullopt_t) noexcept { return !a; }
    friend bool operator==(const SharedText& a, std::string_view b) noexcept {
        return a && *a == b;
    }
    friend bool operator==(const SharedText& a, const std::string& b) noexcept {
        return a && *a == b;
    }
    friend bool operator==(const SharedText& a, const char* b) noexcept {
        return a && *a == std::string_view(b);
    }
    // Stated, so that std::optional's comparison with a value is not chosen.
    friend bool operator==(const SharedText& a, const std::optional<std::string>& b) noexcept {
        return a.has_value() == b.has_value() && (!a || *a == *b);
    }

private:
    struct Block {
        std::atomic<std::size_t> count;
        std::string text;
    };

    void release() noexcept {
        if (block_ != nullptr && block_->count.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            delete block_;
        }
    }

    Block* block_ = nullptr;
};

} // namespace norvalle

template <> struct std::hash<norvalle::SharedText> {
    std::size_t operator()(const norvalle::SharedText& text) const noexcept {
        return text ? std::hash<std::string>{}(*text) + 1 : 0;
    }
};
