// The perturbation (attractive) model shared by its three calling forms:
// component parameters, the temperature functions of the water-salt pairs,
// the interaction factors of every combination of two to five components and
// the mixture sums of the density series with their mole-number derivatives.
// Internal to the eos library (and its tests).
#pragma once

#include <array>
#include <initializer_list>

#include "eos/model/Model.h"

namespace EOS::PerturbationModel {

// Attraction parameter a (bar cm6/mol2), covolume b (cm3/mol) and the
// dimensionless series coefficients c1, c2, c3 of one component at T.
struct ComponentParameters {
    double a, b, c1, c2, c3;
};
ComponentParameters Parameters(Component c, double T);

// Temperature functions of the H2O-NaCl and H2O-KCl interactions.
double TauNaCl(double T);
double TempFactorKCl(double T);

// Real root that keeps the sign of its argument: -(-p)^e for p < 0.
double SignedRoot(double p, double e);

// Bit c of a presence mask is set when component c is present.
constexpr unsigned Has(Component c) { return 1u << c; }

// Interaction factors at T of every combination of 2 to 5 components drawn
// from the present ones, the H2O-NaCl-KCl corrections included. A factor
// depends only on T and on the components of its combination.
class InteractionFactors {
public:
    InteractionFactors(unsigned present, double T);
    // Factor of a combination of present components, named in any order.
    double operator()(std::initializer_list<int> components) const;
    // Factor of the combination of `size` components with the given rank
    // (colexicographic rank of the sorted component tuple).
    double ByRank(int size, int rank) const;

private:
    // Pairs, triples and quadruples by rank; quintuples by the mask of their
    // distinct components, on which alone their factors depend.
    std::array<std::array<double, 70>, 3> factor_;
    std::array<double, 32> quintuple_;
};

// The mixture sums S1..S4 (Sums, eos/model/Model.h) at n = x over the present
// components, with their mole-number derivatives to the order asked for. A
// component is present when its entry is above 0. The array forms need only
// the first derivatives (derivatives = 1); the derivative set two (2, to second
// order) or all three (3).
Sums MixtureSums(const Composition& x, double T, int derivatives);

int PairIndex(int i, int j);
int TripleIndex(int i, int j, int k);

// Weights of the density series -(S1/V + S2/(4V^2) + S3/(16V^3) + S4/(64V^4))/10
// (derivative order 0) and of its derivatives in V up to the highest order
// asked for (at most 3); only those orders may be evaluated.
class DensitySeries {
public:
    explicit DensitySeries(double V, int highestOrder = 3);
    double operator()(int order, const SeriesCoefficients& c) const {
        const auto& w = weight_[order];
        return ((c[0] * w[0] + c[1] * w[1]) + c[2] * w[2]) + c[3] * w[3];
    }

private:
    std::array<std::array<double, 4>, 4> weight_;
};

}  // namespace EOS::PerturbationModel
