#include "heatgain/HeatGain.h"
