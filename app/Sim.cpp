/*
 * Runs one simulated attempt and turns its result into text or JSON. Run calls Simulate, which
 * hands the work to a SimAttempt that gets the report and the error list, and then prints the
 * report as plain text or through ToJson. FromJson reads such a JSON line back into a Report, so
 * the key names and value kinds in the two functions must change together. The remaining helpers
 * parse a screen point and test whether a projected point lies well inside the view.
 */
#include "app/Sim.h"

#include <cmath>
#include <optional>
#include <type_traits>

#include "app/SimAttempt.h"
#include "engine/content/JsonParser.h"
#include "engine/content/JsonValue.h"
#include "engine/content/JsonWriter.h"
#include "engine/core/Log.h"
#include "engine/text/NumberFormat.h"

namespace pratfall {

// x and y are fractions of the view from 0 to 1, and a border of 0.05 on each side does not count:
// x = 0.04 is outside, x = 0.05 is on the accepted edge. z must lie strictly beyond the near
// plane. A NaN coordinate fails its comparison and gives false.
bool Sim::InCentralView(float x, float y, float z, float nearClip) {
  constexpr float kMargin = 0.05f;
  return z > nearClip && x >= kMargin && x <= 1.0f - kMargin && y >= kMargin && y <= 1.0f - kMargin;
}

// Accepts two finite numbers around a comma, such as "0.5,0.25", and sets x and y only on success.
// The values are not limited to the range 0 to 1.
bool Sim::ParseScreenPoint(const std::string& text, float& x, float& y) {
  size_t comma = text.find(',');
  if (comma == std::string::npos) {
    return false;
  }
  try {
    size_t used = 0;
    float px = std::stof(text.substr(0, comma), &used);
    // stof stops at the first character it cannot use, so the count must reach the comma;
    // "0.5abc,1" fails here. The same test on the second half rejects "1,2,3".
    if (used != comma) {
      return false;
    }
    std::string rest = text.substr(comma + 1);
    float py = std::stof(rest, &used);
    // stof also accepts "nan" and "inf", which the finite test turns away.
    if (used != rest.size() || !std::isfinite(px) || !std::isfinite(py)) {
      return false;
    }
    x = px;
    y = py;
    return true;
  } catch (const std::exception&) {
    // stof throws when there is no number (as in ",1") or when it is out of range; both count as
    // unparsable text.
    return false;
  }
}

int Sim::Simulate(const Options& options, Report& report, std::vector<std::string>& errors) {
  SimAttempt attempt(options, report, errors);
  return attempt.Play();
}

std::string Sim::ToJson(const Report& report) {
  engine::JsonValue line = engine::JsonValue::MakeObject();
  line.Set("level", report.level);
  line.Set("name", report.name);
  line.Set("input_type", report.inputType);
  line.Set("result", report.result);
  line.Set("score", report.score);
  line.Set("stars", report.stars);
  line.Set("air_time_score", report.airTimeScore);
  engine::JsonValue impacts = engine::JsonValue::MakeObject();
  impacts.Set("low", report.impactsLow);
  impacts.Set("medium", report.impactsMedium);
  impacts.Set("break", report.impactsBreak);
  line.Set("impacts", std::move(impacts));
  engine::JsonValue broken = engine::JsonValue::MakeArray();
  for (const std::string& name : report.brokenParts) {
    broken.Push(name);
  }
  line.Set("broken_parts", std::move(broken));
  line.Set("coins", report.coins);
  line.Set("enemies", report.enemies);
  line.Set("enemies_killed", report.enemiesKilled);
  line.Set("pushed", report.pushed);
  line.Set("score_decides", report.scoreDecides);
  // Travel is rounded to 2 decimals, seconds to 3 and the torso fractions to 4, so a report read
  // back can differ slightly from the one written. A travel of 12.346 becomes 1234.6, then 1235,
  // then 12.35.
  line.Set("travel", std::round(report.travel * 100.0) / 100.0);
  line.Set("seconds", std::round(report.seconds * 1000.0) / 1000.0);
  line.Set("frames", report.frames);
  line.Set("view_frames", report.viewFrames);
  // An unmeasured fraction is written as null instead of being left out, because FromJson requires
  // the key and must tell "not measured" from 0.
  if (report.torsoInView.has_value()) {
    line.Set("torso_in_view", std::round(*report.torsoInView * 10000.0) / 10000.0);
  } else {
    line.Set("torso_in_view", engine::JsonValue());
  }
  if (report.torsoSeen.has_value()) {
    line.Set("torso_seen", std::round(*report.torsoSeen * 10000.0) / 10000.0);
  } else {
    line.Set("torso_seen", engine::JsonValue());
  }
  return engine::WriteJson(line, false);
}

// Returns false on malformed text, a missing key or a value of the wrong kind, and leaves `report`
// untouched then. Keys it does not know are ignored.
bool Sim::FromJson(std::string_view text, Report& report) {
  const std::optional<engine::JsonValue> line = engine::ParseJson(text);
  if (!line || !line->IsObject()) {
    return false;
  }
  // Takes the object as a parameter because the impact counts sit in a nested one. The number is
  // cast to the type of the target field; the reference has to be stripped from decltype first,
  // since `into` is a reference.
  const auto numberField = [&](const engine::JsonValue& object, std::string_view key, auto& into) {
    const engine::JsonValue* value = object.Find(key);
    if (value == nullptr || !value->IsNumber()) {
      return false;
    }
    into = static_cast<std::remove_reference_t<decltype(into)>>(value->AsNumber());
    return true;
  };
  const auto textField = [&](std::string_view key, std::string& into) {
    const engine::JsonValue* value = line->Find(key);
    if (value == nullptr || !value->IsString()) {
      return false;
    }
    into = value->AsString();
    return true;
  };
  // A fraction that may be null (nothing measured).
  const auto fractionField = [&](std::string_view key, std::optional<double>& into) {
    // A missing key is an error, while an explicit null is valid and clears the optional.
    const engine::JsonValue* value = line->Find(key);
    if (value == nullptr || !(value->IsNull() || value->IsNumber())) {
      return false;
    }
    into = value->IsNull() ? std::nullopt : std::optional<double>(value->AsNumber());
    return true;
  };
  const auto flagField = [&](std::string_view key, bool& into) {
    const engine::JsonValue* value = line->Find(key);
    if (value == nullptr || !value->IsBool()) {
      return false;
    }
    into = value->AsBool();
    return true;
  };
  // Fields are collected here and moved to the caller's report only once all have been read, so a
  // failure halfway leaves no mixture of old and new values.
  Report read;
  const engine::JsonValue* impacts = line->Find("impacts");
  const engine::JsonValue* broken = line->Find("broken_parts");
  // Must come before the chain below, which dereferences `impacts`.
  if (impacts == nullptr || !impacts->IsObject() || broken == nullptr || !broken->IsArray()) {
    return false;
  }
  for (const engine::JsonValue& name : broken->Items()) {
    if (!name.IsString()) {
      return false;
    }
    read.brokenParts.push_back(name.AsString());
  }
  // The chain stops at the first field that fails. A new report field needs an entry both here and
  // in ToJson, and lines written before it existed would then be rejected.
  const bool complete =
      numberField(*line, "level", read.level) && textField("name", read.name) &&
      textField("input_type", read.inputType) && textField("result", read.result) &&
      numberField(*line, "score", read.score) && numberField(*line, "stars", read.stars) &&
      numberField(*line, "air_time_score", read.airTimeScore) &&
      numberField(*impacts, "low", read.impactsLow) && numberField(*impacts, "medium", read.impactsMedium) &&
      numberField(*impacts, "break", read.impactsBreak) && numberField(*line, "coins", read.coins) &&
      numberField(*line, "enemies", read.enemies) &&
      numberField(*line, "enemies_killed", read.enemiesKilled) && flagField("pushed", read.pushed) &&
      flagField("score_decides", read.scoreDecides) && numberField(*line, "travel", read.travel) &&
      numberField(*line, "seconds", read.seconds) && numberField(*line, "frames", read.frames) &&
      fractionField("torso_in_view", read.torsoInView) && fractionField("torso_seen", read.torsoSeen) &&
      numberField(*line, "view_frames", read.viewFrames);
  if (!complete) {
    return false;
  }
  report = std::move(read);
  return true;
}

// Returns the code from Simulate unchanged. The report goes to `out` and the errors to `err`, each
// with the program's prefix.
int Sim::Run(const Options& options, bool json, std::ostream& out, std::ostream& err) {
  Report report;
  std::vector<std::string> errors;
  int code = 0;
  {
    // The game's own log lines stay out of the report; they are repeated below on failure.
    engine::LogCapture quiet;
    code = Simulate(options, report, errors);
  }
  // Bad arguments get their message alone: there is no attempt to report.
  if (report.level < 0 || code == 2) {
    // A negative level or code 2 ends the run here with nothing on `out`, even with `json`.
    for (const std::string& line : errors) {
      err << "pratfall: " << line << '\n';
    }
    return code;
  }
  // Also reached when Simulate returned another nonzero code, so a failed attempt still prints its
  // report before the errors.
  if (json) {
    out << ToJson(report) << '\n';
  } else {
    out << "level " << report.level << " (" << report.name << ", " << report.inputType
        << "): " << report.result << '\n';
    out << "score " << report.score << ", " << report.stars << " star(s), air time " << report.airTimeScore
        << '\n';
    out << "impacts: " << report.impactsLow << " low, " << report.impactsMedium << " medium, "
        << report.impactsBreak << " break\n";
    out << "broken parts:";
    if (report.brokenParts.empty()) {
      out << " none";
    }
    for (size_t i = 0; i < report.brokenParts.size(); ++i) {
      // The first name follows the colon after a space and later ones after a comma, giving
      // "broken parts: a, b".
      out << (i == 0 ? " " : ", ") << report.brokenParts[i];
    }
    out << '\n';
    out << "coins: " << report.coins << '\n';
    // The line is left out for a level without enemies, whereas the JSON carries both counts in
    // any case.
    if (report.enemies > 0) {
      out << "enemies: " << report.enemiesKilled << " of " << report.enemies << " knocked out\n";
    }
    out << "simulated: " << engine::NumberFormat::FormatFixed(report.seconds, 2) << " s, " << report.frames
        << " frames" << (report.pushed ? "" : " (no push)") << '\n';
    // Turns a fraction into a percentage with one decimal, so 0.1234 prints as "12.3 %"; an empty
    // optional prints as words, not as 0 %.
    const auto percent = [](const std::optional<double>& fraction) {
      return fraction.has_value() ? engine::NumberFormat::FormatFixed(*fraction * 100.0, 1) + " %"
                                  : std::string("not measured");
    };
    out << "torso in view: " << percent(report.torsoInView) << ", seen " << percent(report.torsoSeen)
        << " (of " << report.viewFrames << " frames)\n";
  }
  for (const std::string& line : errors) {
    err << "pratfall: " << line << '\n';
  }
  return code;
}

}  // namespace pratfall
