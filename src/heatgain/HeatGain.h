#pragma once
// The press of "Сопротивление": conductance of a room envelope and the heat flows.
#include <string>
#include <vector>

namespace refcalc::heatgain {

// One list row: its caption, then its sub-items, all text as stored in the list.
using ListRow = std::vector<std::string>;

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

// Throws ConversionError for a text that is not a number (before anything is shown).
void Button2Click(const HeatGainInput &in, HeatGainOutput &out);

} // namespace refcalc::heatgain
