#include "calc/FieldDefaults.h"

#include <array>

namespace refcalc {

namespace {

// Evaporator panel, condenser panel, compressor panel, in the order of the window.
constexpr std::array<FieldDefault, 28> kUnitFields{{
    {"Edit3", "3000"}, {"Edit1", "300"},   {"Edit7", "30"},  {"Edit8", "70"},  {"Edit33", "5"},
    {"Edit2", "5"},    {"Edit4", "590"},   {"Edit5", "180"}, {"Edit6", "300"}, {"Edit29", "3"},
    {"Edit35", "10"},  {"Edit36", "0,75"}, {"Edit39", "30"}, {"Edit9", "4"},   {"Edit21", "1200"},
    {"Edit27", "40"},  {"Edit28", "70"},   {"Edit23", "85"}, {"Edit34", "5"},  {"Edit24", "670"},
    {"Edit25", "180"}, {"Edit26", "300"},  {"Edit32", "3"},  {"Edit37", "10"}, {"Edit38", "0,75"},
    {"Edit40", "30"},  {"Edit10", "80"},   {"Edit11", "76"},
}};

// The heat pump works with water: no humidity fields, water flows and temperatures,
// and plate pitches instead of fin pitches.
constexpr std::array<FieldDefault, 26> kHeatPumpFields{{
    {"Edit3", "3000"},  {"Edit1", "2"},   {"Edit7", "5"},     {"Edit33", "5"},   {"Edit2", "5"},
    {"Edit4", "590"},   {"Edit5", "180"}, {"Edit6", "300"},   {"Edit29", "250"}, {"Edit35", "10"},
    {"Edit36", "0,75"}, {"Edit39", "30"}, {"Edit9", "4"},     {"Edit21", "2"},   {"Edit27", "15"},
    {"Edit23", "85"},   {"Edit34", "5"},  {"Edit24", "670"},  {"Edit25", "180"}, {"Edit26", "300"},
    {"Edit32", "300"},  {"Edit37", "10"}, {"Edit38", "0,75"}, {"Edit40", "30"},  {"Edit10", "80"},
    {"Edit11", "76"},
}};

constexpr std::array<FieldDefault, 16> kHeatGainFields{{
    {"Edit1", "100"},
    {"Edit2", "1500"},
    {"Edit3", "2400"},
    {"Edit4", "2"},
    {"Edit5", "1000"},
    {"Edit6", "1000"},
    {"Edit7", "0,9"},
    {"Edit8", "1"},
    {"Edit9", "0"},
    {"Edit10", "0"},
    {"Edit11", "25"},
    {"Edit12", "100"},
    {"Edit13", "1500"},
    {"Edit14", "2400"},
    {"Edit15", "2400"},
    {"Edit16", "1,1"},
}};

} // namespace

std::span<const FieldDefault> unitFieldDefaults() { return kUnitFields; }
std::span<const FieldDefault> heatPumpFieldDefaults() { return kHeatPumpFields; }
std::span<const FieldDefault> heatGainFieldDefaults() { return kHeatGainFields; }

} // namespace refcalc
