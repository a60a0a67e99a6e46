#pragma once

#include <string>

namespace engine {

class TypeInfo;

/// Base of everything loaded from the content folder and shared by reference: data assets,
/// templates, sprites, meshes, sounds, fonts. Assets are immutable once loaded unless their own
/// class says otherwise, and live as long as something holds their shared pointer (the asset
/// database holds every asset it loaded until it is destroyed).
class Asset {
 public:
  Asset() = default;
  Asset(const Asset&) = delete;
  Asset& operator=(const Asset&) = delete;
  virtual ~Asset() = default;

  /// Path relative to the content root as it was referenced ("data/tuning"), or empty for an
  /// asset made in code.
  const std::string& GetAssetPath() const { return m_assetPath; }
  void SetAssetPath(std::string path) { m_assetPath = std::move(path); }

  /// The reflected type of a data asset; nullptr for assets without reflected fields.
  virtual const TypeInfo* GetAssetType() const { return nullptr; }

 private:
  std::string m_assetPath;
};

}  // namespace engine
