/*
 * Stores a dictionary as a vector of entries with unique, sorted keys, a list as a plain vector,
 * and a Value as a variant over these and the scalars. FromEntries, Set and Remove keep the key
 * order that the binary search in FindEntry relies on. The typed Find methods chain a lookup with
 * the matching GetIf method, so a missing key and a value of another type give the same empty
 * result. Clone alternates between Value and the containers to copy a tree.
 */
#include "platform/tasks/formats/value.h"

#include <algorithm>

namespace tasks {

namespace {

// Dictionaries up to this size are searched front to back, which beats a binary search's
// ordered comparisons for the handful of keys that most objects have.
constexpr size_t kLinearSearchLimit = 8;

// Compares an entry with a bare key, so lower_bound needs no temporary Entry. Its order must agree
// with by_key and CompareKeys, or lookups would miss entries that Set had placed.
bool KeyLess(const Value::Dictionary::Entry& entry, std::string_view key) {
  return entry.first < key;
}

// Byte order, as std::string compares; short keys, the usual case, are compared inline
// because a library call per probe dominates lookups in large dictionaries.
int CompareKeys(std::string_view a, std::string_view b) {
  const size_t common = std::min(a.size(), b.size());
  if (common > 32) {
    const int result = a.compare(0, common, b.substr(0, common));
    if (result != 0) {
      return result;
    }
  } else {
    for (size_t i = 0; i < common; ++i) {
      // Bytes compare as unsigned, as in std::string: 0xc3 sorts after 'z'. As signed chars they
      // would sort before it, and the binary search would go the wrong way.
      const auto x = static_cast<unsigned char>(a[i]);
      const auto y = static_cast<unsigned char>(b[i]);
      if (x != y) {
        return x < y ? -1 : 1;
      }
    }
  }
  // With equal common bytes the shorter key comes first, so "ab" against "abc" gives -1.
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// One template serves both Find overloads; the pointer it returns is const when the entries are.
// Code that uses the dictionary's mutable iterators must leave the keys alone, since the search
// depends on their order.
template <typename Entries>
auto FindEntry(Entries& entries, std::string_view key) -> decltype(&entries.begin()->second) {
  if (entries.size() <= kLinearSearchLimit) {
    for (auto& entry : entries) {
      // The cheap length test spares most mismatches the byte comparison.
      if (entry.first.size() == key.size() && CompareKeys(entry.first, key) == 0) {
        return &entry.second;
      }
    }
    return nullptr;
  }
  size_t low = 0;
  size_t high = entries.size();
  // The key can only lie in [low, high). With 9 entries the first probe is index 4; if that key is
  // too small, low becomes 5 and the next probe is 5 + (9 - 5) / 2 = 7.
  while (low < high) {
    const size_t middle = low + (high - low) / 2;
    const int order = CompareKeys(entries[middle].first, key);
    if (order == 0) {
      return &entries[middle].second;
    }
    if (order < 0) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return nullptr;
}

}  // namespace

Value::Dictionary Value::Dictionary::FromEntries(std::vector<Entry> entries) {
  Dictionary result;
  const auto by_key = [](const Entry& a, const Entry& b) { return a.first < b.first; };
  if (!std::is_sorted(entries.begin(), entries.end(), by_key)) {
    // The sort must be stable: equal keys keep their given order, so the last one given is still
    // the last of its run below.
    std::stable_sort(entries.begin(), entries.end(), by_key);
  }
  // Keep the last of each run of equal keys.
  auto out = entries.begin();
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    auto next = std::next(it);
    // For a=1, a=2, b=3 the first entry is skipped, a=2 moves to slot 0 and b=3 to slot 1, and the
    // erase below drops the leftover slot.
    if (next != entries.end() && next->first == it->first) {
      continue;
    }
    // Until a duplicate has been skipped, both iterators are at the same entry, which must not be
    // moved onto itself.
    if (out != it) {
      *out = std::move(*it);
    }
    ++out;
  }
  entries.erase(out, entries.end());
  result.entries_ = std::move(entries);
  return result;
}

const Value* Value::Dictionary::Find(std::string_view key) const {
  return FindEntry(entries_, key);
}

Value* Value::Dictionary::Find(std::string_view key) { return FindEntry(entries_, key); }

std::optional<bool> Value::Dictionary::FindBool(std::string_view key) const {
  const Value* value = Find(key);
  return value ? value->GetIfBool() : std::nullopt;
}

std::optional<int> Value::Dictionary::FindInt(std::string_view key) const {
  const Value* value = Find(key);
  return value ? value->GetIfInt() : std::nullopt;
}

std::optional<double> Value::Dictionary::FindDouble(std::string_view key) const {
  const Value* value = Find(key);
  return value ? value->GetIfDouble() : std::nullopt;
}

const std::string* Value::Dictionary::FindString(std::string_view key) const {
  const Value* value = Find(key);
  return value ? value->GetIfString() : nullptr;
}

const Value::Dictionary* Value::Dictionary::FindDictionary(std::string_view key) const {
  const Value* value = Find(key);
  return value ? value->GetIfDictionary() : nullptr;
}

Value::Dictionary* Value::Dictionary::FindDictionary(std::string_view key) {
  Value* value = Find(key);
  return value ? value->GetIfDictionary() : nullptr;
}

const Value::List* Value::Dictionary::FindList(std::string_view key) const {
  const Value* value = Find(key);
  return value ? value->GetIfList() : nullptr;
}

// lower_bound finds either the key's entry or the place where inserting it keeps the order. An
// insertion shifts later entries and may reallocate, so the returned reference and pointers from
// Find hold only until the dictionary next changes.
Value& Value::Dictionary::Set(std::string_view key, Value value) {
  const auto it = std::lower_bound(entries_.begin(), entries_.end(), key, KeyLess);
  if (it != entries_.end() && it->first == key) {
    it->second = std::move(value);
    return it->second;
  }
  return entries_.emplace(it, std::string(key), std::move(value))->second;
}

bool Value::Dictionary::Remove(std::string_view key) {
  const auto it = std::lower_bound(entries_.begin(), entries_.end(), key, KeyLess);
  if (it == entries_.end() || it->first != key) {
    return false;
  }
  entries_.erase(it);
  return true;
}

Value::Dictionary Value::Dictionary::Clone() const {
  Dictionary copy;
  copy.entries_.reserve(entries_.size());
  for (const Entry& entry : entries_) {
    // The source is already sorted, so appending keeps the order without another sort.
    copy.entries_.emplace_back(entry.first, entry.second.Clone());
  }
  return copy;
}

bool operator==(const Value::Dictionary& a, const Value::Dictionary& b) {
  // Because both sides are sorted, the order in which keys were inserted does not matter.
  return a.entries_ == b.entries_;
}

// Growth may reallocate, which invalidates references to elements already in the list.
void Value::List::Append(Value value) { values_.push_back(std::move(value)); }

Value::List Value::List::Clone() const {
  List copy;
  copy.values_.reserve(values_.size());
  for (const Value& value : values_) {
    copy.values_.push_back(value.Clone());
  }
  return copy;
}

bool operator==(const Value::List& a, const Value::List& b) { return a.values_ == b.values_; }

Value::Value(Type type) {
  switch (type) {
    case Type::kNone:
      break;
    case Type::kBoolean:
      data_ = false;
      break;
    case Type::kInteger:
      // The literal's type selects the variant alternative: 0 stores an int, while 0.0 below
      // stores a double.
      data_ = 0;
      break;
    case Type::kDouble:
      data_ = 0.0;
      break;
    case Type::kString:
      data_ = std::string();
      break;
    case Type::kDictionary:
      data_ = Dictionary();
      break;
    case Type::kList:
      data_ = List();
      break;
  }
}

std::optional<bool> Value::GetIfBool() const {
  const bool* value = std::get_if<bool>(&data_);
  return value ? std::optional<bool>(*value) : std::nullopt;
}

std::optional<int> Value::GetIfInt() const {
  const int* value = std::get_if<int>(&data_);
  return value ? std::optional<int>(*value) : std::nullopt;
}

std::optional<double> Value::GetIfDouble() const {
  if (const int* value = std::get_if<int>(&data_)) {
    return *value;
  }
  const double* value = std::get_if<double>(&data_);
  return value ? std::optional<double>(*value) : std::nullopt;
}

// The containers' Clone methods call this for each child, so the recursion goes as deep as the
// tree.
Value Value::Clone() const {
  switch (type()) {
    case Type::kDictionary:
      return Value(std::get<Dictionary>(data_).Clone());
    case Type::kList:
      return Value(std::get<List>(data_).Clone());
    case Type::kNone:
      return Value();
    case Type::kBoolean:
      return Value(std::get<bool>(data_));
    case Type::kInteger:
      return Value(std::get<int>(data_));
    case Type::kDouble:
      return Value(std::get<double>(data_));
    case Type::kString:
      return Value(std::get<std::string>(data_));
  }
  return Value();
}

// The variants must hold the same alternative, so integer 1 and double 1.0 differ although
// GetIfDouble returns 1.0 for both. A NaN is unequal to itself, so a tree that contains one does
// not equal its own clone.
bool operator==(const Value& a, const Value& b) { return a.data_ == b.data_; }

}  // namespace tasks
