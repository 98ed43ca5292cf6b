// Activities a_i = f_i / f0_i of the components of a mixture against one of three
// standard states.
#include <cmath>

#include "eos/procedures/Activities.h"

namespace EOS {

namespace {

bool PositiveNumber(double v) { return std::isfinite(v) && v > 0; }

// The fugacity (MPa) of component i pure and real at T and P; 0 where it has none. The
// volume goes to volume.
double PureRealFugacity(int i, double T, double P, double& volume) {
    volume = PureComponentVolumeAtTP(i, T, P).Root;
    if (!(volume > 0)) return 0;
    Composition pure{};
    pure[i] = 1;
    const Fugacities f = FugacitiesFromSets(pure, T, P, volume);
    return f.Found ? f.Values[i] : 0;
}

// Every present component has a fugacity: one that underflows to 0 (a trace of
// 1e-320) has none.
bool PositiveForPresent(const Composition& x, const Vector5& fugacities) {
    for (int i = 0; i < NumComponents; ++i)
        if (x[i] > 0 && !PositiveNumber(fugacities[i])) return false;
    return true;
}

// Component i's activity against the standard-state fugacity f0, where there is one and both
// the activity and its coefficient are positive numbers (a reference pressure of 1e-308
// overflows them, a trace against a huge reference pressure underflows them to 0).
void SetActivity(ActivityResult& result, int i, double xi, double f0) {
    if (!(f0 > 0)) return;
    const double a = result.Fugacities[i] / f0;
    if (!PositiveNumber(a) || !PositiveNumber(a / xi)) return;
    result.StandardFugacities[i] = f0;
    result.StandardFound[i] = true;
    result.Activities[i] = a;
    result.Coefficients[i] = a / xi;
}

}  // namespace

ActivityResult Activities(const Composition& x, double T, double P, double V, StandardState state,
                          double Pref) {
    ActivityResult result;
    const Fugacities mixture = FugacitiesFromSets(x, T, P, V);
    result.MixtureFound = mixture.Found && PositiveForPresent(x, mixture.Values);
    if (!result.MixtureFound) return result;
    result.Fugacities = mixture.Values;

    const double standardPressure = state == StandardState::PureRealAtP ? P : Pref;
    if (!PositiveNumber(standardPressure)) return result;
    for (int i = 0; i < NumComponents; ++i) {
        if (x[i] > 0) {
            // The fugacity of a pure ideal gas is its pressure.
            const double f0 = state == StandardState::IdealGasAtPref
                                  ? standardPressure
                                  : PureRealFugacity(i, T, standardPressure, result.StandardVolumes[i]);
            SetActivity(result, i, x[i], f0);
        }
        Yield();
    }
    return result;
}

}  // namespace EOS
