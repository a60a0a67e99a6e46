#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/IInputBackend.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

/// Replays a timed input script, so a headless run can play the game. The format is described
/// in docs/input-script.md: one event per line, "<when> <command> [arguments]", where <when> is
/// "f<frame>" or "<seconds>s". Events apply in file order, each in the first frame at or after
/// its time (and not before the event above it).
class ScriptedInput final : public IInputBackend {
 public:
  /// Parses a script. Problems are reported as "name:line: message" in `errors`; lines with
  /// errors are skipped, the rest still play.
  static ScriptedInput Parse(std::string_view text, std::string_view name, std::vector<std::string>& errors);
  /// The longest script file Load reads.
  static constexpr std::size_t kMaxScriptBytes = std::size_t{16} << 20;

  /// Reads and parses a file; an unreadable file (none, no regular file, or longer than
  /// kMaxScriptBytes) is one error and gives an empty script.
  static ScriptedInput Load(const std::string& path, std::vector<std::string>& errors);

  void Poll(InputState& state, AppEvents& events, double realSeconds, int64_t frame) override;
  bool Finished() const override;
  size_t EventCount() const { return m_events.size(); }

 private:
  enum class Action : uint8_t {
    Move,
    Down,
    Up,
    Click,
    Drag,
    KeyDown,
    KeyUp,
    KeyPress,
    Focus,
    Pause,
    Quit,
    Scroll
  };
  struct Event {
    bool byFrame = true;
    int64_t frame = 0;
    double seconds = 0.0;
    Action action = Action::Move;
    bool hasPosition = false;
    Vector2 position;
    Vector2 endPosition;
    bool durationInFrames = true;
    double duration = 0.0;
    KeyCode key = KeyCode::None;
    bool flag = false;
  };
  struct Drag {
    bool active = false;
    Vector2 from;
    Vector2 to;
    bool byFrames = true;
    double start = 0.0;
    double duration = 0.0;
  };

  static bool ParseLine(std::string_view line, Event& event, std::string& error);
  bool IsDue(const Event& e, double realSeconds, int64_t frame) const;
  void Apply(const Event& e, InputState& state, AppEvents& events, double realSeconds, int64_t frame);

  std::vector<Event> m_events;
  size_t m_next = 0;
  Drag m_drag;
  std::vector<KeyCode> m_releaseKeys;  // pressed last frame by "key X press"
  bool m_releaseMouse = false;         // pressed last frame by "click"
};

}  // namespace engine
