// The pages' instances; their layouts are in one file per page.
#include "windows/notes/NotePages.h"

// Closing a page destroys it, so callers should not keep the pointer but call the accessor again.
// Each template argument has to agree with the return type beside it, and a new page needs a line
// here and a declaration in the header.
NoteLimits* NoteLimitsInstance() { return OpenInstance<NoteLimits>(); }
NoteDefinitions* NoteDefinitionsInstance() { return OpenInstance<NoteDefinitions>(); }
NoteAnderko* NoteAnderkoInstance() { return OpenInstance<NoteAnderko>(); }
NoteDuan* NoteDuanInstance() { return OpenInstance<NoteDuan>(); }
ExplainQtz* ExplainQtzInstance() { return OpenInstance<ExplainQtz>(); }
IdealMixture* IdealMixtureInstance() { return OpenInstance<IdealMixture>(); }
CriticalDef* CriticalDefInstance() { return OpenInstance<CriticalDef>(); }
TPx_range* TPx_rangeInstance() { return OpenInstance<TPx_range>(); }
Explain* ExplainInstance() { return OpenInstance<Explain>(); }
SLV* SLVInstance() { return OpenInstance<SLV>(); }
