/*
 * Loads a whole content folder through the asset database and reports the errors it gathered, as
 * one JSON line or as text, with an exit code for scripts.
 */
#include "app/ContentCheck.h"

#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/JsonValue.h"
#include "engine/content/JsonWriter.h"
#include "engine/core/Utf8.h"

namespace pratfall {

int ContentCheck::Run(const std::string& contentDir, bool json, std::ostream& out, std::ostream& err) {
  engine::AssetDatabase assets(contentDir);
  // Has to come before Errors() is read, as loading is what fills the list.
  size_t files = assets.LoadAll();
  // Lines quote file names and keys as they are; the report itself must be valid UTF-8.
  std::vector<std::string> errors;
  for (const std::string& line : assets.Errors()) {
    errors.push_back(engine::Utf8::Escape(line));
  }
  if (json) {
    engine::JsonValue report = engine::JsonValue::MakeObject();
    report.Set("content", contentDir);
    report.Set("files", static_cast<int64_t>(files));
    engine::JsonValue list = engine::JsonValue::MakeArray();
    for (const std::string& line : errors) {
      list.Push(line);
    }
    report.Set("errors", std::move(list));
    out << engine::WriteJson(report, false) << '\n';
  } else {
    // Problems go to `err` and the summary to `out`, so either can be redirected alone; with JSON
    // everything is on `out`.
    for (const std::string& line : errors) {
      err << line << '\n';
    }
    out << contentDir << ": " << files << " files checked, " << errors.size() << " error(s)\n";
  }
  return errors.empty() ? 0 : 2;
}

}  // namespace pratfall
