#include "heatgain/HeatGain.h"

#include "calc/Convert.h"
#include "calc/Format.h"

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

} // namespace

void Button2Click(const HeatGainInput &in, HeatGainOutput &out) {
  const double k_inf = textToFloat(in.text("Edit16"));
  const double T_in = textToFloat(in.text("Edit11"));
  const double t_d = millimetres(in.text("Edit12"));
  const double w_d = millimetres(in.text("Edit13"));
  const double h_d = millimetres(in.text("Edit14"));
  const double g_d = millimetres(in.text("Edit15"));
  const double A_d = h_d * w_d;
  const int doorMaterial = checkedIndex(in.itemIndex("ComboBox5"), kDoorMaterialCount);
  const int L = checkedIndex(in.itemIndex("ComboBox6"), kDoorLocationCount);

  const double R_d = (t_d / A_d) / kDoorConductivity[doorMaterial] +
                     (g_d / A_d) / kDoorAirGapConductivity + kSurfaceResistance / A_d;
  const double U_d = 1 / R_d;

  TypeTable R_enc{}, R_win{}, A_win{}, T_out{};

  for (const ListRow &row : in.rows("ListView2")) {
    const int j = checkedIndex(textToInt(subItem(row, 4)), kEnclosureTypeCount);
    const int m = checkedIndex(textToInt(subItem(row, 5)), kWindowMaterialCount);
    const double t = millimetres(subItem(row, 1));
    const double w = millimetres(subItem(row, 2));
    const double h = millimetres(subItem(row, 3));
    const double n = textToInt(subItem(row, 6));
    const double k = textToFloat(subItem(row, 7));
    R_win[j] = R_win[j] + ((t / kWindowLayerConductivity[m]) / (w * h)) / n / k +
               ((kSurfaceResistance) / (w * h)) / n / k;
    // All layers of one window share its size, so the last row of a type gives the area.
    A_win[j] = w * h * n;
  }

  for (const ListRow &row : in.rows("ListView1")) {
    const int j = checkedIndex(textToInt(subItem(row, 4)), kEnclosureTypeCount);
    const int material = textToInt(subItem(row, 5));
    const double t = millimetres(subItem(row, 1));
    const double w = millimetres(subItem(row, 2));
    const double h = millimetres(subItem(row, 3));
    double A = w * h - A_win[j];
    if (j == L)
      A = A - A_d;
    const double lambda = in.layerConductivity(material);
    R_enc[j] = R_enc[j] + (t / lambda) / A + kSurfaceResistance / A;
    T_out[j] = textToFloat(subItem(row, 6));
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
  const double R_tot = 1 / sumU;

  out.showResults();
  out.resultAdd("полное термическое сопротивление" + formatGeneral(R_tot));

  double Q_tot = 0, Q_win = 0, Q_enc = 0;
  for (int j = 0; j < kEnclosureTypeCount; ++j) {
    const double dT = T_in - T_out[j];
    Q_tot = Q_tot + dT * U[j];
    Q_win = Q_win + dT * U_win[j];
    Q_enc = Q_enc + dT * U_enc[j];
  }
  const double Q_d = (T_in - T_out[L]) * U_d;

  out.resultAdd("полные потери " + formatGeneral(Q_tot));
  out.resultAdd("полные потери с учетом инфильтрации" + formatGeneral(Q_tot * k_inf));
  out.resultAdd("потери через окна" + formatGeneral(Q_win));
  out.resultAdd("потери через стены" + formatGeneral(Q_enc));
  out.resultAdd("потери через двери" + formatGeneral(Q_d));
}

} // namespace refcalc::heatgain
