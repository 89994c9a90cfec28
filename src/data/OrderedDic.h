#pragma once
// A dictionary that remembers insertion order: the tables and the theme list are shown in the
// order their records were added, and lookups by key stay cheap.
#include <cstddef>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

template <class K, class V>
class OrderedDic {
  public:
    using Entry = std::pair<K, V>;

    // Adds `value` under `key` at the end; a key already present keeps its entry and gives false.
    bool add(const K& key, V value) {
        if (index_.count(key)) return false;
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::move(value));
        return true;
    }

    const V* find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    V* find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    bool contains(const K& key) const { return index_.count(key) != 0; }
    const V& at(const K& key) const {
        if (const V* v = find(key)) return *v;
        throw std::out_of_range("OrderedDic: no such key");
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() {
        entries_.clear();
        index_.clear();
    }

    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

  private:
    std::vector<Entry> entries_;
    std::map<K, std::size_t> index_;
};
