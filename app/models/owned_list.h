/*
 * Keeps each record in its own heap allocation behind a vector of unique pointers. Inserting,
 * erasing, moving or sorting therefore shifts only the pointers, and a reference to a record still
 * held keeps pointing at it. Iter wraps the vector's iterator and dereferences twice, so loops and
 * standard algorithms see records rather than pointers. Lookups by address (indexOf, contains,
 * take, remove) scan the list and compare pointers, not values. Copying the list copies each
 * record through T's copy constructor, while moving it only moves the vector.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

namespace kestrova {

// An ordered list that owns its records on the heap, so a record's address stays the same
// while the list grows, shrinks or is reordered. Copying the list copies every record.
template <typename T>
class OwnedList {
    using Storage = std::vector<std::unique_ptr<T>>;

  public:
    // Base is the vector's own iterator type and Value is T or const T, so a const list hands out
    // only read-only records.
    template <typename Base, typename Value>
    class Iter {
      public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = std::remove_const_t<Value>;
        using difference_type = std::ptrdiff_t;
        using pointer = Value*;
        using reference = Value&;

        Iter() = default;
        explicit Iter(Base it) : it_(it) {}
        // The first dereference gives the unique_ptr and the second gives the record it owns.
        reference operator*() const { return **it_; }
        pointer operator->() const { return it_->get(); }
        Iter& operator++() {
            ++it_;
            return *this;
        }
        Iter operator++(int) {
            Iter c = *this;
            ++it_;
            return c;
        }
        Iter& operator--() {
            --it_;
            return *this;
        }
        Iter& operator+=(difference_type n) {
            it_ += n;
            return *this;
        }
        Iter operator+(difference_type n) const { return Iter(it_ + n); }
        difference_type operator-(const Iter& o) const { return it_ - o.it_; }
        // it_[n] is the unique_ptr n places on, and dereferencing it gives that record.
        reference operator[](difference_type n) const { return *it_[n]; }
        bool operator==(const Iter& o) const { return it_ == o.it_; }
        // Iterators order by their position in the vector, which together with operator== gives
        // the comparisons that random-access algorithms need.
        auto operator<=>(const Iter& o) const { return it_ <=> o.it_; }
        Base base() const { return it_; }

      private:
        Base it_{};
    };
    using iterator = Iter<typename Storage::iterator, T>;
    using const_iterator = Iter<typename Storage::const_iterator, const T>;

    OwnedList() = default;
    // Each record is copied into a fresh allocation, so the new list never shares a record with
    // other. Reserving first avoids regrowing the vector while copying.
    OwnedList(const OwnedList& other) {
        items_.reserve(other.items_.size());
        for (const auto& item : other.items_) items_.push_back(std::make_unique<T>(*item));
    }
    OwnedList& operator=(const OwnedList& other) {
        // The temporary copy is built before anything is replaced, so a record copy that throws
        // leaves this list as it was. The self check skips a needless full copy.
        if (this != &other) *this = OwnedList(other);
        return *this;
    }
    OwnedList(OwnedList&&) noexcept = default;
    OwnedList& operator=(OwnedList&&) noexcept = default;

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    T& operator[](std::size_t i) { return *items_[i]; }
    const T& operator[](std::size_t i) const { return *items_[i]; }
    T& front() { return *items_.front(); }
    T& back() { return *items_.back(); }

    iterator begin() { return iterator(items_.begin()); }
    iterator end() { return iterator(items_.end()); }
    const_iterator begin() const { return const_iterator(items_.begin()); }
    const_iterator end() const { return const_iterator(items_.end()); }

    // Moves the value into a new heap record; the reference returned is to the stored record, not
    // to the argument.
    T& append(T value) { return append(std::make_unique<T>(std::move(value))); }
    T& append(std::unique_ptr<T> item) {
        items_.push_back(std::move(item));
        return *items_.back();
    }
    // index may be at most size(), and inserting at size() appends. Later records shift one place
    // in the list but keep their addresses.
    T& insert(std::size_t index, std::unique_ptr<T> item) {
        auto it =
            items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
        return **it;
    }
    // Position of this very record, or -1.
    std::ptrdiff_t indexOf(const T* item) const {
        // Compares addresses, so a distinct record that compares equal is not found; the cost
        // grows with the length of the list.
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (items_[i].get() == item) return static_cast<std::ptrdiff_t>(i);
        return -1;
    }
    bool contains(const T* item) const { return indexOf(item) >= 0; }
    // Takes this very record out of the list and hands it over; null when it is not held.
    std::unique_ptr<T> take(const T* item) {
        const auto i = indexOf(item);
        if (i < 0) return nullptr;
        // The pointer is moved out before the erase so that the record survives it; the caller
        // then owns the record.
        auto owned = std::move(items_[static_cast<std::size_t>(i)]);
        items_.erase(items_.begin() + i);
        return owned;
    }
    // Destroys the record when it was held; when it was not, returns false and changes nothing.
    bool remove(const T* item) { return take(item) != nullptr; }
    // to counts positions in the list after from has been taken out, so move(0, 2) on [a, b, c]
    // gives [b, c, a]. Both positions must be in range.
    void move(std::size_t from, std::size_t to) {
        auto item = std::move(items_[from]);
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(from));
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(to), std::move(item));
    }
    template <typename Less>
    void stableSort(Less less) {
        // Compares the records the pointers own, so records of equal rank keep their order and no
        // record changes address.
        std::stable_sort(items_.begin(), items_.end(),
                         [&](const auto& a, const auto& b) { return less(*a, *b); });
    }
    void clear() { items_.clear(); }

    // Equal when both lists have the same length and each pair of records compares equal with T's
    // ==. Addresses play no part.
    bool operator==(const OwnedList& other) const {
        return std::equal(items_.begin(), items_.end(), other.items_.begin(), other.items_.end(),
                          [](const auto& a, const auto& b) { return *a == *b; });
    }

  private:
    Storage items_;
};

}  // namespace kestrova
