#include "props/Refrigerant.h"

namespace refcalc {

namespace {

// c0 + c1·x + c2·x² + ..., coefficients from k = 0 upward.
template <int N> constexpr double poly(const double (&c)[N], double x) {
  double r = 0;
  for (int k = N - 1; k >= 0; --k)
    r = r * x + c[k];
  return r;
}

// A0..A4 of VapourEnthalpy, each a quartic in p.
constexpr double kVapourA[5][5] = {
    {414.61883, -0.69784, -0.26902, 0.0148, -0.000390414},
    {0.62716, -0.01073, 0.00735, -0.000411667, 0.0000106469},
    {0.000405846, 0.000220245, -0.0000892841, 0.00000484615, -0.000000116336},
    {-0.0000017283, 0.0000000458793, 0.000000373804, -0.000000021891, 0.000000000528668},
    {-0.0000000170749, 0.00000000716643, -0.00000000119932, 0.0000000000493876,
     -0.000000000000950185},
};

double vapourA(int k, double p) { return poly(kVapourA[k], p); }

} // namespace

double SatPressure(double t) {
  constexpr double c[] = {4.95531, 0.15962, 0.00203, 0.0000114678};
  return poly(c, t);
}

double SatTemperature(double p) {
  constexpr double c[] = {-61.70907, 22.04233,    -2.67698,      0.19281,
                          -0.00739,  0.000141145, -0.00000105443};
  return poly(c, p);
}

double LiquidEnthalpy(double t) {
  constexpr double c[] = {200.16786, 1.17464, 0.00106, 0.00000374449, 0.000000197198};
  return 1000 * poly(c, t);
}

double LatentHeat(double t) {
  constexpr double c[] = {205.02822, -0.80737, -0.00212, -0.0000129013, -0.000000445257};
  return 1000 * poly(c, t);
}

double VapourEnthalpy(double t, double p) {
  const double c[] = {vapourA(0, p), vapourA(1, p), vapourA(2, p), vapourA(3, p), vapourA(4, p)};
  return 1000 * poly(c, t);
}

double VapourSpecificHeat(double t, double p) {
  const double c[] = {vapourA(1, p), 2 * vapourA(2, p), 3 * vapourA(3, p), 4 * vapourA(4, p)};
  return 1000 * poly(c, t);
}

double VapourDensity(double t) {
  constexpr double c[] = {
      0.04776,          -0.00151,           0.0000250227,        -0.000000358496,
      0.00000000784284, -0.000000000116481, 0.000000000000616783};
  return 1 / poly(c, t);
}

double LiquidDensity(double t) {
  constexpr double c[] = {0.78034, 0.00206, 0.00000339416, 0.0000000707705, 0.00000000288795};
  return 1 / (poly(c, t) / 1000);
}

double LiquidSpecificHeat(double) { return 1300; }

double LiquidViscosity(double t) {
  const double T = t + 273; // 273, not 273.15: the fit was made so
  constexpr double c[] = {0.00498, -0.000053948, 0.000000241521, -0.000000000504063,
                          0.000000000000400641};
  return poly(c, T);
}

double LiquidConductivity(double t) {
  const double T = t + 273;
  constexpr double c[] = {121.60501, 1.29136, -0.01086, 0.0000285643, -0.0000000270535};
  return poly(c, T) / 1000;
}

double VapourConductivity(double t, double p) {
  constexpr double c[] = {0.00987, 0.0000449251, 0.000000195726, -0.000000000592487};
  return poly(c, t) + (0.9 * p / 10 - 0.009) / 1000;
}

} // namespace refcalc
