// The calculation procedures of the windows and diagrams: each takes its
// inputs as values and returns a record of what it found, so that a window
// only reads its entries, calls one of them and shows the record, and tests
// and diagrams call the same code. They use the values the frame and the
// solvers return and read no module state, so none depends on what was
// evaluated before it. One header per procedure; this one includes them all.
#pragma once

#include "eos/procedures/Activities.h"
#include "eos/procedures/AutomaticSpinodal.h"
#include "eos/procedures/BubbleDewPoint.h"
#include "eos/procedures/CriticalPoint.h"
#include "eos/procedures/EnvelopeBubbleDew.h"
#include "eos/procedures/EnvelopeSplit.h"
#include "eos/procedures/HelmholtzEnergy.h"
#include "eos/procedures/Isochore.h"
#include "eos/procedures/LiquidVapour.h"
#include "eos/procedures/Metastability.h"
#include "eos/procedures/MixtureVolumes.h"
#include "eos/procedures/MolarVolumeWithSlope.h"
#include "eos/procedures/OnePhaseState.h"
#include "eos/procedures/PhaseEnvelope.h"
#include "eos/procedures/QuartzSolubilityEstimates.h"
#include "eos/procedures/SpinodalPoint.h"
#include "eos/procedures/StabilityDeterminantTable.h"
#include "eos/procedures/TemperatureAtPV.h"
#include "eos/procedures/TwoPhase.h"
#include "eos/procedures/TwoPhaseTracing.h"
#include "eos/procedures/ZeroFunctionTables.h"
