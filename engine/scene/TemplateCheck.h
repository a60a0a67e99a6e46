#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace engine {

class Component;
class GameObject;
class ReadContext;

/// What the components of a built template report about content that reads well field by field
/// but would fail at run time: a name that must match another object's, a slot that must not be
/// empty, a component another one looks for. The template loader hands one to
/// Component::CheckContent of every component in the finished tree (those that came with nested
/// templates too), after every reference is resolved; each problem is a content error of the file
/// being built, in the usual "file: /json/path: message" form.
///
/// A problem names the fields it comes from, most to blame first. It is reported at the first of
/// them written in this file (that field's JSON path, then the place's suffix), else at the entry of
/// the first of their components made in this file (then "/field"). When none was written or made
/// here the problem came unchanged with a nested template, whose own file reports it, and this file
/// stays quiet; so does a problem one of whose fields failed to read here (its line says why).
/// Main thread only; lives for one template build.
class TemplateCheck {
 public:
  /// A field of a component of the tree; `suffix` continues its JSON path ("/2" for an item).
  struct Place {
    const Component* component;
    std::string_view field;
    std::string suffix{};
  };
  /// JSON paths, in the file being built, of the component entries made there and of the fields
  /// written there (by component and field name; "" for a field written there that failed to read).
  using MadeAt = std::unordered_map<const Component*, std::string>;
  using WrittenAt = std::map<std::pair<const Component*, std::string>, std::string, std::less<>>;

  TemplateCheck(ReadContext& ctx, const GameObject& root, const MadeAt& made, const WrittenAt& written)
      : m_ctx(ctx), m_root(root), m_made(made), m_written(written) {}

  /// Reports `message` about `reporter` (written as "Type on "Object/Path": message"; the root is
  /// "the root"), placed as described above.
  void Problem(const Component& reporter, std::initializer_list<Place> places, std::string_view message);
  /// The path of `object` from the template's root ("" for the root itself).
  std::string PathOf(const GameObject& object) const;
  /// Problems reported in this file so far.
  int Count() const { return m_count; }

 private:
  ReadContext& m_ctx;
  const GameObject& m_root;
  const MadeAt& m_made;
  const WrittenAt& m_written;
  int m_count = 0;
};

}  // namespace engine
