#include "heatgain/HeatGain.h"

#include "calc/Convert.h"

#include <array>
#include <cstddef>

namespace refcalc::heatgain {

ListIndexError::ListIndexError(long long index)
    : UserError("List index out of bounds (" + std::to_string(index) + ")") {}

namespace {

// Surface resistance of one square metre, m²·K/W: kept as the fraction, not 0,0667.
constexpr double kSurfaceResistance = 1.0 / 15.0;
constexpr std::array<double, kDoorMaterialCount> kDoorConductivity = {0.11, 40.0}; // wood, steel
constexpr std::array<double, kWindowMaterialCount> kWindowLayerConductivity = {1.15,
                                                                               0.064}; // glass, air
constexpr double kDoorAirGapConductivity = 0.064;

using TypeTable = std::array<double, kEnclosureTypeCount>;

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

double millimetres(const std::string &text) { return textToFloat(text) / 1000; }

// Form5's memo as the sheet's output; the heat gain has no report and no boxes of its own.
class ResultsMemo : public CalcOutput {
public:
  explicit ResultsMemo(HeatGainOutput &out) : out_(out) {}
  void memoClear() override {}
  void memoAdd(std::string line) override { out_.resultAdd(line); }
  void reportClear() override {}
  void captionAdd(std::string) override {}
  void valueAdd(std::string) override {}
  void message(std::string) override {}

private:
  HeatGainOutput &out_;
};

// The press reads every text in this order, so the first bad one is the one reported.
HeatGainInputs readInputs(const HeatGainInput &in) {
  HeatGainInputs x;
  x.infiltration = textToFloat(in.text("Edit16"));
  x.inside = textToFloat(in.text("Edit11"));
  x.doorThickness = millimetres(in.text("Edit12"));
  x.doorWidth = millimetres(in.text("Edit13"));
  x.doorHeight = millimetres(in.text("Edit14"));
  x.doorGap = millimetres(in.text("Edit15"));
  x.doorMaterial = checkedIndex(in.itemIndex("ComboBox5"), kDoorMaterialCount);
  x.doorLocation = checkedIndex(in.itemIndex("ComboBox6"), kDoorLocationCount);

  for (const ListRow &row : in.rows("ListView2")) {
    WindowLayer &w = x.windows.emplace_back();
    w.type = checkedIndex(textToInt(subItem(row, 4)), kEnclosureTypeCount);
    w.material = checkedIndex(textToInt(subItem(row, 5)), kWindowMaterialCount);
    w.thickness = millimetres(subItem(row, 1));
    w.width = millimetres(subItem(row, 2));
    w.height = millimetres(subItem(row, 3));
    w.count = textToInt(subItem(row, 6));
    w.factor = textToFloat(subItem(row, 7));
  }
  for (const ListRow &row : in.rows("ListView1")) {
    EnclosureLayer &e = x.enclosures.emplace_back();
    e.type = checkedIndex(textToInt(subItem(row, 4)), kEnclosureTypeCount);
    const int material = textToInt(subItem(row, 5));
    e.thickness = millimetres(subItem(row, 1));
    e.width = millimetres(subItem(row, 2));
    e.height = millimetres(subItem(row, 3));
    e.conductivity = in.layerConductivity(material);
    e.outsideTemperature = textToFloat(subItem(row, 6));
  }
  return x;
}

} // namespace

HeatGainResult heatGain(const HeatGainInputs &x) {
  const double T_in = x.inside;
  const double A_d = x.doorHeight * x.doorWidth;
  const int L = x.doorLocation;
  const double R_d = (x.doorThickness / A_d) / kDoorConductivity[x.doorMaterial] +
                     (x.doorGap / A_d) / kDoorAirGapConductivity + kSurfaceResistance / A_d;
  const double U_d = 1 / R_d;

  TypeTable R_enc{}, R_win{}, A_win{}, T_out{};
  for (const WindowLayer &l : x.windows) {
    const int j = l.type;
    const double t = l.thickness, w = l.width, h = l.height, n = l.count, k = l.factor;
    R_win[j] = R_win[j] + ((t / kWindowLayerConductivity[l.material]) / (w * h)) / n / k +
               ((kSurfaceResistance) / (w * h)) / n / k;
    // All layers of one window share its size, so the last row of a type gives the area.
    A_win[j] = w * h * n;
  }
  for (const EnclosureLayer &l : x.enclosures) {
    const int j = l.type;
    double A = l.width * l.height - A_win[j];
    if (j == L)
      A = A - A_d;
    R_enc[j] = R_enc[j] + (l.thickness / l.conductivity) / A + kSurfaceResistance / A;
    T_out[j] = l.outsideTemperature;
  }

  TypeTable U_enc{}, U_win{}, U{};
  double sumU = 0;
  for (int j = 0; j < kEnclosureTypeCount; ++j) {
    U_enc[j] = R_enc[j] != 0 ? 1 / R_enc[j] : 0;
    U_win[j] = R_win[j] != 0 ? 1 / R_win[j] : 0;
    U[j] = U_enc[j] + U_win[j];
    if (j == L)
      U[j] = U[j] + U_d;
  }
  for (int j = 0; j < kEnclosureTypeCount; ++j)
    sumU = sumU + U[j];

  HeatGainResult r;
  r.resistance = 1 / sumU;
  double Q_tot = 0, Q_win = 0, Q_enc = 0;
  for (int j = 0; j < kEnclosureTypeCount; ++j) {
    const double dT = T_in - T_out[j];
    Q_tot = Q_tot + dT * U[j];
    Q_win = Q_win + dT * U_win[j];
    Q_enc = Q_enc + dT * U_enc[j];
  }
  r.loss = Q_tot;
  r.lossWithInfiltration = Q_tot * x.infiltration;
  r.windowLoss = Q_win;
  r.wallLoss = Q_enc;
  r.doorLoss = (T_in - T_out[L]) * U_d;
  return r;
}

void pressHeatGain(const HeatGainInput &in, HeatGainOutput &out, ResultSheet *sheet) {
  const HeatGainResult r = heatGain(readInputs(in));
  out.showResults();
  ResultsMemo memo(out);
  SheetWriter s(memo, sheet);
  s.add(RowId::HeatGainResistance, r.resistance);
  s.add(RowId::HeatGainLoss, r.loss);
  s.add(RowId::HeatGainLossWithInfiltration, r.lossWithInfiltration);
  s.add(RowId::HeatGainWindowLoss, r.windowLoss);
  s.add(RowId::HeatGainWallLoss, r.wallLoss);
  s.add(RowId::HeatGainDoorLoss, r.doorLoss);
}

void Button2Click(const HeatGainInput &in, HeatGainOutput &out) { pressHeatGain(in, out, nullptr); }

} // namespace refcalc::heatgain
