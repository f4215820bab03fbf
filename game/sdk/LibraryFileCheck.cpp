/*
 * Checks in widening steps, each relying on the one before: the file's kind and size, the ELF
 * header's bytes, the header's fields, then the tables those fields point to. The first defect
 * found ends the checks. The helpers answer with an empty string for no defect, and Defect puts
 * the path in front of any other answer. Of the contents, only the header and the program header
 * table are read; the section table and the segments are judged by offset and size.
 */
#include "game/sdk/LibraryFileCheck.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace vexo {
namespace {

// The process's own kind of ELF file: its class, byte order and machine.
using Header = ElfW(Ehdr);
using ProgramHeader = ElfW(Phdr);
using SectionHeader = ElfW(Shdr);
constexpr unsigned char kClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
constexpr unsigned char kByteOrder =
    __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;

class OpenFile {
public:
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer, so Defect gets to its
    // plain-file test.
    explicit OpenFile(const std::filesystem::path& path)
        : m_fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}
    ~OpenFile() {
        if (m_fd >= 0) ::close(m_fd);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int fd() const { return m_fd; }

    // Loops because pread may deliver less than asked; end of file counts as failure, so true
    // means the whole buffer was filled.
    bool ReadAt(void* buffer, std::size_t size, std::uint64_t offset) const {
        auto* out = static_cast<char*>(buffer);
        while (size > 0) {
            const ssize_t n = ::pread(m_fd, out, size, static_cast<off_t>(offset));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            out += n;
            size -= static_cast<std::size_t>(n);
            offset += static_cast<std::uint64_t>(n);
        }
        return true;
    }

private:
    int m_fd;
};

// Whether `count` entries of `entrySize` bytes from `offset` end within `fileSize`, without
// overflowing on the way.
bool TableFits(std::uint64_t offset, std::uint64_t count, std::uint64_t entrySize,
               std::uint64_t fileSize) {
    if (offset > fileSize) return false;
    // Reached only with offset <= fileSize, so the subtraction cannot wrap. With 1000 bytes,
    // offset 900 and 56-byte entries, 100 / 56 gives 1: one entry fits, two do not.
    if (entrySize != 0 && count > (fileSize - offset) / entrySize) return false;
    return true;
}

std::string HeaderDefect(const Header& h) {
    if (std::memcmp(h.e_ident, ELFMAG, SELFMAG) != 0) return "not an ELF file";
    if (h.e_ident[EI_CLASS] != kClass || h.e_ident[EI_DATA] != kByteOrder)
        return "an ELF file of another word size or byte order";
    if (h.e_type != ET_DYN) return "not a shared library";
    if (h.e_phnum == 0 || h.e_phentsize != sizeof(ProgramHeader)) return "no program header table";
    if (h.e_shnum != 0 && h.e_shentsize != sizeof(SectionHeader))
        return "a section header table of the wrong entry size";
    return {};
}

std::string CutShort(std::uint64_t size, const char* what) {
    return "cut short at " + std::to_string(size) + " bytes (its " + what + " runs past the end)";
}

// Needs a header that passed HeaderDefect: there e_phentsize was matched to sizeof(ProgramHeader),
// so the range tested here is the range read below.
std::string TablesDefect(const OpenFile& file, const Header& h, std::uint64_t size) {
    if (!TableFits(h.e_phoff, h.e_phnum, h.e_phentsize, size))
        return CutShort(size, "program header table");
    // Numbering past 0xff00 keeps the real count in the first section header; one entry is the
    // least there must be then.
    const std::uint64_t sections = h.e_shnum != 0 || h.e_shoff == 0 ? h.e_shnum : 1;
    if (!TableFits(h.e_shoff, sections, sizeof(SectionHeader), size))
        return CutShort(size, "section header table");
    std::vector<ProgramHeader> segments(h.e_phnum);
    if (!file.ReadAt(segments.data(), segments.size() * sizeof(ProgramHeader), h.e_phoff))
        return "its program header table cannot be read";
    for (const ProgramHeader& p : segments) {
        if (p.p_type != PT_LOAD) continue;
        // Compares with the bytes left instead of adding, since offset plus size could wrap.
        // p_filesz counts, not p_memsz: the memory beyond it is zero-filled and takes no file
        // bytes.
        if (p.p_offset > size || p.p_filesz > size - p.p_offset)
            return CutShort(size, "loadable segment");
    }
    return {};
}

}  // namespace

std::string LibraryFileCheck::Defect(const std::filesystem::path& path) {
    const OpenFile file(path);
    if (file.fd() < 0) return path.string() + ": " + std::strerror(errno);
    struct stat st {};
    if (::fstat(file.fd(), &st) != 0) return path.string() + ": " + std::strerror(errno);
    // Must precede the use of st_size, which gives a content length for plain files but not for
    // devices or pipes.
    if (!S_ISREG(st.st_mode)) return path.string() + ": not a plain file";
    const auto size = static_cast<std::uint64_t>(st.st_size);
    Header header{};
    if (size < sizeof header || !file.ReadAt(&header, sizeof header, 0))
        return path.string() + ": " + CutShort(size, "ELF header");
    std::string defect = HeaderDefect(header);
    if (defect.empty()) defect = TablesDefect(file, header, size);
    return defect.empty() ? defect : path.string() + ": " + defect;
}

}  // namespace vexo
