/*
 * Lays out the fixed start page from one static table of controls and wires its five push buttons
 * to handlers. The table goes to the base window, which builds the controls; the constructor then
 * binds the buttons by the names the table gives them. "next" leads straight to the composition
 * window, while the four note buttons pass their own name to the shared registry of notes windows.
 * The page holds no state of its own.
 */
#include "windows/start/Start1Window.h"

#include "app/Pictures.h"
#include "windows/start/Start2Window.h"
#include "windows/start/WindowOpeners.h"

using namespace Layout;

namespace {

// Adjacent literals join into one string, so a line break appears just where "\n" stands; the lone
// "\n" leaves a blank line between the two papers.
const char* const anderkoPitzer =
    "Anderko, A., Pitzer, K.S. (1993a)\n"
    "Equation-of-state representation of phase equilibria and volumetric properties of the system "
    "NaCl-H2O above 573 K. Geochimica et Cosmochimica Acta 57, 1657-1680.\n"
    "\n"
    "Anderko, A., Pitzer, K.S. (1993b)\n"
    "Phase equilibria and volumetric properties of the systems KCl-H2O and NaCl-KCl-H2O above 573 K: "
    "equation of state representation. Geochimica et Cosmochimica Acta 57, 4885-4897.";

const char* const duanEtAl =
    "Duan, Z., Møller, N., Weare, J.H. (1995)\n"
    "Equation of state for the NaCl-H2O-CO2 system: prediction of phase equilibria and volumetric "
    "properties. Geochimica et Cosmochimica Acta 59, 2869-2882.\n"
    "\n"
    "Duan, Z., Møller, N., Weare, J.H. (2003)\n"
    "Equations of state for the NaCl-H2O-CH4 system and the NaCl-H2O-CO2-CH4 system: phase equilibria "
    "and volumetric properties above 573 K. Geochimica et Cosmochimica Acta 67, 671-680.";

// Each rectangle is left, top, width and height in the 540 by 715 window: the line at top 74 with
// width 540 spans it from edge to edge, and "next" ends at 670 + 30 = 700.
const Control startLayout[] = {
    {Label, "StaticText1", {190, 125, 165, 25}, "Software Package Pelmor"},
    {Label, "StaticText2", {195, 90, 162, 30}, "Kestin AP", {.size = 32, .flags = Bold}},
    {Label, "StaticText3", {20, 355, 497, 115}, anderkoPitzer, {.size = 10, .flags = Multiline}},
    {PushButton, "continue1", {235, 670, 100, 30}, "next", {.size = 16, .flags = Upright}},
    {Label, "StaticText18", {370, 55, 170, 15}, "kestin-ap.example.org", {.size = 12, .flags = Italic | Centred}},
    {Line, "Line1", {0, 74, 540, 0}},
    {Label, "StaticText6", {170, 235, 225, 20}, "Equation (Helmholtz energy function):", {.size = 12}},
    {Label, "StaticText7", {385, 8, 135, 35}, "© Kestin AP authors\nlast modified 2026", {.size = 12, .flags = Multiline | Centred}},
    {Canvas, "Canvas1", {30, 265, 487, 27}, "", {.picture = Pictures::helmholtz}},
    {Label, "StaticText4", {20, 495, 500, 115}, duanEtAl, {.size = 10, .flags = Multiline}},
    {PushButton, "anderko", {405, 455, 115, 25}, "note Anderko"},
    {PushButton, "duan", {405, 595, 115, 25}, "note Duan"},
    {Label, "StaticText20", {195, 202, 154, 20}, "Temperature limit: > 300 \u02DAC", {.size = 12}},
    {Label, "StaticText21", {20, 635, 500, 20},
     "Extra: quartz solubility according to Akinfiev and Diamond (2009) and Manning (1994)", {.size = 10, .flags = Multiline}},
    {Canvas, "Canvas2", {55, 160, 428, 25}, "", {.picture = Pictures::fluidsystem_z}},
    {Canvas, "Canvas3", {0, 0, 354, 74}, "", {.picture = Pictures::Logo10}},
    {Canvas, "Canvas4", {90, 295, 358, 30}, "", {.picture = Pictures::helmholtz2}},
    {PushButton, "definitions", {405, 327, 115, 25}, "note definitions"},
    {PushButton, "TPlimits", {405, 200, 115, 25}, "note limits"},
};

}  // namespace

// The strings must equal the button names in the table above; the compiler cannot compare them, so
// a button is renamed in both places.
Start1Window::Start1Window() : Window("Start", {540, 715}, startLayout) {
    onClicked("continue1", &Start1Window::continue1_Action);
    onClicked("anderko", &Start1Window::anderko_Action);
    onClicked("duan", &Start1Window::duan_Action);
    onClicked("definitions", &Start1Window::definitions_Action);
    onClicked("TPlimits", &Start1Window::TPlimits_Action);
}

void Start1Window::continue1_Action() { ShowWindow(Start2WindowInstance()); }
// In this handler and the three below, the string has to match a row of NotesWindowOpeners.
// OpenWindowOf returns false for an unknown name, and as that result is not used here, the click
// would then open nothing and give no message.
void Start1Window::TPlimits_Action() { OpenWindowOf(NotesWindowOpeners(), "TPlimits"); }
void Start1Window::definitions_Action() { OpenWindowOf(NotesWindowOpeners(), "definitions"); }
void Start1Window::anderko_Action() { OpenWindowOf(NotesWindowOpeners(), "anderko"); }
void Start1Window::duan_Action() { OpenWindowOf(NotesWindowOpeners(), "duan"); }

Start1Window* Start1WindowInstance() { return OpenInstance<Start1Window>(); }
