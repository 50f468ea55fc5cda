#pragma once
// Our own stand-in for the DSPFilters kit: Legendre (optimum-L) low-pass
// designs run in Direct Form II, one memory per channel.
#include "Biquad.h"
#include "DirectFormII.h"
#include "FilterDesign.h"
#include "Legendre.h"
#include "LegendrePolynomial.h"
#include "Params.h"
