#include "materials/MaterialPickers.h"

#include "TempFolder.h"
#include "materials/IniFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace refcalc {
namespace {

using testing::cp1251;
using testing::TempFolder;
using Names = std::vector<std::string>;

const char *const kBook = "[0]\r\nName=Медь\r\nConductivity=390\r\nDensity=8930\r\n"
                          "Specific Heat=385\r\n"
                          "[1]\r\nName=Алюминий\r\nConductivity=209,5\r\nDensity=2700.0\r\n"
                          "[2]\r\nName=Латунь\r\nConductivity=108\r\n"
                          "[4]\r\nName=Титан\r\n"
                          "[-1]\r\nName=минус первая\r\nConductivity=7\r\n";

TEST(MaterialPickers, AFreshStartWithoutFiles) {
  TempFolder dir;
  const MaterialPickersFill fill = fillMaterialPickers(dir.path());
  EXPECT_EQ(fill.items, Names{""});
  EXPECT_EQ(fill.evaporatorIndex, 0);
  EXPECT_EQ(fill.condenserIndex, 0);
  const MaterialView view = showMaterial(dir.path(), 0);
  EXPECT_EQ(view.specificHeat, "1");
  EXPECT_EQ(view.conductivity, "1");
  EXPECT_EQ(view.density, "1");
  EXPECT_EQ(view.name, "none");
  EXPECT_EQ(view.conductivityValue, 1);
}

TEST(MaterialPickers, ListStopsAtTheFirstGapAndShowsTheChosenMaterial) {
  TempFolder dir;
  dir.put("materials.mat", cp1251(kBook));
  const MaterialPickersFill fill = fillMaterialPickers(dir.path());
  EXPECT_EQ(fill.items, (Names{"Медь", "Алюминий", "Латунь"}));
  EXPECT_EQ(fill.evaporatorIndex, 0);

  struct Case {
    int index;
    const char *specificHeat, *conductivity, *density, *name;
    double conductivityValue;
  } table[] = {
      {0, "385", "390", "8930", "Медь", 390},
      {1, "1", "209,5", "1", "Алюминий", 209.5}, // 2700.0 is no number under a comma locale
      {2, "1", "108", "1", "Латунь", 108},
      {3, "1", "1", "1", "none", 1},
      {-1, "1", "7", "1", "минус первая", 7}, // no selection reads section "-1"
  };
  for (const auto &c : table) {
    const MaterialView v = showMaterial(dir.path(), c.index);
    EXPECT_EQ(v.specificHeat, c.specificHeat) << c.index;
    EXPECT_EQ(v.conductivity, c.conductivity) << c.index;
    EXPECT_EQ(v.density, c.density) << c.index;
    EXPECT_EQ(v.name, c.name) << c.index;
    EXPECT_EQ(v.conductivityValue, c.conductivityValue) << c.index;
  }
}

TEST(MaterialPickers, SavedSelections) {
  struct Case {
    const char *settings; // nullptr: no compressor.ini
    int evaporator, condenser;
  } table[] = {
      {nullptr, 0, 0},
      {"[Main]\r\n", 0, 0},
      {"[Main]\r\ncombo1=2\r\ncombo4=1\r\n", 2, 1},
      {"[MAIN]\r\nCOMBO1=0x2\r\n", 2, 0},
      {"[Main]\r\ncombo1=3\r\ncombo4=-1\r\n", -1, -1}, // the list has three items
      {"[Main]\r\ncombo1=-5\r\ncombo4=abc\r\n", -1, 0},
      {"[Main]\r\ncombo1=1,0\r\ncombo4=99999999999\r\n", 0, 0},
  };
  for (const auto &c : table) {
    TempFolder dir;
    dir.put("materials.mat", cp1251(kBook));
    if (c.settings)
      dir.put("compressor.ini", c.settings);
    const MaterialPickersFill fill = fillMaterialPickers(dir.path());
    EXPECT_EQ(fill.evaporatorIndex, c.evaporator) << (c.settings ? c.settings : "none");
    EXPECT_EQ(fill.condenserIndex, c.condenser) << (c.settings ? c.settings : "none");
  }
}

TEST(MaterialPickers, SelectionsSurviveARestart) {
  TempFolder dir;
  dir.put("materials.mat", cp1251(kBook));
  dir.put("compressor.ini", "[Main]\r\ncombo1=0\r\ncombo4=0\r\ncombo2f4=1\r\n");
  saveMaterialSelections(dir.path(), 2, -1);
  EXPECT_EQ(dir.get("compressor.ini"), "[Main]\r\ncombo1=2\r\ncombo4=-1\r\ncombo2f4=1\r\n");
  const MaterialPickersFill fill = fillMaterialPickers(dir.path());
  EXPECT_EQ(fill.evaporatorIndex, 2);
  EXPECT_EQ(fill.condenserIndex, -1);
}

const char *const kInsulation = "[0]\r\nName=Пенополиуретан\r\nConductivity=0,025\r\nDensity=40\r\n"
                                "[1]\r\nname=Пробка\r\nConductivity=0.05\r\n";

TEST(InsulationPicker, FillShowAndSave) {
  TempFolder empty;
  const InsulationPickerFill none = fillInsulationPicker(empty.path());
  EXPECT_EQ(none.items, Names{""});
  EXPECT_EQ(none.index, 0);
  const InsulationView blank = showInsulation(empty.path(), 0);
  EXPECT_EQ(blank.conductivity, "0");
  EXPECT_EQ(blank.density, "0");
  EXPECT_EQ(blank.name, "none");

  TempFolder dir;
  dir.put("Insulator.mat", cp1251(kInsulation));
  EXPECT_EQ(fillInsulationPicker(dir.path()).items, (Names{"Пенополиуретан", "Пробка"}));
  const InsulationView pur = showInsulation(dir.path(), 0);
  EXPECT_EQ(pur.conductivity, "0,025");
  EXPECT_EQ(pur.density, "40");
  EXPECT_EQ(pur.name, "Пенополиуретан");
  const InsulationView cork = showInsulation(dir.path(), 1);
  EXPECT_EQ(cork.conductivity, "0");
  EXPECT_EQ(cork.name, "Пробка");

  saveInsulationSelection(dir.path(), 1);
  EXPECT_EQ(fillInsulationPicker(dir.path()).index, 1);
  saveInsulationSelection(dir.path(), 2);
  EXPECT_EQ(dir.get("compressor.ini"), "[Main]\r\ncombo2f4=2\r\n");
  EXPECT_EQ(fillInsulationPicker(dir.path()).index, -1); // beyond the two items
  const InsulationView unselected = showInsulation(dir.path(), -1);
  EXPECT_EQ(unselected.conductivity, "0");
  EXPECT_EQ(unselected.name, "none");
}

// The windows created together read each book once; every answer is the one of the
// functions that read the files themselves.
TEST(BookReadings, AnswerAsTheFunctionsThatReadTheFiles) {
  struct Case {
    const char *what;
    const char *materials, *insulation, *settings; // nullptr: no such file
  } table[] = {
      {"no files", nullptr, nullptr, nullptr},
      {"books and selections", kBook, kInsulation,
       "[Main]\r\ncombo1=2\r\ncombo4=-1\r\ncombo2f4=1\r\n"},
      {"selections beyond the lists", kBook, kInsulation,
       "[Main]\r\ncombo1=3\r\ncombo4=7\r\ncombo2f4=2\r\n"},
      {"empty books", "", "", "[Main]\r\n"},
  };
  for (const Case &c : table) {
    TempFolder dir;
    if (c.materials)
      dir.put("materials.mat", cp1251(c.materials));
    if (c.insulation)
      dir.put("Insulator.mat", cp1251(c.insulation));
    if (c.settings)
      dir.put("compressor.ini", c.settings);
    BookReadings books(dir.path());
    const MaterialPickersFill fill = fillMaterialPickers(dir.path());
    const MaterialPickersFill shared = books.materialPickers();
    EXPECT_EQ(shared.items, fill.items) << c.what;
    EXPECT_EQ(shared.evaporatorIndex, fill.evaporatorIndex) << c.what;
    EXPECT_EQ(shared.condenserIndex, fill.condenserIndex) << c.what;
    for (int index = -1; index <= 5; ++index) {
      const MaterialView a = books.material(index), b = showMaterial(dir.path(), index);
      EXPECT_EQ(a.name, b.name) << c.what << " " << index;
      EXPECT_EQ(a.specificHeat, b.specificHeat) << c.what << " " << index;
      EXPECT_EQ(a.conductivity, b.conductivity) << c.what << " " << index;
      EXPECT_EQ(a.density, b.density) << c.what << " " << index;
      EXPECT_EQ(a.conductivityValue, b.conductivityValue) << c.what << " " << index;
      const InsulationView x = books.insulation(index), y = showInsulation(dir.path(), index);
      EXPECT_EQ(x.name, y.name) << c.what << " " << index;
      EXPECT_EQ(x.conductivity, y.conductivity) << c.what << " " << index;
      EXPECT_EQ(x.density, y.density) << c.what << " " << index;
    }
    const InsulationPickerFill insulation = books.insulationPicker();
    EXPECT_EQ(insulation.items, fillInsulationPicker(dir.path()).items) << c.what;
    EXPECT_EQ(insulation.index, fillInsulationPicker(dir.path()).index) << c.what;
  }
}

TEST(BookReadings, KeepTheBooksAsFirstReadAndRefuseATooLargeOneAtEveryAsk) {
  TempFolder dir;
  dir.put("materials.mat", cp1251(kBook));
  BookReadings books(dir.path());
  EXPECT_EQ(books.materialPickers().items, (Names{"Медь", "Алюминий", "Латунь"}));
  dir.put("materials.mat", cp1251("[0]\r\nName=Сталь\r\n"));
  // A window filled later in the same start-up shows the same list as the first.
  EXPECT_EQ(books.materialPickers().items, (Names{"Медь", "Алюминий", "Латунь"}));
  EXPECT_EQ(books.material(1).name, "Алюминий");
  // A fresh reading sees the file as it is now.
  EXPECT_EQ(BookReadings(dir.path()).materialPickers().items, Names{"Сталь"});

  // Over 64 MB (sparse): each window that asks is told, as by fillInsulationPicker.
  const std::string big = dir.file("Insulator.mat");
  ASSERT_EQ(::truncate(dir.file("materials.mat").c_str(), 0), 0);
  { std::ofstream(big, std::ios::binary) << "x"; }
  ASSERT_EQ(::truncate(big.c_str(), off_t{65} * 1024 * 1024), 0);
  BookReadings tooLarge(dir.path());
  std::string expected;
  try {
    fillInsulationPicker(dir.path());
  } catch (const DataFileTooLarge &e) {
    expected = e.what();
  }
  ASSERT_NE(expected, "");
  for (int ask = 0; ask < 2; ++ask) {
    try {
      tooLarge.insulationPicker();
      ADD_FAILURE() << "no refusal at ask " << ask;
    } catch (const DataFileTooLarge &e) {
      EXPECT_EQ(std::string(e.what()), expected);
    }
    EXPECT_THROW(tooLarge.insulation(0), DataFileTooLarge);
  }
  EXPECT_EQ(tooLarge.materialPickers().items, Names{""}); // the other book reads as ever
}

TEST(InsulationPicker, LayerConductivity) {
  TempFolder dir;
  EXPECT_EQ(insulationLayerConductivity(dir.path(), 0), 1);
  dir.put("Insulator.mat", cp1251(kInsulation));
  struct Case {
    int number;
    double expected;
  } table[] = {{0, 0.025}, {1, 1}, {2, 1}, {-1, 1}};
  for (const auto &c : table)
    EXPECT_EQ(insulationLayerConductivity(dir.path(), c.number), c.expected) << c.number;
}

} // namespace
} // namespace refcalc
