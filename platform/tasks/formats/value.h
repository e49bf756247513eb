// Value: the generic value tree (null, booleans, 32-bit integers, doubles, UTF-8 texts,
// dictionaries and lists), as read from and written to JSON. A Value owns its children;
// it is move-only, and Clone() makes a deep copy. Not thread-safe; a tree that nobody
// modifies may be read from any number of threads.
//
// Dictionary keeps its entries sorted by key (byte order), so iteration is in key order and
// lookups are binary searches; List keeps insertion order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace tasks {

class Value {
 public:
  enum class Type { kNone, kBoolean, kInteger, kDouble, kString, kDictionary, kList };

  class List;

  class Dictionary {
   public:
    using Entry = std::pair<std::string, Value>;
    using const_iterator = std::vector<Entry>::const_iterator;
    using iterator = std::vector<Entry>::iterator;

    Dictionary() = default;
    Dictionary(Dictionary&&) noexcept = default;
    Dictionary& operator=(Dictionary&&) noexcept = default;
    Dictionary(const Dictionary&) = delete;
    Dictionary& operator=(const Dictionary&) = delete;

    // Takes entries in any order; of equal keys the last one wins, as in JSON.
    [[nodiscard]] static Dictionary FromEntries(std::vector<Entry> entries);

    [[nodiscard]] size_t size() const { return entries_.size(); }
    [[nodiscard]] bool empty() const { return entries_.empty(); }
    [[nodiscard]] const_iterator begin() const { return entries_.begin(); }
    [[nodiscard]] const_iterator end() const { return entries_.end(); }
    [[nodiscard]] iterator begin() { return entries_.begin(); }
    [[nodiscard]] iterator end() { return entries_.end(); }

    [[nodiscard]] const Value* Find(std::string_view key) const;
    [[nodiscard]] Value* Find(std::string_view key);
    [[nodiscard]] std::optional<bool> FindBool(std::string_view key) const;
    [[nodiscard]] std::optional<int> FindInt(std::string_view key) const;
    // Integers count as doubles too.
    [[nodiscard]] std::optional<double> FindDouble(std::string_view key) const;
    [[nodiscard]] const std::string* FindString(std::string_view key) const;
    [[nodiscard]] const Dictionary* FindDictionary(std::string_view key) const;
    [[nodiscard]] Dictionary* FindDictionary(std::string_view key);
    [[nodiscard]] const List* FindList(std::string_view key) const;

    // Inserts or replaces; returns the stored value.
    Value& Set(std::string_view key, Value value);
    // True when the key was present.
    bool Remove(std::string_view key);

    [[nodiscard]] Dictionary Clone() const;
    friend bool operator==(const Dictionary& a, const Dictionary& b);

   private:
    std::vector<Entry> entries_;
  };

  class List {
   public:
    using const_iterator = std::vector<Value>::const_iterator;
    using iterator = std::vector<Value>::iterator;

    List() = default;
    List(List&&) noexcept = default;
    List& operator=(List&&) noexcept = default;
    List(const List&) = delete;
    List& operator=(const List&) = delete;

    [[nodiscard]] size_t size() const { return values_.size(); }
    [[nodiscard]] bool empty() const { return values_.empty(); }
    [[nodiscard]] const_iterator begin() const { return values_.begin(); }
    [[nodiscard]] const_iterator end() const { return values_.end(); }
    [[nodiscard]] iterator begin() { return values_.begin(); }
    [[nodiscard]] iterator end() { return values_.end(); }
    [[nodiscard]] const Value& operator[](size_t index) const { return values_[index]; }
    [[nodiscard]] Value& operator[](size_t index) { return values_[index]; }

    void Append(Value value);
    void Reserve(size_t count) { values_.reserve(count); }

    [[nodiscard]] List Clone() const;
    friend bool operator==(const List& a, const List& b);

   private:
    std::vector<Value> values_;
  };

  Value() = default;
  explicit Value(Type type);
  explicit Value(bool value) : data_(value) {}
  explicit Value(int value) : data_(value) {}
  explicit Value(double value) : data_(value) {}
  explicit Value(std::string value) : data_(std::move(value)) {}
  explicit Value(std::string_view value) : data_(std::string(value)) {}
  // Without this a literal would pick the bool constructor.
  explicit Value(const char* value) : data_(std::string(value)) {}
  explicit Value(Dictionary value) : data_(std::move(value)) {}
  explicit Value(List value) : data_(std::move(value)) {}

  Value(Value&&) noexcept = default;
  Value& operator=(Value&&) noexcept = default;
  Value(const Value&) = delete;
  Value& operator=(const Value&) = delete;

  [[nodiscard]] Type type() const { return static_cast<Type>(data_.index()); }
  [[nodiscard]] bool is_none() const { return type() == Type::kNone; }
  [[nodiscard]] bool is_bool() const { return type() == Type::kBoolean; }
  [[nodiscard]] bool is_int() const { return type() == Type::kInteger; }
  [[nodiscard]] bool is_double() const { return type() == Type::kDouble; }
  [[nodiscard]] bool is_string() const { return type() == Type::kString; }
  [[nodiscard]] bool is_dictionary() const { return type() == Type::kDictionary; }
  [[nodiscard]] bool is_list() const { return type() == Type::kList; }

  [[nodiscard]] std::optional<bool> GetIfBool() const;
  [[nodiscard]] std::optional<int> GetIfInt() const;
  // Integers count as doubles too.
  [[nodiscard]] std::optional<double> GetIfDouble() const;
  [[nodiscard]] const std::string* GetIfString() const { return std::get_if<std::string>(&data_); }
  [[nodiscard]] const Dictionary* GetIfDictionary() const {
    return std::get_if<Dictionary>(&data_);
  }
  [[nodiscard]] Dictionary* GetIfDictionary() { return std::get_if<Dictionary>(&data_); }
  [[nodiscard]] const List* GetIfList() const { return std::get_if<List>(&data_); }
  [[nodiscard]] List* GetIfList() { return std::get_if<List>(&data_); }

  [[nodiscard]] Value Clone() const;
  friend bool operator==(const Value& a, const Value& b);

 private:
  // The alternatives' order matches Type.
  std::variant<std::monostate, bool, int, double, std::string, Dictionary, List> data_;
};

}  // namespace tasks
