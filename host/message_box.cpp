/*
 * Words a failure to start, decides whether a box may appear, and carries the text from the moment
 * of failure to the moment it can be shown. noteStartFailure stores the finished text in a
 * process-wide variable; showStartFailure later hands it to showMessageBox, or does nothing when
 * none was noted.
 */
#include "host/message_box.h"

#include "engine/platform.h"

namespace orvanta::host {

namespace {

// Lines of at most `width` characters, broken after a space or a path separator where one is
// near: SDL's box on X11 never wraps, and a long path would widen it past a small screen.
std::string wrapped(const std::string& text, size_t width) {
  std::string out, line;
  size_t count = 0, breakAt = std::string::npos;
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    // The lead byte gives the UTF-8 length, so width counts characters and no Cyrillic letter is
    // split. At the end of the text substr takes only what is left.
    const size_t len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    const std::string ch = text.substr(i, len);
    i += len;
    if (ch == "\n") {
      out += line + "\n";
      line.clear();
      count = 0;
      breakAt = std::string::npos;
      continue;
    }
    line += ch;
    ++count;
    if (ch == " " || ch == "/" || ch == "\\") breakAt = line.size();
    if (count >= width) {
      // breakAt is a byte offset and is used only past the middle. In a 60-byte line a break at 40
      // carries 20 bytes over; one at 30 is ignored and the line is cut at 60.
      const size_t cut = breakAt != std::string::npos && breakAt > line.size() / 2 ? breakAt : line.size();
      out += line.substr(0, cut) + "\n";
      line.erase(0, cut);
      count = 0;
      // Counts the carried-over characters by skipping UTF-8 continuation bytes. They hold no
      // break point, as the cut was at the last one.
      for (size_t k = 0; k < line.size(); ++k) count += (static_cast<unsigned char>(line[k]) & 0xC0) != 0x80;
      breakAt = std::string::npos;
    }
  }
  return out + line;
}

}  // namespace

std::string startFailureText(engine::StartFailure kind, const std::string& detail) {
  std::string text = "Игра «Орванта» не запустилась:\n";
  switch (kind) {
    case engine::StartFailure::display:
      text += "не удалось открыть экран.";
      break;
    case engine::StartFailure::window:
      text += "не удалось создать её окно.";
      break;
    case engine::StartFailure::renderer:
      text += "окну не удалось подготовить рисование.\nОбновите драйвер видеокарты.";
      break;
    case engine::StartFailure::app:
      text += "файл игры в папке data повреждён или его нет.\nСкопируйте папку игры заново.";
      break;
  }
  return text + "\n\nПодробности:\n" + wrapped(detail, 60);
}

bool messageBoxWanted(const std::optional<std::string>& suppress, const std::optional<std::string>& videoDriver) {
  if (suppress && !suppress->empty()) return false;
  return !(videoDriver && (*videoDriver == "dummy" || *videoDriver == "offscreen"));
}

namespace {
std::optional<std::string> gStartFailure;
}

void noteStartFailure(engine::StartFailure kind, const std::string& detail) {
  // Later failures leave the first text untouched.
  if (!gStartFailure) gStartFailure = startFailureText(kind, detail);
}

bool startFailureNoted() { return gStartFailure.has_value(); }

void showStartFailure() {
  if (gStartFailure) showMessageBox(*gStartFailure, true);
}

}  // namespace orvanta::host
