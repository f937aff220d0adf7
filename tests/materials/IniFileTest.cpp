#include "materials/IniFile.h"

#include "TempFolder.h"
#include "calc/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>

namespace refcalc {
namespace {

using testing::TempFolder;

// Bytes of a literal, NUL bytes included.
template <size_t N> std::string raw(const char (&s)[N]) { return std::string(s, N - 1); }

std::string repeat(const std::string &unit, size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i)
    s += unit;
  return s;
}

TEST(IniFile, CyrillicRoundTripIsWindows1251WithCrLf) {
  TempFolder dir;
  IniFile ini(dir.file("a.ini"));
  ini.WriteString("Медь", "Имя", "Латунь");
  ini.WriteFloat("Медь", "Conductivity", 0.75);
  EXPECT_EQ(dir.get("a.ini"), "[\xCC\xE5\xE4\xFC]\r\n"
                              "\xC8\xEC\xFF=\xCB\xE0\xF2\xF3\xED\xFC\r\n"
                              "Conductivity=0,75\r\n");
  EXPECT_EQ(ini.ReadString("Медь", "Имя", ""), "Латунь");
  EXPECT_EQ(ini.ReadFloat("Медь", "Conductivity", 0), 0.75);
  // Another object on the same path sees the file as it stands: nothing is cached.
  IniFile other(dir.file("a.ini"));
  other.WriteString("Медь", "Имя", "Бронза");
  EXPECT_EQ(ini.ReadString("Медь", "Имя", ""), "Бронза");
}

TEST(IniFile, NamesMatchWithoutRegardToCase) {
  const std::string upper = "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯЂЃЉЊЌЋЏЎЈҐЄЇІЅABCXYZ";
  const std::string lower = "абвгдеёжзийклмнопрстуфхцчшщъыьэюяђѓљњќћџўјґєїіѕabcxyz";
  struct Case {
    std::string writeSection, writeKey, readSection, readKey;
  } table[] = {
      {"Main", "Name", "MAIN", "name"}, {"0", "name", "0", "NAME"},
      {"Медь", "Ключ", "МЕДЬ", "кЛЮЧ"}, {upper, upper, lower, lower},
      {lower, lower, upper, upper},
  };
  for (const auto &c : table) {
    TempFolder dir;
    IniFile ini(dir.file("a.ini"));
    ini.WriteString(c.writeSection, c.writeKey, "v1");
    EXPECT_EQ(ini.ReadString(c.readSection, c.readKey, "def"), "v1") << c.readKey;
    // The same key in another case is rewritten in place, keeping its stored spelling.
    ini.WriteString(c.readSection, c.readKey, "v2");
    EXPECT_EQ(ini.ReadString(c.writeSection, c.writeKey, "def"), "v2") << c.writeKey;
    const std::string bytes = dir.get("a.ini");
    EXPECT_EQ(bytes.find("v1"), std::string::npos);
    EXPECT_EQ(bytes.find("v2"), bytes.rfind("v2")) << "key written twice: " << c.writeKey;
  }
  // Letters that only look alike stay different keys.
  TempFolder dir;
  IniFile ini(dir.file("a.ini"));
  ini.WriteString("s", "Е", "ye");
  ini.WriteString("s", "И", "i");
  EXPECT_EQ(ini.ReadString("s", "Ё", "def"), "def");
  EXPECT_EQ(ini.ReadString("s", "й", "def"), "def");
  EXPECT_EQ(ini.ReadString("s", "е", "def"), "ye");
}

TEST(IniFile, WritesKeepOrderAppendKeysAtSectionEndAndSectionsAtFileEnd) {
  TempFolder dir;
  dir.put("a.ini", "; books\n[A]\nx=1\ny = 2\n\n[B]\nz=3");
  IniFile ini(dir.file("a.ini"));
  ini.WriteString("A", "x", "9");
  ini.WriteString("a", "w", "4");
  ini.WriteString("C", "k", "5");
  ini.WriteString("B", "q", "6");
  EXPECT_EQ(dir.get("a.ini"), "; books\r\n[A]\r\nx=9\r\ny = 2\r\nw=4\r\n\r\n[B]\r\nz=3\r\nq=6\r\n"
                              "[C]\r\nk=5\r\n");
  EXPECT_EQ(dir.listing(), std::vector<std::string>{"a.ini"}) << "temporary file left behind";
}

TEST(IniFile, WriteStringsAppliesAllInOrder) {
  TempFolder dir;
  IniFile ini(dir.file("b.mat"));
  ini.WriteStrings({{"0", "Name", "Медь"},
                    {"1", "Name", "Алюминий"},
                    {"0", "Density", "8930"},
                    {"0", "name", "Медь М1"}});
  EXPECT_EQ(dir.get("b.mat"), "[0]\r\nName=\xCC\xE5\xE4\xFC \xCC"
                              "1\r\nDensity=8930\r\n"
                              "[1]\r\nName=\xC0\xEB\xFE\xEC\xE8\xED\xE8\xE9\r\n");
}

TEST(IniFile, ReadsAsThePrivateProfileFunctionsDid) {
  TempFolder dir;
  dir.put("a.ini", testing::cp1251("Name=before any section\r\n"
                                   "[0]\r\n"
                                   "just text\r\n"
                                   "; Name=comment\r\n"
                                   "  Name  =  Медь  \r\n"
                                   "Name=second key of the name\r\n"
                                   "eq = a=b = c\r\n"
                                   "tab\t=\tvalue\t\r\n"
                                   "empty=\r\n"
                                   "[ Spaced ]\r\n"
                                   "k=spaced\r\n"
                                   "[0]\r\n"
                                   "Name=second section of the name\r\n"
                                   "Other=only in the twin\r\n"));
  struct Case {
    const char *section, *key, *expected;
  } table[] =
      {
          {"0", "Name", "Медь"},     {"0", "eq", "a=b = c"},    {"0", "tab", "value"},
          {"0", "empty", ""},        {"0", "just text", "def"}, {"0", "; Name", "def"},
          {"0", "Other", "def"}, // the first section of a name is the one read
          {"Spaced", "k", "spaced"}, {"", "Name", "def"},       {"1", "Name", "def"},
      };
  IniFile ini(dir.file("a.ini"));
  for (const auto &c : table)
    EXPECT_EQ(ini.ReadString(c.section, c.key, "def"), c.expected) << c.section << "/" << c.key;
}

TEST(IniFile, ValuesAreTrimmedAndCutAt2047Characters) {
  TempFolder dir;
  dir.put("a.ini", "[s]\r\nlatin=   " + repeat("a", 3000) + "   \r\n" +
                       "cyr=" + repeat("\xDF", 2100) + "\r\nexact=" + repeat("b", 2047) + "\r\n");
  IniFile ini(dir.file("a.ini"));
  EXPECT_EQ(ini.ReadString("s", "latin", ""), repeat("a", 2047));
  EXPECT_EQ(ini.ReadString("s", "cyr", ""), repeat("Я", 2047));
  EXPECT_EQ(ini.ReadString("s", "exact", ""), repeat("b", 2047));
  // A long value is written whole; only reading stops at the limit.
  ini.WriteString("s", "long", repeat("c", 5000));
  EXPECT_NE(dir.get("a.ini").find(repeat("c", 5000)), std::string::npos);
}

TEST(IniFile, NumbersReadAndWrite) {
  TempFolder dir;
  dir.put("a.ini", "[n]\r\n"
                   "half=0,5\r\nstop=0.5\r\nexp= 1,5E3 \r\nword=abc\r\nnone=\r\n"
                   "hex=0x1F\r\nint=12\r\nneg=-3\r\nfrac=1,5\r\ntail=12abc\r\nbig=99999999999\r\n");
  IniFile ini(dir.file("a.ini"));
  struct FloatCase {
    const char *key;
    double expected;
  } floats[] = {{"half", 0.5}, {"stop", -7}, {"exp", 1500}, {"word", -7},
                {"none", -7},  {"int", 12},  {"absent", -7}};
  for (const auto &c : floats)
    EXPECT_EQ(ini.ReadFloat("n", c.key, -7), c.expected) << c.key;
  struct IntCase {
    const char *key;
    int expected;
  } ints[] = {{"hex", 31},  {"int", 12},  {"neg", -3}, {"frac", -7},
              {"tail", -7}, {"none", -7}, {"big", -7}, {"half", -7}};
  for (const auto &c : ints)
    EXPECT_EQ(ini.ReadInteger("n", c.key, -7), c.expected) << c.key;

  TempFolder out;
  IniFile w(out.file("w.ini"));
  w.WriteFloat("f", "a", 0.5);
  w.WriteFloat("f", "b", 1e-5);
  w.WriteFloat("f", "c", 1.0);
  w.WriteFloat("f", "d", -INFINITY);
  w.WriteInteger("f", "e", -1);
  w.WriteInteger("f", "g", 2147483647);
  EXPECT_EQ(out.get("w.ini"),
            "[f]\r\na=0,5\r\nb=1E-5\r\nc=1\r\nd=-INF\r\ne=-1\r\ng=2147483647\r\n");
  EXPECT_EQ(w.ReadFloat("f", "b", 0), 1e-5);
  EXPECT_EQ(w.ReadInteger("f", "g", 0), 2147483647);
}

TEST(IniFile, CharactersWithoutAWindows1251FormAndUndefinedBytes) {
  TempFolder dir;
  // 0x98 is the one byte the code page leaves undefined.
  dir.put("a.ini", "[s]\r\nodd=a\x98z\r\nkeep=\x98\r\n");
  IniFile ini(dir.file("a.ini"));
  EXPECT_EQ(ini.ReadString("s", "odd", ""), "a\xEF\xBF\xBDz");
  ini.WriteString("s", "cjk", "x日本y");
  ini.WriteString("s", "broken", "a\xFF\xC3z");
  ini.WriteString("s", "euro", "5 €");
  // Untouched lines keep their bytes; what has no form becomes "?".
  EXPECT_EQ(dir.get("a.ini"),
            "[s]\r\nodd=a\x98z\r\nkeep=\x98\r\ncjk=x??y\r\nbroken=a??z\r\neuro=5 \x88\r\n");
  EXPECT_EQ(ini.ReadString("s", "euro", ""), "5 €");
  EXPECT_EQ(ini.ReadString("s", "cjk", ""), "x??y");
}

TEST(IniFile, LineBreaksInAValueCannotForgeKeys) {
  TempFolder dir;
  IniFile ini(dir.file("a.ini"));
  ini.WriteString("0", "Name", "Медь\r\n[1]\r\nName=чужой\n");
  EXPECT_EQ(ini.ReadString("1", "Name", "def"), "def");
  EXPECT_EQ(ini.ReadString("0", "Name", ""), "Медь  [1]  Name=чужой");
}

TEST(IniFile, BadFilesReadAsDefaults) {
  struct Case {
    const char *what;
    std::string bytes;
  } table[] = {
      {"empty", ""},
      {"no sections", testing::cp1251("Name=Медь\r\nConductivity=5\r\n")},
      {"garbage", "\x01\x02\xFF\xFE]]]===[[[\r\n\r\n=\r\n[\r\n]\r\n"},
      {"unterminated header", testing::cp1251("[0\r\nName=Медь\r\nConductivity=5\r\n")},
      {"long line", "[0]\r\n" + repeat("x", 100000) + "\r\nName\r\n"},
      {"long unterminated header", "[" + repeat("0", 100000)},
      {"NUL bytes", raw("\0[0]\r\nName\0=x\r\n[1\0]\r\nName=y\r\n")},
      {"only NUL", std::string(4096, '\0')},
      {"invalid bytes", "[0\x98]\r\n\x98\x98\x98\r\n"},
      {"binary", raw("\x7F"
                     "ELF\x02\x01\x01\0\0\0[0\x0A\x0D")},
  };
  for (const auto &c : table) {
    TempFolder dir;
    dir.put("a.mat", c.bytes);
    IniFile ini(dir.file("a.mat"));
    EXPECT_EQ(ini.ReadString("0", "Name", "def"), "def") << c.what;
    EXPECT_EQ(ini.ReadString("1", "Name", "def"), "def") << c.what;
    EXPECT_EQ(ini.ReadFloat("0", "Conductivity", 1), 1) << c.what;
    EXPECT_EQ(ini.ReadInteger("0", "Conductivity", 7), 7) << c.what;
    // A bad file is still written to without losing what it held.
    ini.WriteString("0", "Name", "Медь");
    EXPECT_EQ(ini.ReadString("0", "Name", "def"), "Медь") << c.what;
  }
  TempFolder dir;
  EXPECT_EQ(IniFile(dir.file("missing.mat")).ReadString("0", "Name", "def"), "def");
  std::filesystem::create_directory(dir.file("folder.mat"));
  EXPECT_EQ(IniFile(dir.file("folder.mat")).ReadString("0", "Name", "def"), "def");
  EXPECT_EQ(IniFile(dir.file("nofolder/x.mat")).ReadInteger("0", "n", 3), 3);
  // A pipe in place of the file reads as defaults at once and takes no write.
  ASSERT_EQ(::mkfifo(dir.file("pipe.ini").c_str(), 0644), 0);
  IniFile pipe(dir.file("pipe.ini"));
  EXPECT_EQ(pipe.ReadInteger("Main", "combo1", 4), 4);
  EXPECT_THROW(pipe.WriteInteger("Main", "combo1", 1), WriteError);
}

TEST(IniFile, ValidEntryAfterALongLineIsStillRead) {
  TempFolder dir;
  dir.put("a.mat", "[0]\r\n" + repeat("x", 100000) + "\r\nName=\xCC\xE5\xE4\xFC\r\n");
  EXPECT_EQ(IniFile(dir.file("a.mat")).ReadString("0", "Name", ""), "Медь");
}

void expectRefused(const std::string &path, const std::function<void()> &write) {
  try {
    write();
    ADD_FAILURE() << "write to " << path << " succeeded";
  } catch (const WriteError &e) {
    EXPECT_EQ(std::string(e.what()), "Unable to write to " + path);
  }
}

TEST(IniFile, RefusedWritesReportThePathAndLeaveNoTrace) {
  TempFolder dir;
  // A folder that is a regular file refuses every user, root included.
  dir.put("plain", "x");
  const std::string inFile = dir.file("plain/compressor.ini");
  expectRefused(inFile, [&] { IniFile(inFile).WriteInteger("Main", "combo1", 2); });
  const std::string noFolder = dir.file("material/Корунд.mat");
  expectRefused(noFolder, [&] { IniFile(noFolder).WriteString("Main", "Lambda", "30"); });
  // A folder standing where the file should be stays as it is.
  std::filesystem::create_directory(dir.file("books.mat"));
  const std::string folder = dir.file("books.mat");
  expectRefused(folder, [&] { IniFile(folder).WriteString("0", "Name", "x"); });
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(dir.listing(), (std::vector<std::string>{"books.mat", "plain"}));
}

TEST(IniFile, ReadOnlyFolderKeepsTheOldFile) {
  TempFolder dir;
  if (!testing::permissionsAreEnforced(dir))
    GTEST_SKIP() << "running with rights that ignore folder permissions";
  const std::string old = "[Main]\r\ncombo1=1\r\n";
  dir.put("compressor.ini", old);
  ::chmod(dir.path().c_str(), 0555);
  const std::string path = dir.file("compressor.ini");
  expectRefused(path, [&] { IniFile(path).WriteInteger("Main", "combo1", 2); });
  ::chmod(dir.path().c_str(), 0755);
  EXPECT_EQ(dir.get("compressor.ini"), old);
  EXPECT_EQ(dir.listing(), std::vector<std::string>{"compressor.ini"});
}

TEST(IniFile, ReplacementKeepsTheFileModeAndALink) {
  TempFolder dir;
  dir.put("a.ini", "[s]\r\nk=1\r\n");
  ::chmod(dir.file("a.ini").c_str(), 0600);
  IniFile(dir.file("a.ini")).WriteString("s", "k", "2");
  struct stat st {};
  ASSERT_EQ(::stat(dir.file("a.ini").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // A new file gets the mode a plain creation would give it.
  const mode_t saved = ::umask(027);
  IniFile(dir.file("new.ini")).WriteString("s", "k", "1");
  ::umask(saved);
  ASSERT_EQ(::stat(dir.file("new.ini").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);

  std::filesystem::create_symlink(dir.file("a.ini"), dir.file("link.ini"));
  IniFile(dir.file("link.ini")).WriteString("s", "k", "3");
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.ini")));
  EXPECT_EQ(dir.get("a.ini"), "[s]\r\nk=3\r\n");
}

TEST(IniFile, ANameNearTheFileNameLimitIsStillWritten) {
  TempFolder dir;
  // 250 bytes: the name itself fits, the name with a temporary suffix would not.
  const std::string name = std::string(246, 'a') + ".ini";
  IniFile ini(dir.file(name));
  ini.WriteString("s", "k", "1");
  ini.WriteString("s", "k", "2");
  EXPECT_EQ(dir.get(name), "[s]\r\nk=2\r\n");
  EXPECT_EQ(dir.listing(), std::vector<std::string>{name});
}

} // namespace
} // namespace refcalc
