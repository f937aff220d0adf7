// One full evaporator chain (evaporator, condenser, compressor) of the refrigeration
// unit: Q0 = 2000 W and 200 W/(m·K), the case whose search runs from z = 1 to 2,75.
#include "calc/CalcIO.h"
#include "calc/FieldDefaults.h"
#include "calc/UnitCalc.h"

#include <benchmark/benchmark.h>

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

void EvaporatorChain(benchmark::State &state) {
  const refcalc::MapFields fields = chainFields();
  refcalc::RecordingOutput out;
  for (auto _ : state) {
    refcalc::unit::Button1Click(fields, out);
    benchmark::DoNotOptimize(out.memo.data());
    benchmark::ClobberMemory();
  }
  state.counters["memo lines"] = static_cast<double>(out.memo.size());
}
BENCHMARK(EvaporatorChain);

} // namespace

BENCHMARK_MAIN();
