/*
 * Collects the addresses that pass IsOpenableUrl, in call order, without opening them.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/platform/IUrlOpener.h"

namespace engine {

/// Tests: records the addresses it accepted.
class RecordingUrlOpener final : public IUrlOpener {
 public:
  bool Open(std::string_view url) override {
    if (!IsOpenableUrl(url)) {
      return false;
    }
    m_opened.emplace_back(url);
    return true;
  }
  // The reference is to the live list, so later Open calls change it.
  const std::vector<std::string>& Opened() const { return m_opened; }

 private:
  std::vector<std::string> m_opened;
};

}  // namespace engine
