/*
 * Rebakes one level's navigation mesh in place. The project's second scene holds the level list,
 * the list gives the level's template, and the component on its root gives the navigation data
 * whose settings drive the bake. Each failed check returns at once with its own message, and the
 * data's file is written only as the last step, so an earlier failure leaves it as it was.
 */
#include "app/NavMeshBake.h"

#include <memory>
#include <vector>

#include "app/SceneRoots.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/JsonValue.h"
#include "engine/content/JsonWriter.h"
#include "engine/content/ProjectSettings.h"
#include "engine/content/TypeInfo.h"
#include "engine/content/WriteContext.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshSourceGeometry.h"
#include "engine/nav/detour/DetourNavigation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "helper_kit/level/ScenePrefabBase.h"
#include "helper_kit/level/ScenePrefabManager.h"

namespace pratfall {

namespace {

// Walks the fields the type registers, so a field added to that registration reaches the file with
// no change here.
std::string NavMeshBakeJson(const engine::NavMeshData& data) {
  engine::WriteContext ctx;
  engine::JsonValue out = engine::JsonValue::MakeObject();
  out.Set("type", std::string(data.GetType().Name()));
  for (const engine::FieldInfo* field : data.GetType().Fields()) {
    out.Set(field->Name(), field->Write(static_cast<const engine::DataAsset*>(&data), ctx));
  }
  return engine::WriteJson(out, false) + "\n";
}

}  // namespace

int NavMeshBake::Run(const std::string& contentDir, int level, std::ostream& out, std::ostream& err) {
  engine::LogCapture quiet;
  auto assets = std::make_shared<engine::AssetDatabase>(contentDir);
  assets->SetDeferredTemplates(true);
  const std::vector<std::string>& scenes = assets->Project().Scenes();
  // Index 1 is the game scene. With fewer than two scenes the pointer stays null and takes the
  // same error exit as a scene without a level list.
  std::shared_ptr<engine::Template> scene =
      scenes.size() > 1 ? assets->Load<engine::Template>(scenes[1]) : nullptr;
  const auto* list = scene ? FindSceneRootComponent<helperkit::ScenePrefabManager>(*scene) : nullptr;
  if (list == nullptr) {
    for (const std::string& line : assets->Errors()) {
      err << line << '\n';
    }
    err << "navmesh bake: the game scene has no level list (no ScenePrefabManager)\n";
    return 2;
  }
  // Must come before the cast to size_t below, which would turn -1 into a huge index. With 3
  // levels, 0 to 2 pass.
  if (level < 0 || level >= list->SceneCount()) {
    err << "navmesh bake: --level takes a level index from 0 to " << list->SceneCount() - 1 << '\n';
    return 2;
  }
  const std::shared_ptr<engine::Template>& levelTemplate = list->ScenePrefabs()[static_cast<size_t>(level)];
  const engine::GameObject* root = levelTemplate ? levelTemplate->Root() : nullptr;
  const auto* base = root != nullptr ? root->GetComponent<helperkit::ScenePrefabBase>() : nullptr;
  if (base == nullptr) {
    err << "navmesh bake: level " << level << " could not be read\n";
    return 2;
  }
  const std::shared_ptr<engine::NavMeshData>& data = base->GetNavMeshData();
  // The asset path is needed as well as the data, since it decides which file is written.
  if (!data || data->GetAssetPath().empty()) {
    err << "navmesh bake: " << root->GetName()
        << " has no navigation data to bake into (its m_navMeshData names no file)\n";
    return 2;
  }
  // The geometry is read from the template as the check reads it, so the hash matches.
  const engine::NavMeshSourceGeometry source = engine::NavMeshSourceGeometry::Collect(*root);
  engine::NavMeshPolygons polygons;
  std::string error;
  if (!engine::DetourNavigation::CreateBackend()->Bake(source, data->Settings(), polygons, error)) {
    err << "navmesh bake: " << root->GetName() << ": " << error << '\n';
    return 1;
  }
  engine::NavMeshData baked;
  // Both counts are taken before the polygons are moved into the baked data, because the summary
  // line still needs them afterwards.
  const int polygonCount = polygons.PolygonCount();
  const int vertexCount = polygons.VertexCount();
  // The hash covers the geometry together with the same settings that are stored beside it.
  baked.SetBake(data->Settings(), source.Hash(data->Settings()), std::move(polygons));
  // Asset paths are relative to the content folder and have no extension: "nav/a" becomes
  // contentDir/nav/a.json.
  const std::string path = contentDir + "/" + data->GetAssetPath() + ".json";
  if (!engine::AtomicFile::Write(path, NavMeshBakeJson(baked), &error)) {
    err << "navmesh bake: " << path << ": " << error << '\n';
    return 1;
  }
  out << root->GetName() << ": " << polygonCount << " polygons, " << vertexCount << " vertices from "
      << source.TriangleCount() << " triangles -> " << data->GetAssetPath() << '\n';
  return 0;
}

}  // namespace pratfall
