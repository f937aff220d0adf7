#pragma once
// Where the data files live and the file-level procedures on the reference books.
#include <string>
#include <vector>

namespace refcalc {

// Folder of the running program file, with its trailing separator.
std::string programFolder();

// folder + name; folder carries its trailing separator (one is added if missing).
std::string dataPath(const std::string &folder, const std::string &name);

// A book's section name for entry k: k in decimal.
std::string sectionName(int k);

// Names of a book: entry 0 always (empty for a missing file), then on while the
// next section's "Name" is not empty; a gap or an empty name ends the list.
std::vector<std::string> enumerateBook(const std::string &bookPath);
class IniSnapshot;
// The same of a book already read.
std::vector<std::string> enumerateBook(const IniSnapshot &book);

// Ceramic list: keys "1", "2", ... of section "Material" up to the first empty value.
std::vector<std::string> enumerateCeramicList(const std::string &listPath);

enum class BookKind {
  HeatExchanger, // "Name", "Conductivity", "Density", "Specific Heat"
  Insulation,    // "Name", "Conductivity", "Density"
};

// Rewrites the book without entry `skip` of the `count` entries its list shows, through
// the scratch file, which ends up renamed over the book so the book is never missing in
// between. A one-entry book ends with no file. Throws WriteError when a write is refused;
// the book then keeps all its entries and the scratch file is gone.
void rewriteBookWithout(const std::string &bookPath, const std::string &scratchPath, int count,
                        int skip, BookKind kind);

// A ceramic material name that may become a file name in the `material` folder: not
// empty, no path separator of either kind, not "." or "..", no control or reserved characters.
bool isSafeMaterialName(const std::string &name);
// Why a name is refused, as the box says it ("Недопустимое имя материала: символ «/»");
// empty for a safe name.
std::string materialNameProblem(const std::string &name);

} // namespace refcalc
