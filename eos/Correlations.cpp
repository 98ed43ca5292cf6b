/*
 * Gives constant results for the correlations, whatever the arguments, so callers get the same
 * finite numbers at every temperature, pressure and composition.
 */
#include "eos/EOS.h"

namespace EOS {

// Placeholders: no correlation has a value yet.
CubicRootArray CubicRoots(double, double, double) { return {}; }
double MRKVolume(std::int64_t, const Composition&, double, double) { return 0; }
double WaterSaturation(std::int64_t, double) { return 0; }
// The one result that is not zero: in Component order 1 for H2O, CO2 and CH4, and 0.001 for the
// salts NaCl and KCl.
Vector5 WilsonKValues(double, double) { return {1, 1, 1, 0.001, 0.001}; }
double RaoultPressure(const Composition&, double, std::int64_t) { return 0; }
double SLVLiquidus(std::int64_t, double, double) { return 0; }
double IceMeltingSalinity(double, double) { return 0; }
double SLVRatioSecant(std::int64_t, double) { return 0; }
double SLVCurvePressure(std::int64_t, double, double, double, double) { return 0; }
double SLVHighTemperatureRoot(std::int64_t, double, double, double) { return 0; }
// The empty braces value-initialise the array, so both elements are 0.
std::array<double, 2> QuartzMolarVolume(double, double) { return {}; }
double WaterVolumeInMixture(std::int64_t, const Composition&, double) { return 0; }
double QuartzSolubility(double, double, double) { return 0; }
double StandardStateProperty(std::int64_t, const Composition&, double) { return 0; }

}  // namespace EOS
