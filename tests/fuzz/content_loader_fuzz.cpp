// libFuzzer target for the content loader: JSON parsing, data assets and templates (nesting,
// overrides, references, every registered field kind) and the content checks that run once a
// template is built. The input is one content file, "fuzz.json"; a NUL byte in it splits off a
// second file, "other.json", that the first can name (as an asset, or as a nested template) and
// the other way round. The folder also holds the game's own project settings, so layers and tags
// are the shipped ones. Beyond "never crash", it checks that loading the same files twice gives the
// same lines, and that every line names a content file or a built-in asset.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/scene/Template.h"

namespace {

std::string& ContentFuzzRoot() {
  static std::string root;
  return root;
}

void ContentFuzzWrite(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Loads both files in a fresh database, the first with its template built; returns the lines.
std::vector<std::string> ContentFuzzLoad(bool deferred) {
  engine::AssetDatabase assets(ContentFuzzRoot());
  assets.SetDeferredTemplates(deferred);
  for (const char* path : {"fuzz", "other"}) {
    if (auto templ = std::dynamic_pointer_cast<engine::Template>(assets.Load(path))) {
      templ->ObjectCount();  // builds a pending one
    }
  }
  return assets.Errors();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  std::string pattern = (std::filesystem::temp_directory_path() / "pratfall-content-fuzz-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    std::abort();
  }
  ContentFuzzRoot() = pattern + "/content";
  std::filesystem::create_directories(ContentFuzzRoot());
  std::error_code ec;
  std::filesystem::copy_file(PF_FUZZ_CONTENT_DIR "/project.json", ContentFuzzRoot() + "/project.json", ec);
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(ContentFuzzRoot()).parent_path(), ignored);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\0');
  ContentFuzzWrite(ContentFuzzRoot() + "/fuzz.json", input.substr(0, split));
  const std::string other = ContentFuzzRoot() + "/other.json";
  if (split != std::string_view::npos) {
    ContentFuzzWrite(other, input.substr(split + 1));
  } else {
    std::filesystem::remove(other);
  }
  const bool deferred = size % 2 == 1;
  const std::vector<std::string> lines = ContentFuzzLoad(deferred);
  if (ContentFuzzLoad(deferred) != lines) {
    __builtin_trap();
  }
  for (const std::string& line : lines) {
    if (!line.starts_with("content/") && !line.starts_with("builtin: ")) {
      __builtin_trap();
    }
  }
  return 0;
}
