#include "calc/FluidProps.h"

#include "base/Format.h"
#include "fluids/Fluid.h"
#include "fluids/LineFit.h"
#include "props/Air.h"
#include "props/Refrigerant.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cmath>
#include <utility>
#include <vector>

namespace refcalc {

namespace {

constexpr double Kelvin = 273.15;
constexpr double Bar = 100000;
constexpr double Gravity = 9.81;
constexpr double kNaN = NAN;

class MethodR22Props final : public FluidProps {
public:
  std::string_view id() const override { return MethodR22; }
  const fluids::Fluid *fluid() const override { return nullptr; }
  double satPressure(double t) const override { return SatPressure(t); }
  double satTemperature(double p) const override { return SatTemperature(p); }
  double liquidEnthalpy(double t) const override { return LiquidEnthalpy(t); }
  double liquidDensity(double t) const override { return LiquidDensity(t); }
  double liquidSpecificHeat(double t) const override { return LiquidSpecificHeat(t); }
  double liquidViscosity(double t) const override { return LiquidViscosity(t); }
  double liquidConductivity(double t) const override { return LiquidConductivity(t); }
  double latentHeat(double t) const override { return LatentHeat(t); }
  double vapourDensity(double t) const override { return VapourDensity(t); }
  double vapourEnthalpy(double t, double p) const override { return VapourEnthalpy(t, p); }
  double vapourSpecificHeat(double t, double p) const override { return VapourSpecificHeat(t, p); }
  double vapourConductivity(double t, double p) const override { return VapourConductivity(t, p); }
  double vapourKinematicViscosity(double) const override { return VapourViscosity; }
  double vapourViscosity(double) const override { return VapourViscosity; }
  double condensingFactor(double) const override { return 1; }
  std::optional<Range> range() const override { return std::nullopt; }
  double bubbleTemperature(double t) const override { return t; }
  double vapourEntropy(double) const override { return kNaN; }
  EntropyState stateAtEntropy(double, double) const override { return {kNaN, kNaN}; }
  std::optional<double> stateEnthalpy(double, double) const override { return std::nullopt; }
};

// The saturated liquid and vapour of one pressure, with what the calculations read of them.
struct SaturatedState {
  double t = kNaN;      // the dew temperature it was asked for, °C
  double p = kNaN;      // bar
  double bubble = kNaN; // the liquid's temperature, °C
  double hL = kNaN, rhoL = kNaN, cpL = kNaN, muL = kNaN, kL = kNaN;
  double hV = kNaN, rhoV = kNaN, cpV = kNaN, muV = kNaN, kV = kNaN, sV = kNaN;
};

// The saturated vapour of dew temperature T (K) and the liquid of its pressure: a blend's
// liquid is the bubble point of the pressure whose dew point is T.
struct SaturatedPair {
  fluids::Saturation liquid, vapour;
};
SaturatedPair saturatedPair(const fluids::Fluid &f, double T) {
  const fluids::Saturation v = f.saturationT(T);
  return {f.info().blend ? f.saturationP(v.pdew) : v, v};
}

// The order of the line's transport values: cp′, μ′, λ′, cp″, μ″, λ″.
enum Line { CpL, MuL, KL, CpV, MuV, KV };

// The specific heats, viscosities and conductivities of a saturated pair from the equation
// and the transport correlations.
fluids::LineFit::Values lineValues(const fluids::Fluid &f, const SaturatedPair &s) {
  const fluids::Saturation &l = s.liquid, &v = s.vapour;
  fluids::LineFit::Values out{};
  const fluids::Transport liquid = fluids::transportAt(f, l.Tbubble, l.rhoL);
  const fluids::Transport vapour = fluids::transportAt(f, v.Tdew, v.rhoV);
  out[CpL] = f.atTRho(l.Tbubble, l.rhoL).cp;
  out[MuL] = liquid.viscosity;
  out[KL] = liquid.conductivity;
  out[CpV] = f.atTRho(v.Tdew, v.rhoV).cp;
  out[MuV] = vapour.viscosity;
  out[KV] = vapour.conductivity;
  return out;
}

// The same values as series along the dew line of each fluid, made at its first saturated
// state: each direct evaluation costs some fifty (p, h) states' worth of the equation, and a
// batch or a window asks at ever new boiling and condensing temperatures.
const fluids::LineFit &lineFit(const fluids::Fluid &f) {
  // One fit for each fluid of the engine, made before any thread asks (its spans are made
  // at their first question, each once).
  static const std::vector<std::unique_ptr<fluids::LineFit>> fits = [] {
    std::vector<std::unique_ptr<fluids::LineFit>> list;
    for (const fluids::Fluid *fluid : fluids::all()) {
      const fluids::FluidInfo &fi = fluid->info();
      list.push_back(std::make_unique<fluids::LineFit>(fi.Tc, fi.Tmin, [fluid](double T) {
        try {
          return lineValues(*fluid, saturatedPair(*fluid, T));
        } catch (const std::exception &) {
          fluids::LineFit::Values none{};
          none.fill(kNaN);
          return none;
        }
      }));
    }
    return list;
  }();
  const auto all = fluids::all();
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i] == &f)
      return *fits[i];
  static const fluids::LineFit none(0, 0, {});
  return none;
}

SaturatedState saturatedState(const fluids::Fluid &f, double t) {
  SaturatedState s;
  s.t = t;
  try {
    const double T = t + Kelvin;
    const SaturatedPair pair = saturatedPair(f, T);
    const fluids::Saturation &l = pair.liquid, &v = pair.vapour;
    s.p = v.pdew / Bar;
    s.bubble = l.Tbubble - Kelvin;
    s.hL = l.hL;
    s.rhoL = l.rhoL;
    s.hV = v.hV;
    s.sV = v.sV;
    s.rhoV = v.rhoV;
    const auto fitted = lineFit(f).at(T);
    const fluids::LineFit::Values line = fitted ? *fitted : lineValues(f, pair);
    s.cpL = line[CpL];
    s.muL = line[MuL];
    s.kL = line[KL];
    s.cpV = line[CpV];
    s.muV = line[MuV];
    s.kV = line[KV];
  } catch (const std::exception &) {
    // Outside the equation: the figures stay NaN and the warnings say so.
  }
  return s;
}

// The last states a thread worked out, in small sets chosen by their key, newest first. A
// batch of mixed fluids comes back to each fluid's states only after those of all the
// others: 256 hold a dozen fluids' boiling, condensing and discharge states (a window needs
// a few), and a search looks at one set of four.
template <class Entry> class KeptStates {
public:
  template <class Match> const Entry *find(std::size_t key, Match match) const {
    const Set &set = sets_[key % kSets];
    for (std::size_t i = 1; i <= set.filled; ++i) {
      const Entry &e = set.entries[(set.next + kWays - i) % kWays];
      if (match(e))
        return &e;
    }
    return nullptr;
  }
  const Entry &add(std::size_t key, Entry e) {
    Set &set = sets_[key % kSets];
    Entry &slot = set.entries[set.next];
    slot = std::move(e);
    set.next = (set.next + 1) % kWays;
    set.filled = std::min(set.filled + 1, kWays);
    return slot;
  }

private:
  static constexpr std::size_t kWays = 4, kSets = 64;
  struct Set {
    std::array<Entry, kWays> entries{};
    std::size_t next = 0, filled = 0;
  };
  std::array<Set, kSets> sets_{};
};

// The set a key goes to: its fluid and its one or two figures (−0 as 0, as == has them).
std::size_t keptKey(const fluids::Fluid &f, double a, double b = 0) {
  std::uint64_t h = std::bit_cast<std::uint64_t>(a + 0.0) * 0x9E3779B97F4A7C15ull;
  h ^= std::bit_cast<std::uint64_t>(b + 0.0) * 0xC2B2AE3D27D4EB4Full;
  h ^= static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&f)) >> 4;
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ull;
  return static_cast<std::size_t>(h ^ (h >> 32));
}

// What `compute` gives for a fluid's one or two figures, kept per thread: a window's presses
// and a batch's cases come back to the same states, and the same inputs always give the same
// result. Each call site has a store of its own (its lambda is a type of its own).
template <class Value, class Compute>
Value remembered(const fluids::Fluid &f, double a, double b, Compute compute) {
  struct Kept {
    const fluids::Fluid *fluid = nullptr;
    double a = 0, b = 0;
    Value value{};
  };
  thread_local KeptStates<Kept> kept;
  const std::size_t key = keptKey(f, a, b);
  if (const Kept *k =
          kept.find(key, [&](const Kept &k) { return k.fluid == &f && k.a == a && k.b == b; }))
    return k->value;
  return kept.add(key, {&f, a, b, compute()}).value;
}

// The saturated state of a fluid at t, as saturatedState gives it, kept per thread.
SaturatedState rememberedState(const fluids::Fluid &f, double t) {
  return remembered<SaturatedState>(f, t, 0, [&] { return saturatedState(f, t); });
}

// A single-phase state of a fluid at (t °C, p bar) from its equation; T, ρ, h and cp NaN
// outside it. Kept per thread: the discharge and the states reached come back.
fluids::State rememberedSinglePhase(const fluids::Fluid &f, double t, double p) {
  return remembered<fluids::State>(f, t, p, [&] {
    fluids::State s;
    try {
      s = f.TP(t + Kelvin, p * Bar);
    } catch (const std::exception &) {
      s.T = s.rho = s.h = s.cp = kNaN;
    }
    return s;
  });
}

// The dew temperature (°C) of a pressure (bar) from the fluid's equation, NaN outside it;
// kept per thread (the pressures at the ends of the refrigerant's paths).
double rememberedDewTemperature(const fluids::Fluid &f, double p) {
  return remembered<double>(f, p, 0, [&] {
    try {
      return f.saturationP(p * Bar).Tdew - Kelvin;
    } catch (const std::exception &) {
      return kNaN;
    }
  });
}

// The state of pressure p (bar) and entropy s (J/(kg·K)) from the fluid's equation, T and h
// NaN outside it; kept per thread: the isentropic compression ends at the condensing
// pressure on the entropy of the vapour at t0, and finding it costs about a third of a press.
FluidProps::EntropyState rememberedEntropyState(const fluids::Fluid &f, double p, double s) {
  return remembered<FluidProps::EntropyState>(f, p, s, [&]() -> FluidProps::EntropyState {
    try {
      const fluids::State st = f.PS(p * Bar, s);
      return {st.T - Kelvin, st.h};
    } catch (const std::exception &) {
      return {kNaN, kNaN};
    }
  });
}

// Nusselt's film group (ρ′(ρ′ − ρ″)·g·r·λ′³/μ′)^(1/4) of a saturated state.
double filmGroup(const SaturatedState &s) {
  return std::pow(s.rhoL * (s.rhoL - s.rhoV) * Gravity * (s.hV - s.hL) * s.kL * s.kL * s.kL / s.muL,
                  0.25);
}

// R22 through its equation at the method's condensing temperature of 55 °C: the film group
// the coefficient 8900 stands for.
double referenceFilmGroup() {
  static const double f0 = [] {
    const fluids::Fluid *r22 = fluids::find("R22");
    return r22 ? filmGroup(saturatedState(*r22, 55)) : kNaN;
  }();
  return f0;
}

class EquationProps final : public FluidProps {
public:
  EquationProps(const fluids::Fluid &f, std::string id) : f_(f), id_(std::move(id)) {}
  std::string_view id() const override { return id_; }
  const fluids::Fluid *fluid() const override { return &f_; }
  double satPressure(double t) const override { return at(t).p; }
  double satTemperature(double p) const override {
    // The pressure of a state already worked out goes back to its own temperature.
    for (const SaturatedState &s : states_)
      if (s.p == p)
        return s.t;
    return rememberedDewTemperature(f_, p);
  }
  double liquidEnthalpy(double t) const override { return at(t).hL; }
  double liquidDensity(double t) const override { return at(t).rhoL; }
  double liquidSpecificHeat(double t) const override { return at(t).cpL; }
  double liquidViscosity(double t) const override { return at(t).muL; }
  double liquidConductivity(double t) const override { return at(t).kL; }
  double latentHeat(double t) const override {
    const SaturatedState &s = at(t);
    return s.hV - s.hL;
  }
  double vapourDensity(double t) const override { return at(t).rhoV; }
  double vapourEnthalpy(double t, double p) const override {
    const SaturatedState *s = saturated(t, p);
    return s ? s->hV : superheated(t, p).h;
  }
  double vapourSpecificHeat(double t, double p) const override {
    const SaturatedState *s = saturated(t, p);
    return s ? s->cpV : superheated(t, p).cp;
  }
  double vapourConductivity(double t, double p) const override {
    if (const SaturatedState *s = saturated(t, p))
      return s->kV;
    const fluids::State v = superheated(t, p);
    try {
      return fluids::conductivity(f_, v.T, v.rho);
    } catch (const std::exception &) {
      return kNaN;
    }
  }
  std::optional<double> stateEnthalpy(double t, double p) const override {
    const double h = rememberedSinglePhase(f_, t, p).h;
    return std::isnan(h) ? std::nullopt : std::optional<double>(h);
  }
  double vapourKinematicViscosity(double t) const override {
    const SaturatedState &s = at(t);
    return s.muV / s.rhoV;
  }
  double vapourViscosity(double t) const override { return at(t).muV; }
  double condensingFactor(double tk) const override {
    return filmGroup(at(tk)) / referenceFilmGroup();
  }
  std::optional<Range> range() const override {
    const fluids::FluidInfo &i = f_.info();
    return Range{i.Tmin - Kelvin, i.Tc - Kelvin, i.Tmax - Kelvin};
  }
  double bubbleTemperature(double t) const override { return at(t).bubble; }
  double vapourEntropy(double t) const override { return at(t).sV; }
  EntropyState stateAtEntropy(double p, double s) const override {
    if (!std::isfinite(p) || !std::isfinite(s) || !(p > 0))
      return {kNaN, kNaN}; // a state outside the equation gave them
    return rememberedEntropyState(f_, p, s);
  }

private:
  // A press asks at t0 and tk (and the cycle at the temperatures it has): each state is
  // worked out at its first question.
  const SaturatedState &at(double t) const {
    for (const SaturatedState &s : states_)
      if (s.t == t)
        return s;
    return states_.emplace_back(rememberedState(f_, t));
  }
  // The saturated state of t when p is the pressure satPressure(t) gave; null otherwise.
  const SaturatedState *saturated(double t, double p) const {
    for (const SaturatedState &s : states_)
      if (s.t == t)
        return s.p == p ? &s : nullptr;
    return nullptr; // its pressure came from elsewhere: not asked for as saturated
  }
  // The discharge state is asked for by the compressor and again by the cycle's points.
  fluids::State superheated(double t, double p) const { return rememberedSinglePhase(f_, t, p); }

  const fluids::Fluid &f_;
  std::string id_;
  mutable std::vector<SaturatedState> states_;
};

std::vector<RefrigerantChoice> makeChoices() {
  std::vector<RefrigerantChoice> list;
  list.push_back({std::string(MethodR22), "R22"});
  list.push_back({std::string(EquationR22), "R22 (уравнение состояния)"});
  for (const fluids::Fluid *f : fluids::all())
    if (f->info().name != "R22")
      list.push_back({f->info().name, f->info().name});
  return list;
}

// The engine's fluid an id names: R22's equation for "R22-EOS", none for the correlations.
const fluids::Fluid *engineFluid(std::string_view id) {
  if (id == EquationR22)
    return fluids::find("R22");
  if (id == MethodR22)
    return nullptr;
  return fluids::find(id);
}

// A temperature as the boxes show it: one decimal, the sign of a negative one.
std::string degrees(double t) { return formatTenths(t) + " °C"; }

} // namespace

const FluidProps &methodR22() {
  static const MethodR22Props r22;
  return r22;
}

std::unique_ptr<FluidProps> fluidProps(std::string_view id) {
  const fluids::Fluid *f = engineFluid(id);
  if (!f)
    return nullptr;
  return std::make_unique<EquationProps>(*f, std::string(id));
}

bool knownRefrigerant(std::string_view id) { return id == MethodR22 || engineFluid(id); }

std::span<const RefrigerantChoice> refrigerantChoices() {
  static const std::vector<RefrigerantChoice> list = makeChoices();
  return list;
}

std::optional<std::string> saturationStop(const FluidProps &f, double t, bool boiling) {
  const auto r = f.range();
  if (!r)
    return std::nullopt;
  const bool belowLimit = boiling && !(t > r->saturationMin);
  if (!belowLimit && t < r->saturationMax)
    return std::nullopt; // every press asks: the text is made only for a box
  const std::string what = boiling ? "Температура кипения " : "Температура конденсации ";
  const std::string name(f.fluid()->info().name);
  if (belowLimit)
    return what + degrees(t) + " не выше нижней границы уравнения состояния " + name + " (" +
           degrees(r->saturationMin) + ") !!! Измените условия";
  return what + degrees(t) + " не ниже критической температуры " + name + " (" +
         degrees(r->saturationMax) +
         "): транскритический цикл не рассчитывается !!! Измените условия";
}

} // namespace refcalc
