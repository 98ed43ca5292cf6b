#include "windows/notes/NotePages.h"

#include "eos/Base.h"

using namespace Layout;

namespace {

// The rows of the systems: the library's table, which the range warnings read too.
constexpr const char* Row(int k) { return EOS::LimitsPageSystems[k].PageRow; }

// The rows of the systems stand 35 pixels apart; a footnote, in small italics, stands under the
// row whose limit ends in an asterisk.
const Control Controls[] = {
    {Label, "StaticText2", {100, 70, 186, 15}, "*Duan et al. (2003) < 1300 K, < 500 MPa", {.size = 10, .flags = Italic | Multiline}},
    {Label, "StaticText3", {100, 315, 384, 15}, "*Duan et al. (1995): < 1273 K, < 600 MPa, max. 50 mass% NaCl (relative to H2O)",
     {.size = 10, .flags = Italic | Multiline}},
    {Label, "Label5", {20, 20, 432, 20}, "Temperature and pressure limits of equation of state", {.size = 16, .flags = Multiline}},
    {Label, "Label6", {40, 50, 202, 20}, Row(0), {.flags = Multiline}},
    {Label, "Label8", {40, 85, 202, 20}, Row(1), {.flags = Multiline}},
    {Label, "Label9", {40, 120, 202, 20}, Row(2), {.flags = Multiline}},
    {Label, "Label10", {40, 155, 247, 20}, Row(3), {.flags = Multiline}},
    {Label, "Label11", {40, 190, 295, 20}, Row(4), {.flags = Multiline}},
    {Label, "Label12", {40, 225, 295, 20}, Row(5), {.flags = Multiline}},
    {Label, "Label13", {40, 260, 261, 20}, Row(6), {.flags = Multiline}},
    {Label, "Label14", {40, 295, 281, 20}, Row(7), {.flags = Multiline}},
    {Label, "Label15", {40, 330, 261, 20}, Row(8), {.flags = Multiline}},
    {Label, "Label16", {40, 365, 302, 20}, Row(9), {.flags = Multiline}},
    {Label, "Label1", {100, 140, 186, 15}, "*Duan et al. (2003) < 1300 K, < 600 MPa", {.size = 10, .flags = Italic | Multiline}},
    {Label, "Label2", {100, 175, 186, 15}, "*Duan et al. (2003) < 1300 K, < 600 MPa", {.size = 10, .flags = Italic | Multiline}},
    {Label, "Label3", {100, 244, 186, 15}, "*Duan et al. (2003) < 1300 K, < 500 MPa", {.size = 10, .flags = Italic | Multiline}},
    // What the critical-point window finds of the model, for the reader of its "no critical point" answers.
    {Label, "CriticalNote", {40, 410, 520, 60},
     "In this equation of state the critical point of a brine is continuous with that of pure water for H2O-KCl up "
     "to about 11 mol% KCl, but for H2O-NaCl-KCl only while KCl is a small share of the salt: about 1 % of it at 3 "
     "to 8 mol% salt, a third of it at 1 mol% salt.",
     {.size = 12, .flags = Multiline}},
};

}  // namespace

NoteLimits::NoteLimits() : Window("Note Limits", {610, 740}, Controls) {}
