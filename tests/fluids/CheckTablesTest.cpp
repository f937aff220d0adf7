// Each fluid against the computed values its paper prints (its table for checking a program,
// or its tabulated saturation and single-phase states), to the digits printed there: a
// figure is written here as the paper prints it, and the count of its decimals is its
// rounding. h and s: where the paper's tables use the IIR reference (h = 200 kJ/kg,
// s = 1 kJ/(kg·K) for the saturated liquid at 0 °C) they are compared as they stand;
// otherwise as differences from the fluid's first row that prints them, so the two
// roundings add up.
#include "fluids/Fluid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using refcalc::fluids::find;
using refcalc::fluids::Fluid;
using refcalc::fluids::FluidInfo;
using refcalc::fluids::State;

struct Printed {
  bool given = false;
  double v = 0, halfUnit = 0;
};

Printed printed(const char *s) {
  Printed p;
  if (s == nullptr || *s == 0)
    return p;
  p.given = true;
  p.v = std::stod(s);
  const char *dot = std::strchr(s, '.');
  const int decimals = dot ? static_cast<int>(std::strlen(dot + 1)) : 0;
  p.halfUnit = 0.5 * std::pow(10.0, -decimals);
  return p;
}

enum class In { satLiquid, satVapour, tp, trho };

// A row in the units of the tables: T in K; p in MPa; ρ in kg/m³ (mass rows) or the input
// molar density in mol/dm³ (trho rows); h, s, cv, cp per kg (kJ/kg, kJ/(kg·K)) or, in molar
// rows, per mole (kJ/mol, J/(mol·K)); w in m/s. "" = not printed.
struct Row {
  const char *fluid;
  const char *source;
  In in;
  double T;
  double second; // p (MPa) of a tp row, molar density of a trho row
  const char *p, *rho, *h, *s, *cv, *cp, *w;
};

constexpr In L = In::satLiquid, V = In::satVapour, TP = In::tp, TR = In::trho;

const std::vector<Row> &rows() {
  static const std::vector<Row> r = {
      // Bücker, Wagner 2006, isobutane: Table 46 (saturation), Table 47 (single phase).
      {"R600a", "BW06 T46", L, 114, 0, "0.00000002", "740.08373", "-713.59", "-3.195", "1.175",
       "1.690", "1997.42"},
      {"R600a", "BW06 T46", V, 114, 0, "", "0.0000015", "-233.11", "1.020", "0.738", "0.881",
       "139.53"},
      {"R600a", "BW06 T46", L, 150, 0, "0.000024", "706.038", "-650.69", "-2.716", "1.251", "1.805",
       "1714.39"},
      {"R600a", "BW06 T46", V, 150, 0, "", "0.00111", "-198.52", "0.299", "0.894", "1.037",
       "157.76"},
      {"R600a", "BW06 T46", L, 200, 0, "0.003814", "657.706", "-556.44", "-2.175", "1.363", "1.968",
       "1389.12"},
      {"R600a", "BW06 T46", V, 200, 0, "", "0.13378", "-142.03", "-0.103", "1.095", "1.241",
       "179.38"},
      {"R600a", "BW06 T46", L, 300, 0, "0.37000", "548.32", "-338.17", "-1.299", "1.690", "2.442",
       "810.25"},
      {"R600a", "BW06 T46", V, 300, 0, "", "9.6096", "-11.29", "-0.209", "1.578", "1.810",
       "197.74"},
      {"R600a", "BW06 T46", L, 400, 0, "3.1856", "341.03", "-36.27", "-0.459", "2.250", "6.349",
       "184.38"},
      {"R600a", "BW06 T46", V, 400, 0, "", "118.39", "81.59", "-0.164", "2.354", "7.555", "128.90"},
      {"R600a", "BW06 T46", L, 407, 0, "3.5801", "276.83", "7.30", "-0.354", "2.465", "42.319",
       "116.97"},
      {"R600a", "BW06 T46", V, 407, 0, "", "173.46", "59.64", "-0.225", "2.575", "61.185",
       "113.83"},
      {"R600a", "BW06 T47", TP, 115, 0.1, "", "739.18", "-711.78", "-3.1801", "1.1769", "1.6927",
       "1988.81"},
      {"R600a", "BW06 T47", TP, 320, 0.5, "", "12.322", "20.563", "-0.14464", "1.6742", "1.9171",
       "201.39"},
      {"R600a", "BW06 T47", TP, 330, 1, "", "508.12", "-261.48", "-1.0589", "1.8167", "2.6701",
       "644.33"},
      {"R600a", "BW06 T47", TP, 575, 2, "", "25.769", "614.72", "1.0085", "2.7190", "2.9159",
       "280.39"},
      {"R600a", "BW06 T47", TP, 190, 5, "", "670.90", "-570.53", "-2.2856", "1.3443", "1.9257",
       "1477.48"},
      {"R600a", "BW06 T47", TP, 120, 10, "", "738.15", "-691.86", "-3.1247", "1.2021", "1.7037",
       "1969.38"},
      {"R600a", "BW06 T47", TP, 230, 30, "", "652.07", "-464.54", "-1.9602", "1.4740", "2.0224",
       "1398.87"},

      // Span, Wagner 1996: Table 34 (saturation), Table 35 (single phase).
      {"R744", "SW96 T34", L, 260, 0, "2.4188", "998.89", "-337.34", "-1.8495", "0.93227", "2.2554",
       "652.58"},
      {"R744", "SW96 T34", V, 260, 0, "", "64.417", "-70.862", "-0.82456", "0.79426", "1.4295",
       "218.19"},
      {"R744", "SW96 T34", L, 280, 0, "4.1607", "883.58", "-289.48", "-1.6792", "0.96046", "2.8141",
       "471.54"},
      {"R744", "SW96 T34", V, 280, 0, "", "121.74", "-80.840", "-0.93401", "0.92316", "2.2769",
       "207.72"},
      {"R744", "SW96 T34", L, 300, 0, "6.7131", "679.24", "-223.40", "-1.4631", "1.1199", "8.6979",
       "245.67"},
      {"R744", "SW96 T34", V, 300, 0, "", "268.58", "-119.70", "-1.1175", "1.2476", "11.921",
       "185.33"},
      {"R744", "SW96 T34", L, 304, 0, "7.3555", "530.30", "-188.42", "-1.3509", "2.0531", "386.88",
       "134.14"},
      {"R744", "SW96 T34", V, 304, 0, "", "406.42", "-158.84", "-1.2536", "2.0679", "555.58",
       "147.62"},
      {"R744", "SW96 T35", TP, 240, 0.05, "", "1.1084", "-48.014", "-0.04483", "0.59473", "0.78815",
       "243.88"},
      {"R744", "SW96 T35", TP, 1100, 0.1, "", "0.48109", "883.69", "1.3827", "1.0702", "1.2593",
       "494.61"},
      {"R744", "SW96 T35", TP, 280, 0.5, "", "9.7568", "-20.594", "-0.36761", "0.65255", "0.87063",
       "257.27"},
      {"R744", "SW96 T35", TP, 230, 1, "", "1128.97", "-400.19", "-2.1006", "0.95680", "1.9959",
       "879.82"},
      {"R744", "SW96 T35", TP, 290, 5, "", "148.41", "-81.892", "-0.95959", "0.94334", "2.5783",
       "207.56"},
      {"R744", "SW96 T35", TP, 480, 10, "", "119.65", "133.66", "-0.48595", "0.84672", "1.1732",
       "328.74"},
      {"R744", "SW96 T35", TP, 226.679, 50, "", "1229.78", "-390.13", "-2.2377", "0.99951",
       "1.7735", "1146.9"},
      {"R744", "SW96 T35", TP, 1100, 100, "", "371.36", "887.14", "0.03152", "1.0931", "1.3544",
       "675.48"},
      {"R744", "SW96 T35", TP, 327.673, 800, "", "1495.70", "164.96", "-2.1926", "1.1961", "1.5477",
       "2052.8"},

      // Tillner-Roth, Yokozeki 1997 (IIR reference): Table 12 (saturation), Table 14 (single
      // phase), Tables 15-17 (cp, cv, w).
      {"R32", "TRY97 T12", L, 136.34, 0, "0.00005", "1429.3", "-19.07", "-0.1050", "", "1.592", ""},
      {"R32", "TRY97 T12", V, 136.34, 0, "", "0.0022", "444.31", "3.2937", "", "0.660", ""},
      {"R32", "TRY97 T12", L, 173.15, 0, "0.00381", "1339.0", "38.83", "0.2711", "", "1.560", ""},
      {"R32", "TRY97 T12", V, 173.15, 0, "", "0.1385", "468.31", "2.7515", "", "0.703", ""},
      {"R32", "TRY97 T12", L, 223.15, 0, "0.11014", "1208.4", "117.22", "0.6683", "", "1.589", ""},
      {"R32", "TRY97 T12", V, 223.15, 0, "", "3.2316", "497.27", "2.3714", "", "0.883", ""},
      {"R32", "TRY97 T12", L, 273.15, 0, "0.81310", "1055.3", "200.00", "1.0000", "", "1.745", ""},
      {"R32", "TRY97 T12", V, 273.15, 0, "", "22.091", "515.30", "2.1543", "", "1.251", ""},
      {"R32", "TRY97 T12", L, 323.15, 0, "3.1412", "839.26", "297.49", "1.3183", "", "2.439", ""},
      {"R32", "TRY97 T12", V, 323.15, 0, "", "98.550", "507.10", "1.9670", "", "2.477", ""},
      {"R32", "TRY97 T12", L, 347.15, 0, "5.3046", "624.57", "367.53", "1.5179", "", "8.052", ""},
      {"R32", "TRY97 T12", V, 347.15, 0, "", "240.12", "466.41", "1.8027", "", "12.094", ""},
      {"R32", "TRY97 T12", L, 351.15, 0, "5.7697", "484.61", "400.38", "1.6095", "", "", ""},
      {"R32", "TRY97 T12", V, 351.15, 0, "", "367.24", "428.90", "1.6907", "", "", ""},
      {"R32", "TRY97 T14", TP, 188.15, 0.01, "", "0.3354", "478.09", "2.6526", "", "", ""},
      {"R32", "TRY97 T14", TP, 198.15, 0.02, "", "0.6401", "484.34", "2.5754", "", "", ""},
      {"R32", "TRY97 T14", TP, 433.15, 0.05, "", "0.7234", "687.70", "3.0905", "", "", ""},
      {"R32", "TRY97 T14", TP, 218.15, 0.1, "", "1222.2", "109.29", "0.6324", "", "", ""},
      {"R32", "TRY97 T14", TP, 273.15, 0.2, "", "4.7455", "536.37", "2.4378", "", "", ""},
      {"R32", "TRY97 T14", TP, 248.15, 0.3, "", "8.2165", "509.91", "2.2747", "", "", ""},
      {"R32", "TRY97 T14", TP, 378.15, 0.5, "", "8.4945", "627.61", "2.5771", "", "", ""},
      {"R32", "TRY97 T14", TP, 278.15, 1, "", "1038.0", "208.80", "1.0313", "", "", ""},
      {"R32", "TRY97 T14", TP, 188.15, 2, "", "1303.6", "63.18", "0.3976", "", "", ""},
      {"R32", "TRY97 T14", TP, 433.15, 3, "", "47.926", "662.45", "2.3927", "", "", ""},
      {"R32", "TRY97 T14", TP, 343.15, 5, "", "689.76", "350.24", "1.4692", "", "", ""},
      {"R32", "TRY97 T14", TP, 318.15, 10, "", "930.32", "280.50", "1.2414", "", "", ""},
      {"R32", "TRY97 T14", TP, 188.15, 20, "", "1323.9", "72.12", "0.3723", "", "", ""},
      {"R32", "TRY97 T14", TP, 433.15, 40, "", "760.12", "475.86", "1.6700", "", "", ""},
      {"R32", "TRY97 T15-17", TP, 188.15, 0.02, "", "", "", "", "0.970", "1.559", "1143.4"},
      {"R32", "TRY97 T15-17", TP, 433.15, 6, "", "", "", "", "0.976", "1.412", "254.16"},
      {"R32", "TRY97 T15-17", TP, 273.15, 50, "", "", "", "", "0.949", "1.518", "989.78"},

      // Lemmon, McLinden, Wagner 2009: Table A1 (saturation) and the check values of
      // Table 5 (molar, at T and ρ).
      {"R290", "LMW09 TA1", L, 223.15, 0, "0.070569", "589.90", "82.753", "0.5298", "1.428",
       "2.212", "1212.5"},
      {"R290", "LMW09 TA1", V, 223.15, 0, "", "1.7270", "516.48", "2.473", "1.182", "1.397",
       "216.5"},
      {"R290", "LMW09 TA1", L, 323.15, 0, "1.7133", "448.87", "336.80", "1.450", "1.780", "3.089",
       "546.8"},
      {"R290", "LMW09 TA1", V, 323.15, 0, "", "38.630", "621.66", "2.332", "1.753", "2.499",
       "202.2"},
      {"R290", "LMW09 T5", TR, 200, 14, "2.3795138", "", "", "", "61.078424", "93.475362",
       "1381.9552"},
      {"R290", "LMW09 T5", TR, 300, 12, "19.053797", "", "", "", "73.972542", "108.61529",
       "958.40520"},
      {"R290", "LMW09 T5", TR, 300, 0.4, "0.84694991", "", "", "", "69.021875", "85.753997",
       "221.88959"},
      {"R290", "LMW09 T5", TR, 400, 5, "6.6462840", "", "", "", "97.017439", "271.07044",
       "194.65847"},
      {"R290", "LMW09 T5", TR, 369.9, 5, "4.2519399", "", "", "", "117.71621", "753625.00",
       "130.89800"},

      // Gao, Wu, Bell, Harvey, Lemmon 2023: their table of values for checking a program
      // (molar, at T and ρ; h in kJ/mol, s in J/(mol·K)).
      {"R717", "GWBHL23", TR, 275, 0.2, "0.4270652", "", "27.46383", "104.2956", "32.60471",
       "45.39676", "402.6253"},
      {"R717", "GWBHL23", TR, 325, 0.95, "2.093496", "", "27.92681", "94.19375", "40.68660",
       "65.25439", "402.2104"},
      {"R717", "GWBHL23", TR, 375, 3, "6.044096", "", "27.45404", "86.36105", "48.91890",
       "111.3738", "379.4300"},
      {"R717", "GWBHL23", TR, 405, 10, "11.22040", "", "23.20689", "72.89756", "77.15007",
       "2051.793", "286.2398"},
      {"R717", "GWBHL23", TR, 406, 13.696, "11.45246", "", "21.30410", "68.15535", "103.0508",
       "52943.69", "225.4458"},
      {"R717", "GWBHL23", TR, 520, 1.5, "5.968880", "", "36.23166", "106.6103", "36.52118",
       "49.38647", "538.8044"},
      {"R717", "GWBHL23", TR, 520, 13.696, "35.83377", "", "28.71997", "80.49762", "43.66588",
       "98.36082", "555.4454"},
      {"R717", "GWBHL23", TR, 520, 20, "56.30750", "", "26.48937", "73.89537", "43.81573",
       "87.32996", "741.1842"},
      {"R717", "GWBHL23", TR, 620, 5.5, "24.38934", "", "38.40927", "100.0682", "41.29819",
       "61.81978", "588.0372"},
      {"R717", "GWBHL23", TR, 620, 14, "58.52754", "", "34.49909", "87.78122", "43.50218",
       "75.46188", "692.5867"},
      {"R717", "GWBHL23", TR, 620, 45, "1355.431", "", "50.78325", "54.81426", "50.78124",
       "64.36735", "3201.084"},

      // Thol, Lemmon 2016: Table 3 (molar, at T and ρ).
      {"R1234ze(E)", "TL16 T3", TR, 200, 12.6, "2.161400", "", "", "", "94.9481", "139.161",
       "982.461"},
      {"R1234ze(E)", "TL16 T3", TR, 350, 11.4, "95.04156", "", "", "", "112.495", "144.400",
       "902.540"},
      {"R1234ze(E)", "TL16 T3", TR, 383, 4.29, "3.670105", "", "", "", "151.107", "17431.1",
       "79.9438"},
      {"R1234ze(E)", "TL16 T3", TR, 360, 1, "2.039103", "", "", "", "113.342", "161.395",
       "122.236"},
      {"R1234ze(E)", "TL16 T3", TR, 420, 8, "19.95447", "", "", "", "120.029", "169.513",
       "371.320"},

      // Richter, McLinden, Lemmon 2011 through the densities Perkins and Huber (2011, their
      // Table 2) computed with it.
      {"R1234yf", "PH11 T2", TP, 250, 0.05, "", "2.80006", "", "", "", "", ""},
      {"R1234yf", "PH11 T2", TP, 300, 0.1, "", "4.671553", "", "", "", "", ""},
      {"R1234yf", "PH11 T2", TP, 250, 20, "", "1299.50", "", "", "", "", ""},
      {"R1234yf", "PH11 T2", TP, 300, 20, "", "1182.05", "", "", "", "", ""},
  };
  return r;
}

bool printedOnIIR(const std::string &fluid) { return fluid == "R32" || fluid == "R134a"; }

// The computed values of a row, in the units of its table.
struct Got {
  double p, rho, h, s, cv, cp, w;
};

Got compute(const Row &r) {
  const Fluid &f = *find(r.fluid);
  const double M = f.info().molarMass;
  State st;
  double p = 0;
  switch (r.in) {
  case In::satLiquid:
  case In::satVapour: {
    const auto sat = f.saturationT(r.T);
    st = f.atTRho(r.T, r.in == In::satLiquid ? sat.rhoL : sat.rhoV);
    p = sat.pbubble;
    break;
  }
  case In::tp:
    st = f.TP(r.T, r.second * 1e6);
    p = st.p;
    break;
  case In::trho:
    st = f.atTRho(r.T, r.second * 1e3 * M);
    p = st.p;
    // Molar: kJ/mol and J/(mol·K).
    return {p / 1e6, st.rho, st.h * M / 1e3, st.s * M, st.cv * M, st.cp * M, st.w};
  }
  return {p / 1e6, st.rho, st.h / 1e3, st.s / 1e3, st.cv / 1e3, st.cp / 1e3, st.w};
}

TEST(CheckTables, EveryRowRoundsToThePrintedFigures) {
  // The offsets of h and s for the tables on a reference of their own: from each fluid's
  // first row that prints both.
  struct Offset {
    double h, s, hHalf, sHalf;
  };
  std::map<std::string, Offset> offsets;
  for (const Row &r : rows()) {
    const Printed h = printed(r.h), s = printed(r.s);
    if (printedOnIIR(r.fluid) || !h.given || !s.given || offsets.count(r.fluid))
      continue;
    const Got g = compute(r);
    offsets[r.fluid] = {h.v - g.h, s.v - g.s, h.halfUnit, s.halfUnit};
  }
  for (const Row &r : rows()) {
    ASSERT_NE(find(r.fluid), nullptr) << r.fluid;
    const Got g = compute(r);
    const std::string where = std::string(r.fluid) + " " + r.source + " T=" + std::to_string(r.T) +
                              (r.in == In::satLiquid   ? " liquid"
                               : r.in == In::satVapour ? " vapour"
                                                       : " " + std::to_string(r.second));
    auto check = [&](const char *what, const char *text, double got, double shift = 0,
                     double extraHalf = 0) {
      const Printed p = printed(text);
      if (!p.given)
        return;
      EXPECT_LE(std::abs(got + shift - p.v), (p.halfUnit + extraHalf) * (1 + 1e-9))
          << where << " " << what << ": computed " << got + shift << ", printed " << text;
    };
    check("p", r.p, g.p);
    check("rho", r.rho, g.rho);
    check("cv", r.cv, g.cv);
    check("cp", r.cp, g.cp);
    check("w", r.w, g.w);
    if (printedOnIIR(r.fluid)) {
      check("h", r.h, g.h);
      check("s", r.s, g.s);
    } else if (offsets.count(r.fluid)) {
      const Offset &o = offsets.at(r.fluid);
      check("h", r.h, g.h, o.h, o.hHalf);
      check("s", r.s, g.s, o.s, o.sHalf);
    }
  }
}

// R22: no table of Kamei, Beyerlein and Jacobsen's own is at hand, so their equation is held
// against the check values of the other reference equation of R22 (Wagner, Marx, Pruss
// 1993, Table 11; IIR reference) within what two such equations differ by: 0.02 % in
// density, 0.02 kJ/kg in h, 0.0002 kJ/(kg·K) in s, 1.5 % in the heat capacities, 0.5 % in
// the speed of sound. A wrong coefficient moves them by far more.
TEST(CheckTables, R22AgreesWithTheOtherReferenceEquation) {
  struct Point {
    double T, p, rho, h, s, cv, cp, w;
  };
  const Point points[] = {
      {273.15, 1, 1283.58841, 200.10558, 0.99895, 0.67801, 1.17239, 665.35405},
      {323.15, 1, 36.58815, 434.49209, 1.79016, 0.62447, 0.79727, 173.92097},
  };
  const Fluid &f = *find("R22");
  for (const Point &q : points) {
    const State st = f.TP(q.T, q.p * 1e6);
    EXPECT_NEAR(st.rho, q.rho, 2e-4 * q.rho) << q.T;
    EXPECT_NEAR(st.h / 1e3, q.h, 0.02) << q.T;
    EXPECT_NEAR(st.s / 1e3, q.s, 2e-4) << q.T;
    EXPECT_NEAR(st.cv / 1e3, q.cv, 0.015 * q.cv) << q.T;
    EXPECT_NEAR(st.cp / 1e3, q.cp, 0.015 * q.cp) << q.T;
    EXPECT_NEAR(st.w, q.w, 0.005 * q.w) << q.T;
  }
}

// R22 above its critical point, where the points above do not reach: the values Span and
// Wagner (2003, their Table III) print for checking their short equation of R22, held within
// what a short and a reference equation differ by there: 0.2 % in the ideal-gas cp0, 0.5 %
// in pressure, 1.5 % in cp, and 0.5 % in the differences of h and s between the two states
// (they lie 0.1, 0.3, 0.2 and 0.4 % apart).
TEST(CheckTables, R22SupercriticalAgreesWithTheShortEquation) {
  const Fluid &f = *find("R22");
  const FluidInfo &info = f.info();
  const State a = f.atTRho(500, 500), b = f.atTRho(600, 100);
  const double tau = info.reducingT / 500;
  const double cp0 = info.gasConstant * (1 - tau * tau * f.ideal(500 / info.reducingRho, tau).tt);
  EXPECT_NEAR(cp0 / 1e3, 0.8498, 0.002 * 0.8498);
  EXPECT_NEAR(a.p / 1e6, 17.202, 0.005 * 17.202);
  EXPECT_NEAR(a.cp / 1e3, 1.3137, 0.015 * 1.3137);
  EXPECT_NEAR((b.h - a.h) / 1e3, 151.95, 0.005 * 151.95);
  EXPECT_NEAR((b.s - a.s) / 1e3, 0.37335, 0.005 * 0.37335);
}

} // namespace
