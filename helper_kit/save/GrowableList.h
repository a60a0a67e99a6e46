#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace helperkit {

/// A list that behaves like .NET's List<T> where a saved file can tell: besides its elements it keeps
/// the capacity (the length of the backing array) and the change counter `_version`, which the save
/// format records. A list read from a file and written back unchanged gives the same bytes; changes
/// move both as .NET would.
///
/// Growth: adding to a full list makes the capacity 4 when it was 0, else doubles it. Every Add, Set,
/// Insert, RemoveAt and Clear increments the version (wrapping like .NET's unchecked int). Elements
/// changed in place through the non-const accessors do not count as changes, as with the fields of a
/// class element in .NET.
template <typename T>
class GrowableList {
 public:
  /// Empty, capacity 0, version 0: `new List<T>()`.
  GrowableList() = default;
  /// As if each element had been added to a new list in turn.
  explicit GrowableList(std::vector<T> items) : m_items(std::move(items)) {
    m_capacity = GrownCapacity(static_cast<std::int32_t>(m_items.size()));
    m_version = static_cast<std::int32_t>(m_items.size());
  }
  /// Elements with the capacity and version a file recorded. A capacity below the element count is
  /// raised to it.
  static GrowableList FromSaved(std::vector<T> items, std::int32_t capacity, std::int32_t version) {
    GrowableList list;
    list.m_items = std::move(items);
    list.m_capacity = std::max(capacity, static_cast<std::int32_t>(list.m_items.size()));
    list.m_version = version;
    return list;
  }

  /// The capacity .NET's List<T> has after `count` Adds to a new list: 0 for none, else 4 doubled
  /// until it holds them all.
  static std::int32_t GrownCapacity(std::int32_t count) {
    if (count <= 0) {
      return 0;
    }
    std::int64_t capacity = 4;
    while (capacity < count) {
      capacity *= 2;
    }
    return static_cast<std::int32_t>(std::min<std::int64_t>(capacity, 0x7FEFFFFF));
  }

  std::size_t Count() const { return m_items.size(); }
  bool Empty() const { return m_items.empty(); }
  std::int32_t Capacity() const { return m_capacity; }
  std::int32_t Version() const { return m_version; }
  const std::vector<T>& Items() const { return m_items; }

  /// Element access; `index` must be below Count().
  const T& operator[](std::size_t index) const { return m_items[index]; }
  /// In-place access (not a change of the list; see the class comment).
  T& operator[](std::size_t index) { return m_items[index]; }
  auto begin() const { return m_items.begin(); }
  auto end() const { return m_items.end(); }
  auto begin() { return m_items.begin(); }
  auto end() { return m_items.end(); }

  bool Contains(const T& value) const {
    return std::find(m_items.begin(), m_items.end(), value) != m_items.end();
  }

  /// Appends, growing the capacity when full.
  void Add(T value) {
    EnsureRoom();
    m_items.push_back(std::move(value));
    Touch();
  }
  /// Replaces the element at `index` (< Count()), as the list's indexer does.
  void Set(std::size_t index, T value) {
    m_items[index] = std::move(value);
    Touch();
  }
  /// Inserts before `index` (<= Count()).
  void Insert(std::size_t index, T value) {
    EnsureRoom();
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(index), std::move(value));
    Touch();
  }
  /// Removes the element at `index` (< Count()); the capacity stays.
  void RemoveAt(std::size_t index) {
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
    Touch();
  }
  /// Removes every element; the capacity stays.
  void Clear() {
    m_items.clear();
    Touch();
  }

  /// Same elements, capacity and version.
  friend bool operator==(const GrowableList&, const GrowableList&) = default;

 private:
  void EnsureRoom() {
    const auto needed = static_cast<std::int64_t>(m_items.size()) + 1;
    if (needed <= m_capacity) {
      return;
    }
    // .NET: 4 for an empty array, else twice the length, capped at its largest array length.
    std::int64_t grown = m_capacity == 0 ? 4 : std::int64_t{m_capacity} * 2;
    grown = std::max(std::min<std::int64_t>(grown, 0x7FEFFFFF), needed);
    m_capacity = static_cast<std::int32_t>(grown);
  }
  void Touch() { m_version = static_cast<std::int32_t>(static_cast<std::uint32_t>(m_version) + 1u); }

  std::vector<T> m_items;
  std::int32_t m_capacity = 0;
  std::int32_t m_version = 0;
};

}  // namespace helperkit
