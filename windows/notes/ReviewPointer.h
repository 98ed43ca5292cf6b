#pragma once

// The red closing line of the definitions, Anderko and Duan notes: where the correct definitions
// of the thermodynamic parameters are summarised.
inline constexpr char ReviewPointer[] =
    "Correct definitions of thermodynamic parameters are summarised in the review \"Equations of state for "
    "complex fluids\" (2007), Reviews in Mineralogy and Geochemistry, vol. 65, 49-97.\n";
inline constexpr int ReviewColour = 0xFF2600;
