/*
 * Ties the entries of a volume window to its slots and carries each calculation from the typed
 * values to the labels. Edits of temperature and pressure go first to the shared last values and
 * then empty the results, so that no volume stays beside entries it was not computed from. A
 * calculation checks both entries, reads the bracket, searches and then writes the labels. The
 * bracket of a manual search is kept between calls, so the note about a root outside it has to be
 * requested after the search it concerns.
 */
#include "windows/calc/VolumeSearchWindow.h"

#include "app/ProgramState.h"
#include "eos/procedures/MolarVolumeWithSlope.h"
#include "windows/calc/MathAnal.h"

#include <algorithm>

VolumeSearchWindow::VolumeSearchWindow(const char* title, Size size, std::span<const Layout::Control> layout,
                                       QStringList resultLabels)
    : CalcWindow(title, size, layout, std::move(resultLabels)) {
    onEdited("dataEntryP", &VolumeSearchWindow::dataEntryP_TextChange);
    onEdited("dataEntryT", &VolumeSearchWindow::dataEntryT_TextChange);
    // Clear_Action is virtual, so this connection reaches the override of a derived window without
    // being made again there.
    onClicked("Clear", &VolumeSearchWindow::Clear_Action);
    onSelected("Kelvin", &VolumeSearchWindow::Kelvin_Action);
    onSelected("Celsius", &VolumeSearchWindow::Celsius_Action);
    onSelected("ChoiceA", &VolumeSearchWindow::ChoiceA_Action);
    onSelected("ChoiceM", &VolumeSearchWindow::ChoiceM_Action);
    onEdited("dataEntryUpper", &VolumeSearchWindow::dataEntryUpper_TextChange);
    onEdited("dataEntryLower", &VolumeSearchWindow::dataEntryLower_TextChange);
    onClicked("Analysis", &VolumeSearchWindow::Analysis_Action);
}

void VolumeSearchWindow::dataEntryP_TextChange() {
    // Stored before the hook runs, so that an override of TemperatureOrPressureChanged already
    // finds the new value. The entry is not checked at this point; that waits for
    // CheckedTemperatureAndPressure.
    EOS::LastPressure = Number("dataEntryP");
    TemperatureOrPressureChanged();
}

void VolumeSearchWindow::dataEntryT_TextChange() {
    // The shared value is in kelvin whichever unit is selected: 400 typed under Celsius is kept as
    // 673.15.
    EOS::LastTemperature = TemperatureK("dataEntryT");
    TemperatureOrPressureChanged();
}

void VolumeSearchWindow::Kelvin_Action() { TemperatureUnitChanged(); }
void VolumeSearchWindow::Celsius_Action() { TemperatureUnitChanged(); }

void VolumeSearchWindow::TemperatureUnitChanged() {
    TemperatureUnitSelected("StaticText3", "dataEntryT");
    ShowLimitEntries(false);
}

// The bracket decides which root a search arrives at, so a change of choice outdates the volume
// shown, just as an edited limit does.
void VolumeSearchWindow::ChoiceA_Action() {
    ShowLimitEntries(true);
    ClearResults();
}

void VolumeSearchWindow::ChoiceM_Action() {
    ShowLimitEntries(false);
    ClearResults();
}

void VolumeSearchWindow::dataEntryUpper_TextChange() { ClearResults(); }
void VolumeSearchWindow::dataEntryLower_TextChange() { ClearResults(); }

void VolumeSearchWindow::Clear_Action() {
    Select("ChoiceA");
    ClearEntries();
}

// Kept apart from Clear_Action so that a window whose "clear all" leaves the radio buttons alone
// can still empty the entries.
void VolumeSearchWindow::ClearEntries() { ClearAll({"dataEntryP", "dataEntryT", "dataEntryUpper", "dataEntryLower"}); }

void VolumeSearchWindow::Analysis_Action() {
    ShowMolarVolumeAnalysis(TemperatureK("dataEntryT"), Number("dataEntryP"));
}

double VolumeSearchWindow::ShowMolarVolumeAtTP(const EOS::Composition& x, double T, double P,
                                               const QString& densityUnit) {
    const std::optional<EOS::MolarVolumeWithSlope> found = SearchMolarVolumeAndSlope(x, T, P);
    // The message is already set by VolumeFound here. 0 can serve as the mark of failure because
    // callers take no molar volume to be 0.
    if (!found) return 0;

    const double V = found->Volume.V;
    // Has to come before the texts below, which it would otherwise wipe out again.
    ClearResults();
    SetText("Result", Text(V));
    SetText("IterationResult", Text(found->Volume.Solver.Iterations));
    SetText("DensityResult", "corresponding density: " + Text(EOS::MixtureDensity(x, V)) + densityUnit);
    SetText("Slope", found->Slope ? "slope (dP/dV) = " + Text(*found->Slope) + " MPa/(cm³/mol)"
                                  : QStringLiteral("slope (dP/dV): not defined"));
    return V;
}

std::optional<VolumeSearchWindow::TemperaturePressure> VolumeSearchWindow::CheckedTemperatureAndPressure(const EOS::Composition& x,
                                                                                       bool hotLimit) {
    const double T = TemperatureK("dataEntryT");
    const double P = Number("dataEntryP");
    bool rejected = false;
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    // Nothing returns early, so both entries are examined: with both bad the message reads "Error:
    // put a valid number for temperature and pressure".
    if (!(T > 0)) {
        Fail("Error: put a valid number for temperature");
        rejected = true;
    }
    if (!(P > 0)) {
        if (rejected)
            AppendWarning(" and pressure");
        else
            Fail("Error: put a valid number for pressure");
        rejected = true;
    }
    // The lower temperature limits of the equation of state replace any earlier message, for a
    // typed temperature (an entry that is none keeps its own message): no fluid has a state at or
    // below 273.15 K; pure water and some mixtures have higher limits.
    if (T > 0) {
        // The limits are tested from the lowest to the highest and each Fail replaces the one
        // before, so the highest limit broken is the one reported: 200 K with hotLimit ends with
        // the 300 °C message. The first two refuse the limit itself, while exactly 573.15 K passes
        // the third.
        if (T <= EOS::LowestTemperature) {
            Fail("Error: temperature must exceed 273.15 Kelvin");
            rejected = true;
        }
        if (x[EOS::H2O] == 1 && T <= EOS::WaterTriplePointTemperature) {
            Fail("Error: temperature must exceed 273.16 Kelvin");
            rejected = true;
        }
        if (hotLimit && T < EOS::RangeLowestTemperature) {
            Fail("Error: temperature must exceed 300 °C");
            rejected = true;
        }
    }
    if (rejected) return std::nullopt;
    return TemperaturePressure{T, P};
}

EOS::VolumeBracketing VolumeSearchWindow::ChosenVolumeBracketing() const {
    return Selected("ChoiceM") ? EOS::VolumeBracketing::Manual : EOS::VolumeBracketing::Automatic;
}

std::optional<EOS::MolarVolumeResult> VolumeSearchWindow::SearchMolarVolume(const EOS::Composition& x, double T, double P) {
    // Read once, so that the kept bracket, the search and the wording of a failure all follow the
    // same choice.
    const auto bracketing = ChosenVolumeBracketing();
    const double lower = Number("dataEntryLower"), upper = Number("dataEntryUpper");
    KeepBracket(bracketing, lower, upper);
    const EOS::MolarVolumeResult found = EOS::MolarVolumeAtTP(x, T, P, bracketing, lower, upper);
    if (!VolumeFound(found, bracketing)) return std::nullopt;
    return found;
}

std::optional<EOS::MolarVolumeWithSlope> VolumeSearchWindow::SearchMolarVolumeAndSlope(const EOS::Composition& x, double T,
                                                                              double P) {
    const auto bracketing = ChosenVolumeBracketing();
    const double lower = Number("dataEntryLower"), upper = Number("dataEntryUpper");
    KeepBracket(bracketing, lower, upper);
    const EOS::MolarVolumeWithSlope found = EOS::MolarVolumeAndSlopeAtTP(x, T, P, bracketing, lower, upper);
    // Only the volume decides success. A volume without a slope is still returned, and
    // ShowMolarVolumeAtTP then writes "not defined".
    if (!VolumeFound(found.Volume, bracketing)) return std::nullopt;
    return found;
}

void VolumeSearchWindow::KeepBracket(EOS::VolumeBracketing bracketing, double lower, double upper) {
    // Emptied first, so that an automatic search does not inherit the limits of an earlier manual
    // one.
    SearchedBracket.reset();
    if (bracketing == EOS::VolumeBracketing::Manual) SearchedBracket.emplace(lower, upper);
}

QString VolumeSearchWindow::OutsideBracketNote(double V) const {
    if (!SearchedBracket) return {};
    // The limits are kept as typed and may be in either order. With 60 as lower and 20 as upper, a
    // root at 75 gives the note "20 to 60", while one at exactly 60 counts as inside and gives an
    // empty string.
    const double lower = std::min(SearchedBracket->first, SearchedBracket->second);
    const double upper = std::max(SearchedBracket->first, SearchedBracket->second);
    if (V >= lower && V <= upper) return {};
    return "note: this root lies outside the bracket " + Text(lower) + " to " + Text(upper) + " cm³/mol";
}

bool VolumeSearchWindow::VolumeFound(const EOS::MolarVolumeResult& found, EOS::VolumeBracketing bracketing) {
    // Undefined limits get their own message; every other outcome except Found shares the one
    // below.
    if (found.Outcome == EOS::VolumeOutcome::LimitsNotDefined) {
        Fail("Error: define lower and upper V");
        return false;
    }
    if (found.Outcome != EOS::VolumeOutcome::Found) {
        // Limits to change are the user's only where the user typed them.
        Fail(bracketing == EOS::VolumeBracketing::Manual ? "Change bracketing limits"
                                                          : "Error: no molar volume found; manual limits may find one");
        return false;
    }
    return true;
}
