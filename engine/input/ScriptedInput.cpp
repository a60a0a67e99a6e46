/*
 * Turns a text script into a list of timed events and plays them into an InputState and AppEvents,
 * one Poll per frame. Parse cuts the text into lines and ParseLine validates each into an Event; a
 * bad line yields an error message instead of an event. Poll first finishes what earlier frames
 * started (key and click releases, a running drag), then applies the events that have come due
 * through Apply. Apply may in turn leave a release or a drag for later Polls, and Finished waits
 * for those too.
 */
#include "engine/input/ScriptedInput.h"

#include <charconv>

#include "engine/core/AtomicFile.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

// The words are views into the line, so they are valid only while the script text lives. '\r'
// counts as a blank, which lets files with Windows line endings parse the same.
std::vector<std::string_view> ScriptSplitWords(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) {
      ++i;
    }
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
      ++i;
    }
    if (i > start) {
      words.push_back(line.substr(start, i - start));
    }
  }
  return words;
}

// The whole text must be consumed, so "1.5x" fails rather than reading as 1.5. The comparison of
// out with itself rejects NaN, which from_chars accepts as a number.
bool ScriptParseDouble(std::string_view text, double& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size() && out == out;
}

bool ScriptParseInt(std::string_view text, int64_t& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}

// "f12" is a frame number, "1.5s" a time in seconds.
bool ScriptParseWhen(std::string_view text, bool& byFrame, int64_t& frame, double& seconds) {
  if (text.size() >= 2 && text.front() == 'f') {
    byFrame = true;
    return ScriptParseInt(text.substr(1), frame) && frame >= 0;
  }
  if (text.size() >= 2 && text.back() == 's') {
    byFrame = false;
    return ScriptParseDouble(text.substr(0, text.size() - 1), seconds) && seconds >= 0.0;
  }
  return false;
}

}  // namespace

// Returns false with `error` set when the line is malformed; `e` may then be half filled and must
// be dropped. Comments have to be cut off beforehand.
bool ScriptedInput::ParseLine(std::string_view line, Event& e, std::string& error) {
  auto words = ScriptSplitWords(line);
  if (words.size() < 2) {
    error = "expected \"<when> <command> [arguments]\"";
    return false;
  }
  if (!ScriptParseWhen(words[0], e.byFrame, e.frame, e.seconds)) {
    error = "bad time \"" + std::string(words[0]) + "\" (use f<frame> or <seconds>s)";
    return false;
  }
  std::string_view command = words[1];
  // Reads two words starting at index `at` of the whole line, where 0 is the time and 1 the
  // command. `out` is written only when both numbers parse.
  auto position = [&](size_t at, Vector2& out) {
    double x = 0;
    double y = 0;
    if (words.size() < at + 2 || !ScriptParseDouble(words[at], x) || !ScriptParseDouble(words[at + 1], y)) {
      return false;
    }
    out = Vector2(static_cast<float>(x), static_cast<float>(y));
    return true;
  };
  // Cannot wrap around, because lines with fewer than two words were rejected above.
  auto argc = words.size() - 2;
  if (command == "move" || command == "down" || command == "up" || command == "click") {
    e.action = command == "move"   ? Action::Move
               : command == "down" ? Action::Down
               : command == "up"   ? Action::Up
                                   : Action::Click;
    if (argc == 2) {
      if (!position(2, e.position)) {
        error = "bad position";
        return false;
      }
      e.hasPosition = true;
    } else if (argc != 0 || e.action == Action::Move || e.action == Action::Click) {
      error = std::string(command) + " takes X Y" +
              (e.action == Action::Move || e.action == Action::Click ? "" : " or nothing");
      return false;
    }
    return true;
  }
  if (command == "drag") {
    e.action = Action::Drag;
    if (argc != 5 || !position(2, e.position) || !position(4, e.endPosition)) {
      error = "drag takes X1 Y1 X2 Y2 DURATION";
      return false;
    }
    std::string_view d = words[6];
    int64_t frames = 0;
    // Requiring at least one frame, or more than zero seconds below, keeps Poll from dividing by a
    // zero duration.
    if (d.size() >= 2 && d.front() == 'f' && ScriptParseInt(d.substr(1), frames) && frames >= 1) {
      e.durationInFrames = true;
      e.duration = static_cast<double>(frames);
    } else if (d.size() >= 2 && d.back() == 's' && ScriptParseDouble(d.substr(0, d.size() - 1), e.duration) &&
               e.duration > 0.0) {
      e.durationInFrames = false;
    } else {
      error = "bad drag duration \"" + std::string(d) + "\" (use f<frames> or <seconds>s)";
      return false;
    }
    e.hasPosition = true;
    return true;
  }
  if (command == "key") {
    if (argc != 2) {
      error = "key takes NAME down|up|press";
      return false;
    }
    e.key = KeyCodeFromName(words[2]);
    if (e.key == KeyCode::None) {
      error = "unknown key \"" + std::string(words[2]) + "\"";
      return false;
    }
    std::string_view how = words[3];
    if (how == "down") {
      e.action = Action::KeyDown;
    } else if (how == "up") {
      e.action = Action::KeyUp;
    } else if (how == "press") {
      e.action = Action::KeyPress;
    } else {
      error = "key action must be down, up or press";
      return false;
    }
    return true;
  }
  if (command == "focus" || command == "pause") {
    e.action = command == "focus" ? Action::Focus : Action::Pause;
    if (argc != 1) {
      error = std::string(command) + (command == "focus" ? " takes gained|lost" : " takes on|off");
      return false;
    }
    std::string_view v = words[2];
    if (command == "focus" && (v == "gained" || v == "lost")) {
      e.flag = v == "gained";
    } else if (command == "pause" && (v == "on" || v == "off")) {
      e.flag = v == "on";
    } else {
      error = "bad value \"" + std::string(v) + "\"";
      return false;
    }
    return true;
  }
  if (command == "scroll") {
    e.action = Action::Scroll;
    // The scroll delta travels in `position`, with hasPosition left false so it is not taken for a
    // pointer position.
    if (argc != 2 || !position(2, e.position)) {
      error = "scroll takes DX DY";
      return false;
    }
    return true;
  }
  if (command == "quit") {
    e.action = Action::Quit;
    if (argc != 0) {
      error = "quit takes no arguments";
      return false;
    }
    return true;
  }
  error = "unknown command \"" + std::string(command) + "\"";
  return false;
}

ScriptedInput ScriptedInput::Parse(std::string_view text, std::string_view name,
                                   std::vector<std::string>& errors) {
  ScriptedInput script;
  size_t lineNumber = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      end = text.size();
    }
    std::string_view line = text.substr(start, end - start);
    // Blank and comment lines are counted too, so the number in an error matches the line in the
    // script.
    ++lineNumber;
    if (size_t hash = line.find('#'); hash != std::string_view::npos) {
      line = line.substr(0, hash);
    }
    if (!ScriptSplitWords(line).empty()) {
      // A fresh Event for each line keeps values of a rejected line from leaking into the next
      // one.
      Event e;
      std::string error;
      if (ParseLine(line, e, error)) {
        script.m_events.push_back(e);
      } else {
        errors.push_back(std::string(name) + ":" + std::to_string(lineNumber) + ": " + error);
      }
    }
    if (end == text.size()) {
      break;
    }
    start = end + 1;
  }
  return script;
}

ScriptedInput ScriptedInput::Load(const std::string& path, std::vector<std::string>& errors) {
  std::string text;
  std::string error;
  if (!AtomicFile::Read(path, text, &error, kMaxScriptBytes)) {
    errors.push_back(path + ": cannot read the input script: " + error);
    return ScriptedInput();
  }
  return Parse(text, path, errors);
}

// Uses "at or after" rather than equality, so an event whose exact moment fell between two frames,
// or that waited for the line above it, still fires.
bool ScriptedInput::IsDue(const Event& e, double realSeconds, int64_t frame) const {
  // A small tolerance keeps "0.5s" due in the frame whose clock reads 0.49999999.
  return e.byFrame ? frame >= e.frame : realSeconds + 1e-9 >= e.seconds;
}

void ScriptedInput::Apply(const Event& e, InputState& state, AppEvents& events, double realSeconds,
                          int64_t frame) {
  // The pointer moves before the button changes, so a press or release happens at the event's own
  // position.
  if (e.hasPosition && e.action != Action::Scroll) {
    state.SetMousePosition(e.position);
  }
  switch (e.action) {
    case Action::Move:
      break;
    case Action::Down:
      state.SetMouseButton(0, true);
      break;
    case Action::Up:
      state.SetMouseButton(0, false);
      break;
    case Action::Click:
      state.SetMouseButton(0, true);
      // The release is left to the next Poll; doing it here would end the click in the frame it
      // began.
      m_releaseMouse = true;
      break;
    case Action::Drag:
      state.SetMouseButton(0, true);
      // The start is the clock of the frame that applies the event, not the scripted time, so a
      // late drag still runs its full length. Starting a drag replaces one still in progress.
      m_drag = Drag{true,
                    e.position,
                    e.endPosition,
                    e.durationInFrames,
                    e.durationInFrames ? static_cast<double>(frame) : realSeconds,
                    e.duration};
      break;
    case Action::KeyDown:
      state.SetKey(e.key, true);
      break;
    case Action::KeyUp:
      state.SetKey(e.key, false);
      break;
    case Action::KeyPress:
      state.SetKey(e.key, true);
      m_releaseKeys.push_back(e.key);
      break;
    case Action::Focus:
      events.focus = e.flag;
      break;
    case Action::Pause:
      events.paused = e.flag;
      break;
    case Action::Quit:
      events.quit = true;
      break;
    case Action::Scroll:
      state.AddScroll(e.position);
      break;
  }
}

void ScriptedInput::Poll(InputState& state, AppEvents& events, double realSeconds, int64_t frame) {
  // Presses from the previous frame end now, so each is seen as down for exactly one frame.
  for (KeyCode key : m_releaseKeys) {
    state.SetKey(key, false);
  }
  // Emptied before the event loop below, which may queue new presses for the next call.
  m_releaseKeys.clear();
  if (m_releaseMouse) {
    state.SetMouseButton(0, false);
    m_releaseMouse = false;
  }
  if (m_drag.active) {
    // Progress is elapsed over duration in the drag's own unit. A drag from x 100 to 200 over f4,
    // started in frame 10, has t = 1/4 in frame 11 and puts the pointer at x 125; in frame 14 t
    // reaches 1. The clamp stops a long frame from overshooting the end point.
    double elapsed = m_drag.byFrames ? static_cast<double>(frame) - m_drag.start : realSeconds - m_drag.start;
    float t = Mathf::Clamp01(static_cast<float>(elapsed / m_drag.duration));
    state.SetMousePosition(Vector2::Lerp(m_drag.from, m_drag.to, t));
    // The button is released in the same frame that reaches the end point, after the pointer has
    // been placed there.
    if (t >= 1.0f) {
      state.SetMouseButton(0, false);
      m_drag.active = false;
    }
  }
  // Stops at the first event that is not due, which keeps file order: with "f20" above "f10", both
  // apply in frame 20. Several due events apply in one call, and since they follow the drag step,
  // a "move" overrides the drag's position for this frame.
  while (m_next < m_events.size() && IsDue(m_events[m_next], realSeconds, frame)) {
    Apply(m_events[m_next], state, events, realSeconds, frame);
    ++m_next;
  }
}

bool ScriptedInput::Finished() const {
  // A script ending in a click or key press is finished only after one more Poll has released it.
  // Keys left held by "key X down" do not delay the end.
  return m_next >= m_events.size() && !m_drag.active && m_releaseKeys.empty() && !m_releaseMouse;
}

}  // namespace engine
