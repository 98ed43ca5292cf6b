#pragma once

#include <optional>

#include "windows/calc/VolumeSearchWindow.h"

// "Quartz Solubility": the molar volume of the fluid at a typed temperature and
// pressure, the effective partial molar volume of water in it, and from these
// the solubility of quartz as SiO2 molality and mole fraction, each with the
// uncertainty that the intrinsic volumes of the solutes leave.
class QtzSolubilityWindow : public VolumeSearchWindow {
    Q_OBJECT
public:
    QtzSolubilityWindow();

public slots:
    void calculate_Action();

protected:
    void Event_Activate() override;

private:
    // " ± " and half the spread of the two bounds, or " ± ?" where it is unknown.
    static QString Uncertainty(const std::optional<double>& halfSpread);
};

QtzSolubilityWindow* QtzSolubilityWindowInstance();
