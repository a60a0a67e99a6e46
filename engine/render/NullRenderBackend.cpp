/*
 * Adds up what each frame would have cost to draw. Counts restart at BeginFrame, so the stats stay
 * readable after the frame ends.
 */
#include "engine/render/NullRenderBackend.h"

namespace engine {

void NullRenderBackend::BeginFrame(int /*width*/, int /*height*/) {
  m_stats = RenderStats();
}

void NullRenderBackend::DrawWorld(const CameraView& /*camera*/, const SceneLighting& /*lighting*/,
                                  const DrawList& list) {
  // Sums over cameras: a list with 3 mesh batches, 10 instances and 2 dynamic batches adds 3, 10
  // and 5 draw calls.
  m_stats.meshBatches += static_cast<int>(list.MeshBatches().size());
  m_stats.instances += static_cast<int>(list.InstanceCount());
  m_stats.drawCalls += static_cast<int>(list.MeshBatches().size() + list.DynamicBatches().size());
}

void NullRenderBackend::DrawUi(const UiDrawList& list) {
  m_stats.uiDrawCalls += static_cast<int>(list.commands.size());
  m_stats.drawCalls += static_cast<int>(list.commands.size());
}

}  // namespace engine
