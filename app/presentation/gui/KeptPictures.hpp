#pragma once

#include <QImage>
#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

// Pictures kept by a text that says what they show, within a budget of pixel bytes: a
// painter that draws the same thing again takes the picture it kept, wherever it is drawn.
namespace norvalle {

// When keeping a picture would pass the budget, the least recently used go first. A
// picture larger than the whole budget is not kept. Interface thread.
class KeptPictures {
public:
    explicit KeptPictures(std::size_t budgetBytes) : budget_(budgetBytes) {}
    KeptPictures(const KeptPictures&) = delete;
    KeptPictures& operator=(const KeptPictures&) = delete;

    // The picture kept under `key`, now the most recently used; null when none is kept.
    // The pointer holds until the next call that keeps or clears.
    const QImage* find(std::string_view key);
    // Keeps `picture` under `key` (replacing one kept there) as the most recently used.
    void keep(std::string key, QImage picture);
    void clear();

    std::size_t count() const { return used_.size(); }
    // The bytes of pixels kept, at most the budget.
    std::size_t bytes() const { return bytes_; }

private:
    struct Kept {
        std::string key;
        QImage picture;
    };
    void drop(std::list<Kept>::iterator kept);

    std::size_t budget_;
    std::size_t bytes_ = 0;
    // The most recently used first.
    std::list<Kept> used_;
    // Views of the keys held by the list's elements, which never move.
    std::unordered_map<std::string_view, std::list<Kept>::iterator> byKey_;
};

} // namespace norvalle
