#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "helper_kit/save/GrowableList.h"
#include "helper_kit/save/NrbfGraph.h"
#include "helper_kit/save/NrbfResult.h"

namespace helperkit {

/// .NET's generic List<T> in an object graph. .NET writes it as the system class
/// "System.Collections.Generic.List`1[[<T>, <T's library>]]" with three members: `_items` (an array
/// as long as the capacity; slots past the count are zero or null), `_size` (the count) and
/// `_version` (the change counter). Readers accept it as a system class or under any explicit
/// library, as different .NET versions write it.
class NrbfListCodec {
 public:
  /// The library name .NET gives its core types.
  static constexpr std::string_view kSystemLibrary =
      "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
  static constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";

  /// "System.Collections.Generic.List`1[[<elementType>, <elementLibrary>]]".
  static std::string ListClassName(std::string_view elementType, std::string_view elementLibrary);
  /// The element type of a List`1 class name ("System.Int32"); empty when the name is no List`1.
  static std::string_view ElementTypeName(std::string_view className);

  /// Adds a List<Int32> holding `list` (its `_items` as long as its capacity, zero-padded) and returns
  /// a reference to it. With `sharedEmptyItems`, lists of capacity 0 share one empty array, created on
  /// first use and kept there, as every empty List<int> of .NET shares its static empty array.
  static NrbfValue AddInt32List(NrbfGraph& graph, const GrowableList<std::int32_t>& list,
                                std::optional<NrbfValue>* sharedEmptyItems = nullptr);
  /// Adds a List<T> of class instances of `elementClass` in `elementLibrary`: `items` (references or
  /// nulls) are the elements, padded with nulls to `capacity` (at least items.size()).
  static NrbfValue AddClassList(NrbfGraph& graph, const std::string& elementClass,
                                const std::string& elementLibrary, std::vector<NrbfValue> items,
                                std::int32_t capacity, std::int32_t version);

  /// A list found in a graph.
  struct View {
    /// The whole `_items` array; only the first `size` elements belong to the list.
    const NrbfObject* items = nullptr;
    std::int32_t size = 0;
    std::int32_t version = 0;
    std::int32_t Capacity() const { return static_cast<std::int32_t>(items->Elements().size()); }
  };
  /// The list `value` refers to, or nullopt when `value` is null. An error when it refers to anything
  /// but a List`1 of `elementType` with an `_items` array, Int32 `_size` within it and Int32 `_version`.
  /// `what` names the slot in messages; `offset` is the slot's place in the stream.
  static NrbfResult<std::optional<View>> Read(const NrbfGraph& graph, const NrbfValue& value,
                                              std::string_view elementType, std::string_view what,
                                              std::size_t offset);
  /// Read() for List<Int32>, whose first `_size` elements must be Int32 values.
  static NrbfResult<std::optional<GrowableList<std::int32_t>>> ReadInt32List(const NrbfGraph& graph,
                                                                             const NrbfValue& value,
                                                                             std::string_view what,
                                                                             std::size_t offset);
};

}  // namespace helperkit
