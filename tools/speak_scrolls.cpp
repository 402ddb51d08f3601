// Writes what the synthesiser reads for the scroll readings:
//   scrolls <level folder> <pronunciation list> <out folder>: one text a scroll, l<id>_s<k>.txt
//   lexicon <pronunciation list> <out.scm>: the list's stresses as the synthesiser's lexicon
//   text <pronunciation list> <in.txt> <out.txt>: one text file, for trying sentences out
//   report <level folder | levels folder> <pronunciation list> <homograph list> [all]: the stress
//     the synthesiser will give every word of the readings that neither its dictionary nor the list
//     holds (with "all": every word), and every homograph written without a stress mark
//   lexicons <pronunciation list> <folder> <reading>...: for each reading, <folder>/<reading>.scm,
//     the lexicon with only the entries whose words <folder>/<reading>.txt uses
// A file is rewritten only when its words change, so a reading is made again only then.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <tuple>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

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

// --- The stress report --------------------------------------------------------------------

#ifndef ORVANTA_FESTIVAL
#define ORVANTA_FESTIVAL "festival"
#endif

struct Place {
  std::string level;
  int line = 0;
};

std::vector<std::string> sourceLines(const std::string& source) {
  std::vector<std::string> lines;
  std::istringstream in(source);
  for (std::string l; std::getline(in, l);) lines.push_back(speech_text::foldWord(l));
  return lines;
}

// The first line from `from` (counted from 1) up to the next section that holds the word, else `from`.
int lineOf(const std::vector<std::string>& lines, int from, const std::string& word) {
  const std::string w = speech_text::foldWord(word);
  for (int k = from; k <= static_cast<int>(lines.size()); ++k) {
    if (k > from && lines[k - 1].rfind("==", 0) == 0) break;
    if (lines[k - 1].find(w) != std::string::npos) return k;
  }
  return from;
}

// The words of a reading as the synthesiser meets them: letters, "+" and inner hyphens.
std::vector<std::string> readingWords(const std::string& reading) {
  std::vector<std::string> out;
  std::string cur;
  auto flush = [&]() {
    while (!cur.empty() && cur.back() == '-') cur.pop_back();
    if (!cur.empty()) out.push_back(cur);
    cur.clear();
  };
  for (size_t i = 0; i < reading.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(reading[i]);
    if (c >= 0x80 || c == '+' || (c == '-' && !cur.empty())) {
      cur += reading[i];
    } else {
      flush();
    }
  }
  flush();
  return out;
}

// The word with U+0301 after the vowel of its stressed syllable (counted from 1; 0 when none).
std::string withMark(const std::string& word, int syllable) {
  static const std::string vowels[] = {"а", "е", "ё", "и", "о", "у", "ы", "э", "ю", "я"};
  std::string out;
  int count = 0;
  for (size_t i = 0; i < word.size();) {
    size_t len = (static_cast<unsigned char>(word[i]) >= 0xC0) ? 2 : 1;
    std::string letter = word.substr(i, len);
    out += letter;
    if (std::find(std::begin(vowels), std::end(vowels), letter) != std::end(vowels) && ++count == syllable)
      out += "\u0301";
    i += len;
  }
  return out;
}

int vowelCount(const std::string& word) {
  int n = 0;
  for (const char* v : {"а", "е", "ё", "и", "о", "у", "ы", "э", "ю", "я"})
    for (size_t at = word.find(v); at != std::string::npos; at = word.find(v, at + 1)) ++n;
  return n;
}

struct Stress {
  bool known = false;  // in the synthesiser's dictionary
  int syllable = 0;
};

// Asks the synthesiser, with the voice and lexicon the readings use, for each word's stress.
std::map<std::string, Stress> festivalStress(const std::set<std::string>& words, const speech_text::Lexicon& lexicon) {
  std::map<std::string, Stress> out;
  if (words.empty()) return out;
  char dirTemplate[] = "/tmp/orvanta_stress_XXXXXX";
  if (!mkdtemp(dirTemplate)) throw std::runtime_error("cannot make a temporary folder");
  const fs::path dir = dirTemplate;
  struct Cleanup {
    fs::path dir;
    ~Cleanup() {
      std::error_code ec;
      fs::remove_all(dir, ec);
    }
  } cleanup{dir};
  // The words hold Russian letters, "+" and "-" only (the normaliser refuses anything else), so
  // none can leave its string.
  std::string script = "(voice_msu_ru_nsh_clunits)\n" + lexicon.festivalLexicon() +
                       "(define (orvanta_dump w)\n"
                       "  (let ((entry (lex.lookup w nil)) (n 0) (at 0))\n"
                       "    (mapcar (lambda (syl) (set! n (+ n 1)) (if (> (cadr syl) 0) (set! at n)))\n"
                       "            (car (cddr entry)))\n"
                       "    (format t \"%s %s %d\\n\" w (if (lex.lookup_all w) \"1\" \"0\") at)))\n";
  for (const std::string& w : words) {
    if (w.find_first_of("\"\\()';") != std::string::npos) continue;
    script += "(orvanta_dump \"" + w + "\")\n";
  }
  writeIfChanged(dir / "dump.scm", script);
  const std::string scriptPath = (dir / "dump.scm").string(), outPath = (dir / "dump.txt").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<std::string> args = {ORVANTA_FESTIVAL, "-b", scriptPath};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw std::runtime_error(std::string("cannot start festival: ") + std::strerror(rc));
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("festival failed on the stress dump");
  std::istringstream in(readFile(outPath));
  std::string word, known;
  int syllable = 0;
  while (in >> word >> known >> syllable) out[word] = Stress{known == "1", syllable};
  return out;
}

std::vector<fs::path> levelFolders(const fs::path& folder) {
  if (fs::exists(folder / "text.txt")) return {folder};
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.is_directory() && fs::exists(e.path() / "text.txt")) out.push_back(e.path());
  std::sort(out.begin(), out.end(), [](const fs::path& a, const fs::path& b) {
    // level2 before level10
    auto key = [](const fs::path& p) {
      std::string n = p.filename().string();
      size_t d = n.find_first_of("0123456789");
      long num = d == std::string::npos ? 0 : std::strtol(n.c_str() + d, nullptr, 10);
      return std::make_pair(num, n);
    };
    return key(a) < key(b);
  });
  return out;
}

int report(const fs::path& folder, const speech_text::Lexicon& lexicon, const speech_text::Homographs& homographs,
           bool all) {
  struct Found {
    Place first;
    int count = 0;
  };
  std::map<std::string, Found> words;  // spoken word form -> where first met
  std::vector<std::string> lines;     // homographs and refusals, in text order
  int problems = 0;
  for (const fs::path& dir : levelFolders(folder)) {
    const fs::path file = dir / "text.txt";
    const std::string source = readFile(file);
    const auto folded = sourceLines(source);
    const auto level = level_text::parse(source, file.string());
    const std::string name = dir.filename().string();
    for (size_t k = 0; k < level.scrolls.size(); ++k) {
      const auto& scroll = level.scrolls[k];
      const std::string at = name + "/text.txt:";
      std::string reading;
      try {
        reading = speech_text::scrollReading(scroll.title, scroll.text, lexicon);
      } catch (const speech_text::BadInput& e) {
        lines.push_back(at + std::to_string(scroll.line) + ": cannot be read: " + e.what());
        ++problems;
        continue;
      }
      for (const std::string& form : homographs.unmarkedIn(scroll.title + "\n" + scroll.text)) {
        lines.push_back(at + std::to_string(lineOf(folded, scroll.line, form)) + ": homograph \"" + form +
                        "\" without a stress mark: " + *homographs.find(form));
        ++problems;
      }
      for (const std::string& w : readingWords(reading)) {
        std::string f = speech_text::foldWord(w);
        if (f.find('+') != std::string::npos || lexicon.speaks(f)) continue;
        auto& found = words[f];
        if (found.count++ == 0) found.first = Place{name, lineOf(folded, scroll.line, f)};
      }
    }
  }
  std::set<std::string> asked;
  for (const auto& [w, f] : words) asked.insert(w);
  const auto stress = festivalStress(asked, lexicon);
  std::vector<std::pair<Place, std::string>> rows;
  for (const auto& [w, f] : words) {
    auto it = stress.find(w);
    if (it == stress.end()) continue;
    if (it->second.known && !all) continue;
    // A word of one vowel, or one stressed on its "ё", can only be stressed so.
    const std::string marked = withMark(w, it->second.syllable);
    if (!all && (vowelCount(w) < 2 || marked.find("ё\u0301") != std::string::npos)) continue;
    rows.push_back({f.first, w + " -> " + marked +
                                 (it->second.known ? "" : " (not in the dictionary)") +
                                 (f.count > 1 ? ", " + std::to_string(f.count) + " times" : "")});
  }
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
    return std::tie(a.first.level, a.first.line) < std::tie(b.first.level, b.first.line);
  });
  for (const auto& l : lines) std::cout << l << "\n";
  for (const auto& [place, text] : rows)
    std::cout << place.level << "/text.txt:" << place.line << ": " << text << "\n";
  std::cout << problems << " homographs without a mark or unreadable scrolls; " << rows.size()
            << (all ? " word forms\n" : " word forms the dictionary lacks\n");
  return 0;
}

int usage() {
  std::cerr << "usage: orvanta_speak_scrolls scrolls <level folder> <pronunciations> <out folder>\n"
               "       orvanta_speak_scrolls lexicon <pronunciations> <out.scm>\n"
               "       orvanta_speak_scrolls text <pronunciations> <in.txt> <out.txt>\n"
               "       orvanta_speak_scrolls lexicons <pronunciations> <folder> <reading>...\n"
               "       orvanta_speak_scrolls report <level or levels folder> <pronunciations> <homographs> [all]\n";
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
    if (mode == "report" && (argc == 5 || (argc == 6 && std::string(argv[5]) == "all"))) {
      auto lexicon = readLexicon(argv[3]);
      auto homographs = speech_text::Homographs::parse(readFile(argv[4]), argv[4]);
      return report(argv[2], lexicon, homographs, argc == 6);
    }
  } catch (const std::exception& e) {
    std::cerr << "orvanta_speak_scrolls: " << e.what() << "\n";
    return 1;
  }
  return usage();
}
