/*
 * Tries the named window again after each frame's updates until it opens, then does nothing.
 */
#include "app/OpenWindowAtStart.h"

#include "app/OpenWindowOption.h"
#include "engine/core/Log.h"

namespace pratfall {

void OpenWindowAtStart::OnAfterUpdate() {
  if (m_done || !OpenWindowOption::Open(m_name)) {
    return;
  }
  m_done = true;
  engine::Log::Info("window opened: " + m_name);
}

}  // namespace pratfall
