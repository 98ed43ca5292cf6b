// The computation module: the equation of state of H2O-CO2-CH4-NaCl-KCl fluids
// (Anderko-Pitzer, extended after Duan), its solvers and correlations.
// Plain C++, no GUI dependency. The one include for callers; each folder's
// header declares what that part offers, in the order in which they build on
// one another: base <- model <- frame <- solvers (which also use the
// correlations, as the correlations use only the base) <- procedures. The
// module state and its drivers (eos/drivers/Drivers.h) stand above them all:
// the library itself computes on values and reads none of it.
#pragma once

#include "eos/Base.h"
#include "eos/correlations/Correlations.h"
#include "eos/drivers/Drivers.h"
#include "eos/frame/Frame.h"
#include "eos/frame/MixtureAtT.h"
#include "eos/model/Model.h"
#include "eos/procedures/Procedures.h"
#include "eos/solvers/Solvers.h"
