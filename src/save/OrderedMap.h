#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace crownfield {

// A map from text keys to values that keeps the order in which keys were first added, and whose values
// never move: a reference to a value stays valid until the map is cleared or destroyed, however many
// keys are added later. Saved entries are shared by reference, so they must not move.
// Small maps (the keys of one entry) are searched in order; larger ones (the entries of a record) build a
// hash index once they grow past a handful of keys. Moves keep every value in place; copies are not allowed.
template <class Value>
class OrderedMap {
public:
    struct Entry {
        std::string key;
        Value value;
    };

    class ConstIterator {
    public:
        using Inner = typename std::vector<std::unique_ptr<Entry>>::const_iterator;
        explicit ConstIterator(Inner inner) : inner_(inner) {}
        const Entry& operator*() const { return **inner_; }
        const Entry* operator->() const { return inner_->get(); }
        ConstIterator& operator++() {
            ++inner_;
            return *this;
        }
        bool operator==(const ConstIterator& other) const = default;

    private:
        Inner inner_;
    };

    class Iterator {
    public:
        using Inner = typename std::vector<std::unique_ptr<Entry>>::iterator;
        explicit Iterator(Inner inner) : inner_(inner) {}
        Entry& operator*() const { return **inner_; }
        Entry* operator->() const { return inner_->get(); }
        Iterator& operator++() {
            ++inner_;
            return *this;
        }
        bool operator==(const Iterator& other) const = default;

    private:
        Inner inner_;
    };

    OrderedMap() = default;
    OrderedMap(OrderedMap&&) noexcept = default;
    OrderedMap& operator=(OrderedMap&&) noexcept = default;
    OrderedMap(const OrderedMap&) = delete;
    OrderedMap& operator=(const OrderedMap&) = delete;

    Value* Find(std::string_view key) {
        Entry* entry = FindEntry(key);
        return entry != nullptr ? &entry->value : nullptr;
    }
    const Value* Find(std::string_view key) const { return const_cast<OrderedMap*>(this)->Find(key); }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    // The value under `key`, added at the end as a default value when missing.
    Value& GetOrAdd(std::string_view key) {
        if (Entry* entry = FindEntry(key))
            return entry->value;
        return Append(key, Value{});
    }

    // Replaces the value under `key` in place, or adds it at the end.
    template <class V>
    Value& Set(std::string_view key, V&& value) {
        if (Entry* entry = FindEntry(key)) {
            entry->value = std::forward<V>(value);
            return entry->value;
        }
        return Append(key, Value(std::forward<V>(value)));
    }

    // Gives the value under `from` the key `to`, keeping its address and its place in the order. False,
    // changing nothing, when `from` is missing or `to` is already taken.
    bool Rename(std::string_view from, std::string_view to) {
        Entry* entry = FindEntry(from);
        if (entry == nullptr || FindEntry(to) != nullptr)
            return false;
        // The index holds views into the keys: take the old one out before its text changes.
        const bool indexed = !index_.empty();
        if (indexed)
            index_.erase(entry->key);
        entry->key = std::string(to);
        if (indexed)
            index_.emplace(entry->key, entry);
        return true;
    }

    size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    void Reserve(size_t count) { entries_.reserve(count); }
    void Clear() {
        index_.clear();
        entries_.clear();
    }

    Iterator begin() { return Iterator(entries_.begin()); }
    Iterator end() { return Iterator(entries_.end()); }
    ConstIterator begin() const { return ConstIterator(entries_.begin()); }
    ConstIterator end() const { return ConstIterator(entries_.end()); }

private:
    static constexpr size_t kLinearSearchLimit = 8;

    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    Entry* FindEntry(std::string_view key) {
        if (entries_.size() <= kLinearSearchLimit) {
            for (auto& entry : entries_) {
                if (entry->key == key)
                    return entry.get();
            }
            return nullptr;
        }
        const auto found = index_.find(key);
        return found != index_.end() ? found->second : nullptr;
    }

    Value& Append(std::string_view key, Value&& value) {
        entries_.push_back(std::make_unique<Entry>(Entry{std::string(key), std::move(value)}));
        Entry& added = *entries_.back();
        if (entries_.size() > kLinearSearchLimit) {
            if (index_.empty()) {
                for (auto& entry : entries_)
                    index_.emplace(entry->key, entry.get());
            } else {
                index_.emplace(added.key, &added);
            }
        }
        return added.value;
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    // Views into the keys held by `entries_`; built only once the map outgrows a linear search.
    std::unordered_map<std::string_view, Entry*, KeyHash, std::equal_to<>> index_;
};

}  // namespace crownfield
