/*
 * Builds .NET list objects inside a graph and reads them back. Adding a list first puts its
 * backing array into the graph, then a class object whose members refer to that array. Reading
 * goes the other way: Read resolves the reference, checks class name and members, and returns a
 * View pointing into the graph, which ReadInt32List then copies into a GrowableList. A View
 * borrows its array, so it must not outlive the graph or be kept across an Add.
 */
#include "helper_kit/save/NrbfListCodec.h"

#include <utility>

namespace helperkit {

namespace {

// Common last step of both Add methods. The empty library name makes the list a system class, and
// the members are appended in the order _items, _size, _version, which is the order they keep in
// the object.
NrbfValue NrbfListCodecAddList(NrbfGraph& graph, std::string className, NrbfTypeInfo itemsType,
                               NrbfValue items, std::int32_t size, std::int32_t version) {
  NrbfObject list = NrbfObject::MakeClass(std::move(className), "");
  list.AddMember("_items", std::move(itemsType), std::move(items));
  list.AddMember("_size", NrbfTypeInfo::Primitive(NrbfPrimitiveType::Int32), NrbfValue::Int32(size));
  list.AddMember("_version", NrbfTypeInfo::Primitive(NrbfPrimitiveType::Int32), NrbfValue::Int32(version));
  return graph.AddReference(std::move(list));
}

}  // namespace

std::string NrbfListCodec::ListClassName(std::string_view elementType, std::string_view elementLibrary) {
  std::string name(kListPrefix);
  name.append(elementType).append(", ").append(elementLibrary).append("]]");
  return name;
}

// The result is a view into the characters of `className`, so it lives no longer than they do. A
// name ending in "[[System.Int32, mscorlib]]" gives "System.Int32".
std::string_view NrbfListCodec::ElementTypeName(std::string_view className) {
  // The prefix ends in "[[", so it cannot overlap the closing "]]". A name passing both tests is
  // therefore long enough for the subtraction below not to wrap.
  if (!className.starts_with(kListPrefix) || !className.ends_with("]]")) {
    return {};
  }
  const std::string_view inner =
      className.substr(kListPrefix.size(), className.size() - kListPrefix.size() - 2);
  // The element's own name ends at the first comma outside brackets (it may be generic itself).
  int depth = 0;
  // For an element "A`1[[B, C]], D" the comma between B and C is met at depth 2 and skipped, so
  // the result is "A`1[[B, C]]".
  for (std::size_t i = 0; i < inner.size(); ++i) {
    if (inner[i] == '[') {
      ++depth;
    } else if (inner[i] == ']') {
      --depth;
    } else if (inner[i] == ',' && depth == 0) {
      return inner.substr(0, i);
    }
  }
  // Without a comma outside brackets there is no library part, and the whole inner text is the
  // element type.
  return inner;
}

NrbfValue NrbfListCodec::AddInt32List(NrbfGraph& graph, const GrowableList<std::int32_t>& list,
                                      std::optional<NrbfValue>* sharedEmptyItems) {
  NrbfValue items;
  // The test is on capacity, not count: an empty list that still has capacity 4 gets its own array
  // of four zeros.
  if (list.Capacity() == 0 && sharedEmptyItems != nullptr && sharedEmptyItems->has_value()) {
    items = **sharedEmptyItems;
  } else {
    // The slots start as Int32 zeros because an array of primitives has no place for nulls.
    // Capacity is at least Count, so the loop stays in range: 7 and 9 with capacity 4 give 7, 9,
    // 0, 0 and a _size of 2.
    std::vector<NrbfValue> slots(static_cast<std::size_t>(list.Capacity()), NrbfValue::Int32(0));
    for (std::size_t i = 0; i < list.Count(); ++i) {
      slots[i] = NrbfValue::Int32(list[i]);
    }
    items = graph.AddReference(
        NrbfObject::MakeArray(NrbfTypeInfo::Primitive(NrbfPrimitiveType::Int32), std::move(slots)));
    // Remembers the array just created, so the next list of capacity 0 given the same holder
    // refers to it.
    if (list.Capacity() == 0 && sharedEmptyItems != nullptr) {
      *sharedEmptyItems = items;
    }
  }
  return NrbfListCodecAddList(graph, ListClassName("System.Int32", kSystemLibrary),
                              NrbfTypeInfo::PrimitiveArray(NrbfPrimitiveType::Int32), std::move(items),
                              static_cast<std::int32_t>(list.Count()), list.Version());
}

NrbfValue NrbfListCodec::AddClassList(NrbfGraph& graph, const std::string& elementClass,
                                      const std::string& elementLibrary, std::vector<NrbfValue> items,
                                      std::int32_t capacity, std::int32_t version) {
  // Taken before the padding, which changes items.size(): three items with capacity 4 give four
  // slots but a _size of 3. A capacity below the item count leaves the array as long as the items.
  const auto size = static_cast<std::int32_t>(items.size());
  if (capacity > size) {
    items.resize(static_cast<std::size_t>(capacity));
  }
  NrbfValue array = graph.AddReference(
      NrbfObject::MakeArray(NrbfTypeInfo::Class(elementClass, elementLibrary), std::move(items)));
  return NrbfListCodecAddList(graph, ListClassName(elementClass, elementLibrary),
                              NrbfTypeInfo::Class(elementClass + "[]", elementLibrary), std::move(array),
                              size, version);
}

NrbfResult<std::optional<NrbfListCodec::View>> NrbfListCodec::Read(const NrbfGraph& graph,
                                                                   const NrbfValue& value,
                                                                   std::string_view elementType,
                                                                   std::string_view what,
                                                                   std::size_t offset) {
  using Result = NrbfResult<std::optional<View>>;
  // Tested before Resolve, which also returns nullptr for a null; a null list is a valid result
  // here, while a broken reference is an error.
  if (value.IsNull()) {
    return Result::Success(std::nullopt);
  }
  const NrbfObject* list = graph.Resolve(value);
  const std::string name(what);
  if (list == nullptr) {
    return Result::Failure(name + " is " +
                               (value.IsPrimitive() ? "a primitive value" : "a broken reference") +
                               ", expected a list",
                           offset);
  }
  // Faults inside the list are reported at its own record when it came from a stream, otherwise at
  // the slot that refers to it.
  const std::size_t at = list->StreamOffset() == NrbfError::kNoOffset ? offset : list->StreamOffset();
  // The element's library is not compared, so names differing just in that part are accepted
  // alike.
  if (!list->IsClass() || ElementTypeName(list->ClassName()) != elementType) {
    return Result::Failure(
        name + " is " + list->Describe() + ", expected a List`1 of " + std::string(elementType), at);
  }
  const NrbfMember* items = list->FindMember("_items");
  const NrbfMember* size = list->FindMember("_size");
  const NrbfMember* version = list->FindMember("_version");
  if (items == nullptr || size == nullptr || version == nullptr) {
    return Result::Failure(name + ": the list lacks _items, _size or _version", at);
  }
  const NrbfObject* array = graph.Resolve(items->value);
  if (array == nullptr || !array->IsSimpleArray()) {
    return Result::Failure(name + ": _items is not a single-dimension array", at);
  }
  if (!size->value.AsInt32() || !version->value.AsInt32()) {
    return Result::Failure(name + ": _size and _version must be Int32 values", at);
  }
  View view;
  view.items = array;
  view.size = *size->value.AsInt32();
  view.version = *version->value.AsInt32();
  // Capacity() reads through view.items, which must be set by now. A _size equal to the slot count
  // is valid; 5 over 4 slots is an error.
  if (view.size < 0 || view.size > view.Capacity()) {
    return Result::Failure(name + ": _size " + std::to_string(view.size) + " is outside the " +
                               std::to_string(view.Capacity()) + " slots of _items",
                           at);
  }
  return Result::Success(view);
}

NrbfResult<std::optional<GrowableList<std::int32_t>>> NrbfListCodec::ReadInt32List(const NrbfGraph& graph,
                                                                                   const NrbfValue& value,
                                                                                   std::string_view what,
                                                                                   std::size_t offset) {
  using Result = NrbfResult<std::optional<GrowableList<std::int32_t>>>;
  auto view = Read(graph, value, "System.Int32", what, offset);
  if (!view) {
    return Result::Failure(view.Error());
  }
  if (!view.Value()) {
    return Result::Success(std::nullopt);
  }
  const View& list = *view.Value();
  std::vector<std::int32_t> items;
  items.reserve(static_cast<std::size_t>(list.size));
  // Slots past _size are not examined, so what they hold cannot make the read fail.
  for (std::int32_t i = 0; i < list.size; ++i) {
    const auto item = list.items->Elements()[static_cast<std::size_t>(i)].AsInt32();
    if (!item) {
      return Result::Failure(std::string(what) + ": item " + std::to_string(i) + " is not an Int32",
                             list.items->StreamOffset());
    }
    items.push_back(*item);
  }
  // The array's length becomes the capacity, so writing the list again gives an array of the same
  // length.
  return Result::Success(
      GrowableList<std::int32_t>::FromSaved(std::move(items), list.Capacity(), list.version));
}

}  // namespace helperkit
