// The store that keeps its values in memory; the file store serves its reads from the same copy.
#pragma once

#include <map>
#include <string>
#include <variant>

#include "platform/store.h"

namespace platform {

using StoreValue = std::variant<int, float, std::string>;
using StoreValues = std::map<std::string, StoreValue, std::less<>>;

// Keeps typed values in a map and answers reads from it. The setters go through keep and assign,
// so a change reaches the map even when health is not Ok; only the false answer tells the caller.
// A read gives the fallback when the key is missing or holds another type, as nothing is
// converted. Derived stores can reach the map and assign directly.
class MemoryStore : public Store {
  public:
    // A store standing in for a save that cannot be written is ReadOnly: its changes answer false.
    explicit MemoryStore(StoreValues values = {}, Health health = Health::Ok)
        : Store(health), values_(std::move(values)) {}

    bool setInt(std::string_view key, int value) override { return keep(key, value); }
    bool setFloat(std::string_view key, float value) override { return keep(key, value); }
    bool setString(std::string_view key, std::string_view value) override {
        return keep(key, std::string(value));
    }
    int getInt(std::string_view key, int fallback) const override { return read<int>(key, fallback); }
    float getFloat(std::string_view key, float fallback) const override { return read<float>(key, fallback); }
    std::string getString(std::string_view key, std::string_view fallback) const override {
        auto it = values_.find(key);
        if (it == values_.end()) return std::string(fallback);
        if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
        return std::string(fallback);
    }
    bool hasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }
    Kind kindOf(std::string_view key) const override {
        auto it = values_.find(key);
        if (it == values_.end()) return Kind::Missing;
        // The variant's index plus one: int gives 1, float 2 and string 3. The order of types in
        // StoreValue and the order of Kind must therefore change together.
        return static_cast<Kind>(it->second.index() + 1);
    }
    bool deleteKey(std::string_view key) override {
        // A missing key is no failure; the answer depends on health alone.
        if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
        return health() == Health::Ok;
    }
    bool deleteAll() override {
        values_.clear();
        return health() == Health::Ok;
    }
    bool save() override { return health() == Health::Ok; }

  protected:
    // Puts the value under the key; the entry it now lives in.
    StoreValues::iterator assign(std::string_view key, StoreValue value) {
        // The search takes the view as it is, and a std::string key is built only for a new entry.
        auto it = values_.find(key);
        if (it == values_.end()) return values_.emplace(std::string(key), std::move(value)).first;
        // The type may change too: a string can replace an int under the same key.
        it->second = std::move(value);
        return it;
    }

    StoreValues values_;

  private:
    bool keep(std::string_view key, StoreValue value) {
        assign(key, std::move(value));
        return health() == Health::Ok;
    }

    template <class T>
    T read(std::string_view key, T fallback) const {
        auto it = values_.find(key);
        if (it == values_.end()) return fallback;
        // get_if gives null for another type, so an int read through getFloat yields the fallback.
        if (const T* v = std::get_if<T>(&it->second)) return *v;
        return fallback;
    }
};

}  // namespace platform
