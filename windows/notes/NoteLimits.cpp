#include "windows/notes/NotePages.h"

using namespace Layout;

namespace {

// The rows of the systems stand 35 pixels apart; a footnote, in small italics, stands under the
// row whose limit ends in an asterisk.
const Control Controls[] = {
    {Label, "StaticText2", {100, 70, 186, 15}, "*Duan et al. (2003) < 1300 K, < 500 MPa", {.size = 10, .flags = Italic | Multiline}},
    {Label, "StaticText3", {100, 315, 384, 15}, "*Duan et al. (1995): < 1273 K, < 600 MPa, max. 50 mass% NaCl (relative to H2O)",
     {.size = 10, .flags = Italic | Multiline}},
    {Label, "Label5", {20, 20, 432, 20}, "Temperature and pressure limits of equation of state", {.size = 16, .flags = Multiline}},
    {Label, "Label6", {40, 50, 202, 20}, "H2O: 373 - 1200 K, < 550 MPa*", {.flags = Multiline}},
    {Label, "Label8", {40, 85, 202, 20}, "CO2: 573 - 1273 K, < 800 MPa", {.flags = Multiline}},
    {Label, "Label9", {40, 120, 202, 20}, "CH4: 273 - 773 K, < 300 MPa*", {.flags = Multiline}},
    {Label, "Label10", {40, 155, 247, 20}, "H2O-NaCl: 573 - 1173 K, < 500 MPa*", {.flags = Multiline}},
    {Label, "Label11", {40, 190, 295, 20}, "H2O-CO2: 573 -  973 K, not further specified", {.flags = Multiline}},
    {Label, "Label12", {40, 225, 295, 20}, "H2O-CH4: < 698 K*, not further specified", {.flags = Multiline}},
    {Label, "Label13", {40, 260, 261, 20}, "H2O-NaCl-KCl: 573 - 973 K, < 500 MPa", {.flags = Multiline}},
    {Label, "Label14", {40, 295, 281, 20}, "H2O-CO2-NaCl: 573 - 973 K, < 300 MPa*", {.flags = Multiline}},
    {Label, "Label15", {40, 330, 261, 20}, "H2O-CH4-NaCl: < 1300 K, < 500 MPa", {.flags = Multiline}},
    {Label, "Label16", {40, 365, 302, 20}, "H2O-CO2-CH4-NaCl: < 1300 K, < 500 MPa", {.flags = Multiline}},
    {Label, "Label1", {100, 140, 186, 15}, "*Duan et al. (2003) < 1300 K, < 600 MPa", {.size = 10, .flags = Italic | Multiline}},
    {Label, "Label2", {100, 175, 186, 15}, "*Duan et al. (2003) < 1300 K, < 600 MPa", {.size = 10, .flags = Italic | Multiline}},
    {Label, "Label3", {100, 244, 186, 15}, "*Duan et al. (2003) < 1300 K, < 500 MPa", {.size = 10, .flags = Italic | Multiline}},
};

}  // namespace

NoteLimits::NoteLimits() : Window("Note Limits", {610, 740}, Controls) {}
