// In-memory save store.
#include <map>
#include <variant>

#include "platform/store.h"

namespace platform {
namespace {

class MemoryStore final : public Store {
public:
    void setInt(std::string_view key, int value) override { values_[std::string(key)] = value; }
    void setFloat(std::string_view key, float value) override { values_[std::string(key)] = value; }
    void setString(std::string_view key, std::string_view value) override {
        values_[std::string(key)] = std::string(value);
    }
    int getInt(std::string_view key, int fallback) const override { return read<int>(key, fallback); }
    float getFloat(std::string_view key, float fallback) const override { return read<float>(key, fallback); }
    std::string getString(std::string_view key, std::string_view fallback) const override {
        return read<std::string>(key, std::string(fallback));
    }
    bool hasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }
    Kind kindOf(std::string_view key) const override {
        auto it = values_.find(key);
        if (it == values_.end()) return Kind::Missing;
        return static_cast<Kind>(it->second.index() + 1);
    }
    void deleteKey(std::string_view key) override {
        auto it = values_.find(key);
        if (it != values_.end()) values_.erase(it);
    }
    void deleteAll() override { values_.clear(); }
    void save() override {}

private:
    template <class T>
    T read(std::string_view key, T fallback) const {
        auto it = values_.find(key);
        if (it == values_.end()) return fallback;
        if (const T* v = std::get_if<T>(&it->second)) return *v;
        return fallback;
    }
    std::map<std::string, std::variant<int, float, std::string>, std::less<>> values_;
};

}  // namespace

std::unique_ptr<Store> makeMemoryStore() { return std::make_unique<MemoryStore>(); }

}  // namespace platform
