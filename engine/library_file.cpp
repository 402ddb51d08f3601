#include "engine/library_file.h"

#ifndef _WIN32
#include <link.h>
#endif

#include <cstring>
#include <limits>

#include "engine/platform.h"

namespace orvanta::engine {

#ifndef _WIN32
namespace {

// End of [offset, offset + size) lies within a file of `length` bytes, without overflow.
bool within(uint64_t offset, uint64_t size, uint64_t length) { return offset <= length && size <= length - offset; }

template <class T>
bool readAt(fs::RandomAccessFile& f, uint64_t offset, T* out) {
  f.setPosition(static_cast<int64_t>(offset));
  Bytes b = f.read(sizeof(T));
  if (b.size() != sizeof(T)) return false;
  std::memcpy(out, b.data(), sizeof(T));
  return true;
}

// The machine the running program was built for, from its own header.
int ownMachine() {
  static const int machine = [] {
    try {
      fs::RandomAccessFile self(sys::runningProgramPath());
      ElfW(Ehdr) h{};
      return readAt(self, 0, &h) ? int(h.e_machine) : -1;
    } catch (...) {
      return -1;
    }
  }();
  return machine;
}

}  // namespace

std::string sharedLibraryDefect(const std::string& path) {
  try {
    if (!fs::exists(path)) return "no such file";
    const int64_t signedLength = fs::length(path);
    if (signedLength < 0) return "unreadable length";
    const auto length = static_cast<uint64_t>(signedLength);
    fs::RandomAccessFile f(path);
    ElfW(Ehdr) h{};
    if (!readAt(f, 0, &h) || std::memcmp(h.e_ident, ELFMAG, SELFMAG) != 0) return "not a shared library";
#if __WORDSIZE == 64
    constexpr int kClass = ELFCLASS64;
#else
    constexpr int kClass = ELFCLASS32;
#endif
    if (h.e_ident[EI_CLASS] != kClass || h.e_type != ET_DYN) return "not a shared library for this program";
    if (const int own = ownMachine(); own >= 0 && h.e_machine != own) return "built for another machine";

    if (h.e_phentsize != sizeof(ElfW(Phdr)) || h.e_phnum == 0 ||
        !within(h.e_phoff, uint64_t(h.e_phnum) * sizeof(ElfW(Phdr)), length))
      return "damaged program headers";
    for (unsigned i = 0; i < h.e_phnum; ++i) {
      ElfW(Phdr) ph{};
      if (!readAt(f, h.e_phoff + uint64_t(i) * sizeof ph, &ph)) return "damaged program headers";
      if (!within(ph.p_offset, ph.p_filesz, length)) return "file cut short (a segment lies past its end)";
    }

    if (h.e_shnum > 0) {
      if (h.e_shentsize != sizeof(ElfW(Shdr)) || !within(h.e_shoff, uint64_t(h.e_shnum) * sizeof(ElfW(Shdr)), length))
        return "file cut short (section headers lie past its end)";
      for (unsigned i = 0; i < h.e_shnum; ++i) {
        ElfW(Shdr) sh{};
        if (!readAt(f, h.e_shoff + uint64_t(i) * sizeof sh, &sh)) return "damaged section headers";
        if (sh.sh_type != SHT_NOBITS && !within(sh.sh_offset, sh.sh_size, length))
          return "file cut short (a section lies past its end)";
      }
    }
    return "";
  } catch (const std::exception& e) {
    return e.what();
  }
}
#else
std::string sharedLibraryDefect(const std::string&) { return ""; }
#endif

}  // namespace orvanta::engine
