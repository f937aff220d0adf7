#include "heatgain/HeatGain.h"
#include "heatgain/HeatGainFields.h"

#include "base/Convert.h"

#include <cstddef>
#include <string_view>

namespace refcalc::heatgain {

ListIndexError::ListIndexError(long long index)
    : PlatformError("List index out of bounds (" + std::to_string(index) + ")") {}

namespace {

int checkedIndex(int index, int count) {
  if (index < 0 || index >= count)
    throw ListIndexError(index);
  return index;
}

// Sub-item k of a row sits after the caption.
const std::string &subItem(const ListRow &row, int k) {
  const auto at = static_cast<std::size_t>(k) + 1;
  if (at >= row.size())
    throw ListIndexError(k);
  return row[at];
}

// A conversion that fails names the field (and the row) whose text it was.
template <typename Convert> auto convertedAs(const char *component, int row, Convert convert) {
  try {
    return convert();
  } catch (ConversionError &e) {
    e.setField(component, row);
    throw;
  }
}

double fieldValue(const FormFields &in, const HeatGainBinding &b) {
  return heatGainScaled(
      b.scale, convertedAs(b.component, -1, [&] { return textToFloat(in.text(b.component)); }));
}

double cellValue(const ListRow &row, int r, const HeatGainBinding &b) {
  const std::string &text = subItem(row, b.column);
  return heatGainScaled(b.scale, convertedAs(b.component, r, [&]() -> double {
                          return b.number == Number::Whole ? textToInt(text) : textToFloat(text);
                        }));
}

// A row's type or material number, as its picker left it.
int pickedNumber(const ListRow &row, int r, const RowPicker &p) {
  const std::string &text = subItem(row, p.column);
  return convertedAs(p.component, r, [&] { return textToInt(text); });
}

// The press reads every text in this order, so the first bad one is the one reported.
HeatGainInputs readInputs(const FormFields &in) {
  static constexpr const RowPicker &windowType = heatGainRowPicker(kWindowList, 4);
  static constexpr const RowPicker &windowMaterial = heatGainRowPicker(kWindowList, 5);
  static constexpr const RowPicker &enclosureType = heatGainRowPicker(kEnclosureList, 4);
  static constexpr const RowPicker &enclosureMaterial = heatGainRowPicker(kEnclosureList, 5);
  static constexpr const HeatGainBinding *windowSizes[] = {
      &heatGainBinding(&Wi::thickness), &heatGainBinding(&Wi::width), &heatGainBinding(&Wi::height),
      &heatGainBinding(&Wi::count), &heatGainBinding(&Wi::factor)};
  static constexpr const HeatGainBinding *enclosureSizes[] = {&heatGainBinding(&En::thickness),
                                                              &heatGainBinding(&En::width),
                                                              &heatGainBinding(&En::height)};
  static constexpr const HeatGainBinding *room[] = {
      &heatGainBinding(&In::infiltration),  &heatGainBinding(&In::inside),
      &heatGainBinding(&In::doorThickness), &heatGainBinding(&In::doorWidth),
      &heatGainBinding(&In::doorHeight),    &heatGainBinding(&In::doorGap)};

  HeatGainInputs x;
  for (const HeatGainBinding *b : room)
    x.*(b->room) = fieldValue(in, *b);
  x.doorMaterial = checkedIndex(in.itemIndex("ComboBox5"), kDoorMaterialCount);
  x.doorLocation = checkedIndex(in.itemIndex("ComboBox6"), kDoorLocationCount);

  int r = 0;
  std::vector<ListRow> windowRows, enclosureRows; // only for a source that copies its lists
  for (const ListRow &row : in.rowsView(kWindowList, windowRows)) {
    WindowLayer &w = x.windows.emplace_back();
    w.type = checkedIndex(pickedNumber(row, r, windowType), kEnclosureTypeCount);
    w.material = checkedIndex(pickedNumber(row, r, windowMaterial), kWindowMaterialCount);
    for (const HeatGainBinding *b : windowSizes)
      w.*(b->window) = cellValue(row, r, *b);
    ++r;
  }
  r = 0;
  for (const ListRow &row : in.rowsView(kEnclosureList, enclosureRows)) {
    EnclosureLayer &e = x.enclosures.emplace_back();
    e.type = checkedIndex(pickedNumber(row, r, enclosureType), kEnclosureTypeCount);
    const int material = pickedNumber(row, r, enclosureMaterial);
    for (const HeatGainBinding *b : enclosureSizes)
      e.*(b->enclosure) = cellValue(row, r, *b);
    FormFields::LayerEntry entry = in.layerEntry(material);
    e.conductivity = entry.conductivity;
    static constexpr const HeatGainBinding &outside = heatGainBinding(&En::outsideTemperature);
    e.outsideTemperature = cellValue(row, r, outside);
    x.layerMaterials.push_back(
        {subItem(row, 0), material, entry.known, entry.present, std::move(entry.name)});
    ++r;
  }
  return x;
}

} // namespace

void pressHeatGain(const FormFields &in, CalcOutput &out, ResultSheet *sheet) {
  const HeatGainInputs x = readInputs(in);
  const HeatGainResult r = heatGain(x);
  out.showResults();
  // Without a caller's sheet no rows are kept: the writer notes the NAN or INF ones.
  SheetWriter s(out, sheet);
  s.add(RowId::HeatGainResistance, r.resistance);
  s.add(RowId::HeatGainLoss, r.loss);
  s.add(RowId::HeatGainLossWithInfiltration, r.lossWithInfiltration);
  s.add(RowId::HeatGainWindowLoss, r.windowLoss);
  s.add(RowId::HeatGainWallLoss, r.wallLoss);
  s.add(RowId::HeatGainDoorLoss, r.doorLoss);
  // Handed over on every press, none included: the window lists the last press's.
  out.warningsAdd(sheet ? heatGainWarnings(x, r, *sheet) : heatGainWarnings(x, r, s.nonFinite()));
}

void Button2Click(const FormFields &in, CalcOutput &out) { pressHeatGain(in, out, nullptr); }

const char *rowListOf(std::string_view component) {
  for (const HeatGainBinding &b : kHeatGainBindings)
    if (component == b.component)
      return b.list;
  for (const RowPicker &p : kHeatGainRowPickers)
    if (component == p.component)
      return p.list;
  return nullptr;
}

} // namespace refcalc::heatgain
