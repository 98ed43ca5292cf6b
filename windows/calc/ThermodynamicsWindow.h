#pragma once

#include <array>
#include <optional>

#include "windows/calc/VolumeSearchWindow.h"

// "Thermodynamics": the molar volume of the fluid at a typed temperature and
// pressure, with its density and the slope dP/dV, and the molar Helmholtz
// energy with its ideal, hard-sphere, dipole and perturbation parts, in J/mol
// or J/g. Its page is taller than the window and scrolls.
class ThermodynamicsWindow : public VolumeSearchWindow {
    Q_OBJECT
public:
    ThermodynamicsWindow();

public slots:
    void calculate_Action();
    void kJkg_Action();
    void Jmol_Action();
    void Ideals_Action();
    // Here "clear all" keeps every radio button as it is, the bracket mode too.
    void Clear_Action() override;

protected:
    void Event_Activate() override;
    void ResultsCleared() override { Energies.reset(); }

private:
    // The five energies in the selected unit, from the J/mol values the window holds.
    void ShowEnergies();

    // J/mol, in the order of EnergyLabels: total, ideal, hard sphere, dipole, perturbation;
    // none while no result is shown.
    std::optional<std::array<double, 5>> Energies;
};

ThermodynamicsWindow* ThermodynamicsWindowInstance();
