#pragma once
// The press of "Сопротивление": conductance of a room envelope and the heat flows.
#include "calc/Errors.h"

#include <string>
#include <vector>

namespace refcalc::heatgain {

// One list row: its caption, then its sub-items, all text as stored in the list.
using ListRow = std::vector<std::string>;

// Texts per row: the caption and 7 sub-items (enclosures), 9 sub-items (windows).
inline constexpr int kEnclosureRowTexts = 8;
inline constexpr int kWindowRowTexts = 10;
// The ten enclosure types ("Стена 1" ... "Цоколь 4"), the two window layer materials,
// the two door materials and the four door locations.
inline constexpr int kEnclosureTypeCount = 10;
inline constexpr int kWindowMaterialCount = 2;
inline constexpr int kDoorMaterialCount = 2;
inline constexpr int kDoorLocationCount = 4;

class HeatGainInput {
public:
  virtual ~HeatGainInput() = default;
  virtual std::string text(const std::string &component) const = 0;     // "Edit16"
  virtual int itemIndex(const std::string &component) const = 0;        // "ComboBox5"
  virtual std::vector<ListRow> rows(const std::string &list) const = 0; // "ListView1", "ListView2"
  // Conductivity of insulation material `materialNumber`, read at the press (1 when missing).
  virtual double layerConductivity(int materialNumber) const = 0;
};

class HeatGainOutput {
public:
  virtual ~HeatGainOutput() = default;
  virtual void showResults() = 0;                      // shows Form5, brought to the front
  virtual void resultAdd(const std::string &line) = 0; // appends to Form5's memo
};

// A row shorter than its list's columns, or a type, window material, door material or
// door location number outside its table. The window never holds one (its lists are
// filled from pick-only lists), so this guards the tables rather than the user:
// "List index out of bounds (N)", like any list read past its end.
class ListIndexError : public UserError {
public:
  explicit ListIndexError(long long index);
};

// Throws ConversionError for a text that is not a number, ListIndexError for a number
// outside its table; both before anything is shown or written.
void Button2Click(const HeatGainInput &in, HeatGainOutput &out);

} // namespace refcalc::heatgain
