#pragma once

#include "app/Window.h"

// The notes and explanation pages: fixed text and pictures, nothing computed, nothing read from
// the window that opens them. The four notes open from the start window, each explanation page
// from the button of one calculation window:
//   ShowWindow(ExplainQtzInstance());
// Each accessor returns the open page of its class, or builds a new one (closing destroys it).
// CriticalDef, TPx_range and Explain hold a page taller than their window, which scrolls.

// The validity limits of the equations of state.
class NoteLimits : public Window {
    Q_OBJECT
public:
    NoteLimits();
};

// The definitions of the Helmholtz energy and the compressibility, and the mistakes in their
// published forms.
class NoteDefinitions : public Window {
    Q_OBJECT
public:
    NoteDefinitions();
};

// The program's choices for the Anderko-Pitzer equation: a(NaCl) and tau at low temperature.
class NoteAnderko : public Window {
    Q_OBJECT
public:
    NoteAnderko();
};

// The errors in the published Duan et al. equations.
class NoteDuan : public Window {
    Q_OBJECT
public:
    NoteDuan();
};

// The quartz correction of isochores (isochore window).
class ExplainQtz : public Window {
    Q_OBJECT
public:
    ExplainQtz();
};

// The ideal part of the Helmholtz energy (Helmholtz-energy window).
class IdealMixture : public Window {
    Q_OBJECT
public:
    IdealMixture();
};

// The critical-point criterion and its matrices (critical-point window).
class CriticalDef : public Window {
    Q_OBJECT
public:
    CriticalDef();
};

// The T-P-x ranges of liquid-vapour immiscibility (homogenisation window, "examples").
class TPx_range : public Window {
    Q_OBJECT
public:
    TPx_range();
};

// The first approach of the bubble and dew point (homogenisation window, "explanation method").
class Explain : public Window {
    Q_OBJECT
public:
    Explain();
};

// The intersection of an isochore with the solid-liquid-vapour curve (liquid-vapour window).
class SLV : public Window {
    Q_OBJECT
public:
    SLV();
};

NoteLimits* NoteLimitsInstance();
NoteDefinitions* NoteDefinitionsInstance();
NoteAnderko* NoteAnderkoInstance();
NoteDuan* NoteDuanInstance();
ExplainQtz* ExplainQtzInstance();
IdealMixture* IdealMixtureInstance();
CriticalDef* CriticalDefInstance();
TPx_range* TPx_rangeInstance();
Explain* ExplainInstance();
SLV* SLVInstance();
