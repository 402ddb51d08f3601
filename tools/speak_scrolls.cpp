// Writes what the synthesiser reads for the scroll readings:
//   scrolls <level folder> <pronunciation list> <out folder>: one text a scroll, l<id>_s<k>.txt
//   lexicon <pronunciation list> <out.scm>: the list's stresses as the synthesiser's lexicon
//   text <pronunciation list> <in.txt> <out.txt>: one text file, for trying sentences out
//   lexicons <pronunciation list> <folder> <reading>...: for each reading, <folder>/<reading>.scm,
//     the lexicon with only the entries whose words <folder>/<reading>.txt uses
// A file is rewritten only when its words change, so a reading is made again only then.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "tools/level_text.h"
#include "tools/speech_text.h"

namespace fs = std::filesystem;
using namespace orvanta;

namespace {

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeIfChanged(const fs::path& path, const std::string& content) {
  std::error_code ec;
  if (fs::exists(path, ec)) {
    try {
      if (readFile(path) == content) return;
    } catch (const std::exception&) {
    }
  }
  fs::path tmp = path;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << content;
    if (!out.flush()) throw std::runtime_error("cannot write " + tmp.string());
  }
  fs::rename(tmp, path);
}

speech_text::Lexicon readLexicon(const fs::path& path) {
  return speech_text::Lexicon::parse(readFile(path), path.string());
}

// Russian capitals to small letters in UTF-8 (А..Я, Ё); other bytes stay as they are.
std::string lowerRussian(std::string_view s) {
  std::string out(s);
  for (size_t i = 0; i + 1 < out.size(); ++i) {
    const auto a = static_cast<unsigned char>(out[i]), b = static_cast<unsigned char>(out[i + 1]);
    if (a == 0xD0 && b >= 0x90 && b <= 0x9F) out[i + 1] = char(b + 0x20);            // А..П -> а..п
    else if (a == 0xD0 && b >= 0xA0 && b <= 0xAF) out[i] = char(0xD1), out[i + 1] = char(b - 0x20);  // Р..Я
    else if (a == 0xD0 && b == 0x81) out[i] = char(0xD1), out[i + 1] = char(0x91);   // Ё -> ё
  }
  return out;
}

// The lexicon's lines whose word the reading contains (a word's letters anywhere in the text count,
// so an entry the synthesiser may use is never left out): the reading is made again only when a
// line of these changes.
std::string lexiconFor(const std::string& fullLexicon, const std::string& reading) {
  const std::string text = lowerRussian(reading);
  std::string out = "(voice_msu_ru_nsh_clunits)\n";
  std::istringstream lines(fullLexicon);
  std::string line;
  const std::string open = "(lex.add.entry '(\"";
  while (std::getline(lines, line)) {
    if (line.rfind(open, 0) != 0) continue;
    const size_t end = line.find('"', open.size());
    if (end == std::string::npos) continue;
    if (text.find(lowerRussian(line.substr(open.size(), end - open.size()))) != std::string::npos) out += line + "\n";
  }
  return out;
}

int usage() {
  std::cerr << "usage: orvanta_speak_scrolls scrolls <level folder> <pronunciations> <out folder>\n"
               "       orvanta_speak_scrolls lexicon <pronunciations> <out.scm>\n"
               "       orvanta_speak_scrolls text <pronunciations> <in.txt> <out.txt>\n"
               "       orvanta_speak_scrolls lexicons <pronunciations> <folder> <reading>...\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  std::string mode = argv[1];
  try {
    if (mode == "scrolls" && argc == 5) {
      fs::path folder = argv[2];
      auto lexicon = readLexicon(argv[3]);
      fs::path outDir = argv[4];
      auto level = level_text::parseFile(folder / "text.txt");
      std::string id = level_text::levelId(folder.filename().string());
      fs::create_directories(outDir);
      for (size_t k = 0; k < level.scrolls.size(); ++k) {
        const auto& scroll = level.scrolls[k];
        std::string reading;
        try {
          reading = speech_text::scrollReading(scroll.title, scroll.text, lexicon);
        } catch (const speech_text::BadInput& e) {
          throw std::runtime_error((folder / "text.txt").string() + ":" + std::to_string(scroll.line) + ": " +
                                   e.what());
        }
        writeIfChanged(outDir / ("l" + id + "_s" + std::to_string(k + 1) + ".txt"), reading);
      }
      return 0;
    }
    if (mode == "lexicon" && argc == 4) {
      auto lexicon = readLexicon(argv[2]);
      writeIfChanged(argv[3], "(voice_msu_ru_nsh_clunits)\n" + lexicon.festivalLexicon());
      return 0;
    }
    if (mode == "lexicons" && argc >= 4) {
      const std::string full = readLexicon(argv[2]).festivalLexicon();
      const fs::path folder = argv[3];
      for (int i = 4; i < argc; ++i)
        writeIfChanged(folder / (std::string(argv[i]) + ".scm"),
                       lexiconFor(full, readFile(folder / (std::string(argv[i]) + ".txt"))));
      return 0;
    }
    if (mode == "text" && argc == 5) {
      auto lexicon = readLexicon(argv[2]);
      writeIfChanged(argv[4], speech_text::normalize(readFile(argv[3]), lexicon) + "\n");
      return 0;
    }
  } catch (const std::exception& e) {
    std::cerr << "orvanta_speak_scrolls: " << e.what() << "\n";
    return 1;
  }
  return usage();
}
