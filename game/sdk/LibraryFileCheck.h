// Looks at a shared library file before the dynamic loader maps it. The loader trusts the file's
// tables: a library cut short (an interrupted copy, a full disk) has segments that end past the
// end of the file, and touching their pages kills the process with SIGBUS. A file whose header is
// not one this process can load, or whose program header table, section header table or loadable
// segments do not lie inside it, is refused before it is loaded.
#pragma once

#include <filesystem>
#include <string>

namespace vexo {

class LibraryFileCheck {
public:
    // Why the file cannot be loaded ("...: cut short at 4096 bytes ..."), or empty when its
    // header and tables are whole. Reads through one descriptor: the size and the tables are
    // those of the same file.
    static std::string Defect(const std::filesystem::path& path);
};

}  // namespace vexo
