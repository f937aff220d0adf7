// One full evaporator chain (evaporator, condenser, compressor) of the refrigeration
// unit: Q0 = 2000 W and 200 W/(m·K), the case whose search runs from z = 1 to 2,75.
// EvaporatorChain runs the press as the window does (field texts in, memo and report
// out); ChainArithmetic runs the same calculations on converted inputs, records out.
#include "calc/CalcIO.h"
#include "calc/Compressor.h"
#include "calc/Condenser.h"
#include "calc/Evaporator.h"
#include "calc/FieldDefaults.h"
#include "calc/FluidProps.h"
#include "calc/UnitPress.h"
#include "../calc/UnitButtons.h"

#include "../calc/DefaultInputs.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

refcalc::MapFields chainFields() {
  refcalc::MapFields f;
  for (const refcalc::FieldDefault &d : refcalc::unitFieldDefaults())
    f.setText(d.component, d.text);
  f.setText("Edit3", "2000");
  f.setItem("ComboBox2", 0);
  f.setItem("ComboBox3", 0);
  f.evaporatorConductivity = 200;
  f.condenserConductivity = 200;
  return f;
}

// "Испаритель" pressed on the same fields for as long as the benchmark asks.
void pressRepeatedly(const refcalc::MapFields &fields, benchmark::State &state) {
  refcalc::RecordingOutput out;
  for (auto _ : state) {
    refcalc::unit::Button1Click(fields, out);
    benchmark::DoNotOptimize(out.memo.back().data());
    benchmark::ClobberMemory();
  }
  state.counters["memo lines"] = static_cast<double>(out.memo.size());
}

// A thousand boiling temperatures from `whole` (a whole degree and its comma), in steps of
// 0,002 K: more than a thread keeps of a fluid's states.
std::vector<std::string> boilingTemperatures(const char *whole) {
  std::vector<std::string> boiling;
  for (int i = 0; i < 1000; ++i)
    boiling.push_back(whole + std::to_string(1000 + 2 * i).substr(1));
  return boiling;
}

// "Испаритель" pressed at each boiling temperature in turn, every state worked out anew.
void pressInTurn(refcalc::MapFields fields, const std::vector<std::string> &boiling,
                 benchmark::State &state) {
  refcalc::RecordingOutput out;
  std::size_t next = 0;
  for (auto _ : state) {
    fields.setText("Edit33", boiling[next]);
    next = (next + 1) % boiling.size();
    refcalc::unit::Button1Click(fields, out);
    benchmark::DoNotOptimize(out.memo.back().data());
    benchmark::ClobberMemory();
  }
  state.counters["memo lines"] = static_cast<double>(out.memo.size());
}

void EvaporatorChain(benchmark::State &state) {
  const refcalc::MapFields fields = chainFields();
  pressRepeatedly(fields, state);
}
BENCHMARK(EvaporatorChain);

// The passes of the circuit searches one press of these fields runs, as counters beside its
// time, and the first box it shows (empty for none).
std::string countPasses(const refcalc::MapFields &fields, benchmark::State &state) {
  refcalc::RecordingOutput out;
  refcalc::PressRecord record;
  refcalc::pressUnitButton(refcalc::UnitButton::Evaporator, refcalc::Carrier::Air, fields, out,
                           &record);
  state.counters["evaporator passes"] =
      record.evaporatorSearch ? static_cast<double>(record.evaporatorSearch->passes) : 0;
  state.counters["condenser passes"] =
      record.condenserSearch ? static_cast<double>(record.condenserSearch->passes.size()) : 0;
  if (!out.messages.empty())
    return out.messages.front();
  if (!record.condenserSearch ||
      record.condenserSearch->outcome != refcalc::CondenserOutcome::Done || !record.compressor)
    return "a stage missing";
  return {};
}

// The same press with each refrigerant of the picker side by side, R22 by its correlations
// first: each press makes its fluid's saturated states at t0 and tk anew, as a window's does.
// Five repetitions give the min, median and max of the mean time of a press.
void EvaporatorChainWith(benchmark::State &state) {
  const refcalc::RefrigerantChoice &choice =
      refcalc::refrigerantChoices()[static_cast<std::size_t>(state.range(0))];
  refcalc::MapFields fields = chainFields();
  fields.refrigerantId = choice.id;
  countPasses(fields, state); // "R22" and R744 end at their boxes here
  state.SetLabel(choice.id);
  pressRepeatedly(fields, state);
}

double fastest(const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); }
double slowest(const std::vector<double> &v) { return *std::max_element(v.begin(), v.end()); }

// Each refrigerant of the picker in turn, five repetitions giving the min, median and max.
void everyRefrigerant(benchmark::internal::Benchmark *b) {
  b->DenseRange(0, static_cast<long>(refcalc::refrigerantChoices().size()) - 1)
      ->Repetitions(5)
      ->ReportAggregatesOnly(true)
      ->ComputeStatistics("min", fastest)
      ->ComputeStatistics("max", slowest);
}

BENCHMARK(EvaporatorChainWith)->Apply(everyRefrigerant);

// The same presses at a new boiling temperature each time, 4,000 … 5,998 °C in turn (more
// than a thread keeps): every saturated and single-phase state of a fluid is worked out
// anew, as in a batch or a sweep, where EvaporatorChainWith finds them kept from the press
// before. The figures move a little from press to press, the passes stay.
void EvaporatorChainNewStatesWith(benchmark::State &state) {
  const refcalc::RefrigerantChoice &choice =
      refcalc::refrigerantChoices()[static_cast<std::size_t>(state.range(0))];
  refcalc::MapFields fields = chainFields();
  fields.refrigerantId = choice.id;
  const std::vector<std::string> boiling = boilingTemperatures("4,");
  state.SetLabel(choice.id);
  pressInTurn(fields, boiling, state);
}

BENCHMARK(EvaporatorChainNewStatesWith)->Apply(everyRefrigerant);

// A full chain: a low-temperature unit of 3000 W boiling at −35 °C, its condenser in air at
// 0 °C (condensing at +15 °C, below R744's critical point), on which "R22" and every fluid
// run through the evaporator, the condenser's search and the compressor without a box. Its
// circuit limit of 3 gives every refrigerant the same nine condenser passes; the evaporator's
// search runs 5 to 10 as each fluid's properties give, and a fluid adds its rows (its name,
// a blend's bubble points, the isentropic compression). EvaporatorChainWith's inputs end
// "R22" at the condenser's first pass with its box, where the fluids run all thirteen.
refcalc::MapFields fullChainFields() {
  refcalc::MapFields f;
  constexpr std::pair<const char *, const char *> texts[] = {
      {"Edit3", "3000"}, {"Edit1", "2285"},  {"Edit7", "-28"}, {"Edit8", "90"},  {"Edit33", "-35"},
      {"Edit2", "5"},    {"Edit4", "2400"},  {"Edit5", "240"}, {"Edit6", "400"}, {"Edit29", "4"},
      {"Edit35", "10"},  {"Edit36", "0,75"}, {"Edit39", "30"}, {"Edit9", "3"},   {"Edit21", "1773"},
      {"Edit27", "0"},   {"Edit28", "50"},   {"Edit23", "60"}, {"Edit34", "5"},  {"Edit24", "800"},
      {"Edit25", "180"}, {"Edit26", "450"},  {"Edit32", "3"},  {"Edit37", "10"}, {"Edit38", "0,75"},
      {"Edit40", "30"},  {"Edit10", "80"},   {"Edit11", "76"}};
  for (const auto &[component, text] : texts)
    f.setText(component, text);
  f.setItem("ComboBox2", 0);
  f.setItem("ComboBox3", 0);
  f.evaporatorConductivity = 209; // aluminium, as the materials book has it
  f.condenserConductivity = 209;
  return f;
}

// The full chain with each refrigerant of the picker side by side, "R22" first. A box, or a
// stage that did not run, fails the benchmark: it would compare a shorter chain again.
void FullChainWith(benchmark::State &state) {
  const refcalc::RefrigerantChoice &choice =
      refcalc::refrigerantChoices()[static_cast<std::size_t>(state.range(0))];
  refcalc::MapFields fields = fullChainFields();
  fields.refrigerantId = choice.id;
  state.SetLabel(choice.id);
  if (const std::string box = countPasses(fields, state); !box.empty()) {
    state.SkipWithError(("not a full chain: " + box).c_str());
    return;
  }
  pressRepeatedly(fields, state);
}

BENCHMARK(FullChainWith)->Apply(everyRefrigerant);

// The full chain at a new boiling temperature every time, −35,000 … −36,998 °C in turn, as
// EvaporatorChainNewStatesWith has it: every saturated and single-phase state anew, the
// isentropic compression's end among them. The first and the last temperature are checked
// to run the full chain.
void FullChainNewStatesWith(benchmark::State &state) {
  const refcalc::RefrigerantChoice &choice =
      refcalc::refrigerantChoices()[static_cast<std::size_t>(state.range(0))];
  refcalc::MapFields fields = fullChainFields();
  fields.refrigerantId = choice.id;
  state.SetLabel(choice.id);
  const std::vector<std::string> boiling = boilingTemperatures("-35,");
  for (const std::string &t0 : {boiling.back(), boiling.front()}) {
    fields.setText("Edit33", t0);
    if (const std::string box = countPasses(fields, state); !box.empty()) {
      state.SkipWithError(("not a full chain at " + t0 + ": " + box).c_str());
      return;
    }
  }
  pressInTurn(fields, boiling, state);
}

BENCHMARK(FullChainNewStatesWith)->Apply(everyRefrigerant);

// The chain's inputs as the press converts them from the texts above.
struct ChainInputs {
  refcalc::EvaporatorInputs evaporator;
  refcalc::CondenserInputs condenser;
};

ChainInputs chainInputs() {
  ChainInputs c{refcalc::test::defaultEvaporator(), refcalc::test::defaultCondenser()};
  c.evaporator.capacity = 2000;
  c.condenser.capacity = 2000;
  return c;
}

void ChainArithmetic(benchmark::State &state) {
  const ChainInputs in = chainInputs();
  double circuits = 0;
  for (auto _ : state) {
    const refcalc::EvaporatorGeometry g =
        refcalc::evaporatorGeometry(in.evaporator, refcalc::Carrier::Air);
    const refcalc::EvaporatorSearch s = refcalc::searchEvaporatorCircuits(in.evaporator, g);
    const refcalc::TCondenserAirSide c =
        refcalc::condenserAirSide(in.condenser, refcalc::Carrier::Air);
    const refcalc::CondenserSearch k = refcalc::searchCondenserCircuits(in.condenser, c);
    const double tk = refcalc::condensingTemperature(40);
    const auto m = refcalc::compressorMassFlow(2000, 5, tk);
    const refcalc::CompressorPower p = refcalc::compressorPower(2000, 5, tk, *m, 0.8, 0.76);
    const refcalc::HeatingOutput h = refcalc::heatingOutput(p, tk, 85);
    const refcalc::CycleStatePoints cycle = refcalc::cycleStatePoints(5, tk, 85);
    circuits = s.circuits + static_cast<double>(k.passes.size());
    benchmark::DoNotOptimize(h.heatingCoefficient);
    benchmark::DoNotOptimize(cycle.discharge.h);
    benchmark::DoNotOptimize(circuits);
  }
  state.counters["z"] = circuits;
}
BENCHMARK(ChainArithmetic);

} // namespace

BENCHMARK_MAIN();
