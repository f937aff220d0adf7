#pragma once
// Property correlations of the refrigerant ("фреон"; the coefficients fit R22).
// Temperatures in °C, pressures in bar absolute, results in SI units. No range
// checks: out-of-range arguments simply evaluate the polynomials.

namespace refcalc {

double SatPressure(double t);                  // bar
double SatTemperature(double p);               // °C; an independent fit, not the inverse
double LiquidEnthalpy(double t);               // J/kg
double VapourEnthalpy(double t, double p);     // J/kg
double VapourSpecificHeat(double t, double p); // J/(kg·K), d VapourEnthalpy / dt
double LatentHeat(double t);                   // J/kg
double VapourDensity(double t);                // kg/m³
double LiquidDensity(double t);                // kg/m³
double LiquidSpecificHeat(double t);           // J/(kg·K), always 1300
double LiquidViscosity(double t);              // Pa·s
double LiquidConductivity(double t);           // W/(m·K)
double VapourConductivity(double t, double p); // W/(m·K)

} // namespace refcalc
