#include "heatpump/HeatPumpCalc.h"
