#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/save/SaveData.h"
#include "game/save/SaveDataCodec.h"
#include "helper_kit/save/NrbfGraph.h"

namespace pftest {

/// The member `name` of `object`, to change in place (a test failure when there is none).
inline helperkit::NrbfMember& SaveGraphSlot(helperkit::NrbfObject& object, const std::string& name) {
  for (helperkit::NrbfMember& member : object.Members()) {
    if (member.name == name) {
      return member;
    }
  }
  ADD_FAILURE() << "no member " << name;
  return object.Members()[0];
}

/// The object the member `name` of `object` refers to.
inline helperkit::NrbfObject& SaveGraphMember(helperkit::NrbfGraph& graph, helperkit::NrbfObject& object,
                                              const std::string& name) {
  return graph.At(SaveGraphSlot(object, name).value.ReferenceIndex());
}

/// The graph of `data` with a null `m_settings` and a null second `m_levels` item, as the game's C#
/// record could hold them (`data` needs at least two level entries).
inline helperkit::NrbfGraph SaveGraphWithHoles(const game::SaveData& data) {
  helperkit::NrbfGraph graph = game::SaveDataCodec::ToGraph(data);
  helperkit::NrbfObject& root = graph.At(graph.RootIndex());
  SaveGraphSlot(root, "m_settings").value = helperkit::NrbfValue::Null();
  SaveGraphMember(graph, SaveGraphMember(graph, root, "m_levels"), "_items").Elements()[1] =
      helperkit::NrbfValue::Null();
  return graph;
}

}  // namespace pftest
