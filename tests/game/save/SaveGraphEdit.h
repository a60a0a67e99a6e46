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

/// The graph of `data` with members a later version of the record might add: "m_addedLater" on the
/// root, "hapticsStrength" on the settings and "bestTime" on every level entry (`data` needs level
/// entries).
inline helperkit::NrbfGraph SaveGraphWithUnknownMembers(const game::SaveData& data) {
  helperkit::NrbfGraph graph = game::SaveDataCodec::ToGraph(data);
  const helperkit::NrbfTypeInfo int32 =
      helperkit::NrbfTypeInfo::Primitive(helperkit::NrbfPrimitiveType::Int32);
  helperkit::NrbfObject& root = graph.At(graph.RootIndex());
  root.AddMember("m_addedLater", int32, helperkit::NrbfValue::Int32(5));
  SaveGraphMember(graph, root, "m_settings")
      .AddMember("hapticsStrength", int32, helperkit::NrbfValue::Int32(2));
  helperkit::NrbfObject& items = SaveGraphMember(graph, SaveGraphMember(graph, root, "m_levels"), "_items");
  for (const helperkit::NrbfValue& item : items.Elements()) {
    if (item.IsReference()) {
      graph.At(item.ReferenceIndex()).AddMember("bestTime", int32, helperkit::NrbfValue::Int32(40));
    }
  }
  return graph;
}

}  // namespace pftest
