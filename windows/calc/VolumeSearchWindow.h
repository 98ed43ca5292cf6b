#pragma once

#include <optional>
#include <utility>

#include "windows/calc/CalcWindow.h"

// A calculation window that finds the fluid's molar volume at a typed
// temperature and pressure (the molar-volume, quartz-solubility, Helmholtz-energy
// and activity windows): the entries dataEntryT (Kelvin / Celsius) and
// dataEntryP, which the analysis window takes over as the last-entered values,
// the bracket choice ChoiceA / ChoiceM with its limits dataEntryLower and
// dataEntryUpper, "detection of multiple solutions", "clear all", and the
// checks, search and results that start each calculation.
namespace EOS {
enum class VolumeBracketing;
struct MolarVolumeResult;
struct MolarVolumeWithSlope;
}  // namespace EOS

class VolumeSearchWindow : public CalcWindow {
    Q_OBJECT
public slots:
    void dataEntryP_TextChange();
    void dataEntryT_TextChange();
    // "clear all": the entries and results emptied, the automatic bracket chosen.
    virtual void Clear_Action();
    void Kelvin_Action();
    void Celsius_Action();
    void ChoiceA_Action();
    void ChoiceM_Action();
    void dataEntryUpper_TextChange();
    void dataEntryLower_TextChange();
    void Analysis_Action();

protected:
    VolumeSearchWindow(const char* title, Size size, std::span<const Layout::Control> layout,
                       QStringList resultLabels);

    // The two steps of every calculation of these windows. First the entries "dataEntryT" and "dataEntryP", or empty with the message of
    // each entry refused, replaced by that of the model's lower temperature limits for x: no fluid
    // at or below 273.15 K, pure water above 273.16 K, and 573.15 K where hotLimit says the
    // fluid needs it.
    struct TemperaturePressure {
        double T, P;  // K, MPa
    };
    std::optional<TemperaturePressure> CheckedTemperatureAndPressure(const EOS::Composition& x, bool hotLimit);
    // Then the molar volume of x at (T, P), in the bracket that "ChoiceM", "dataEntryLower" and
    // "dataEntryUpper" choose; empty, with the message, where none was found.
    std::optional<EOS::MolarVolumeResult> SearchMolarVolume(const EOS::Composition& x, double T, double P);
    // The same search, with the slope of the isotherm at the volume found.
    std::optional<EOS::MolarVolumeWithSlope> SearchMolarVolumeAndSlope(const EOS::Composition& x, double T, double P);

    // The note beside a molar volume V found outside the bracket typed for the last search,
    // under the manual choice, which says so; empty for one inside it and under the automatic
    // choice.
    QString OutsideBracketNote(double V) const;

    // The molar volume of x at (T, P), searched in the chosen bracket and shown
    // in Result, IterationResult, DensityResult and Slope once the other results
    // are emptied; 0, with the message, when no volume is found. The density is
    // followed by densityUnit, blanks before the unit included, as each window writes it.
    double ShowMolarVolumeAtTP(const EOS::Composition& x, double T, double P, const QString& densityUnit);
    // The four entries and the results emptied, the shared last values 0.
    void ClearEntries();

    // What a change of the temperature or pressure entry empties, after the shared last value
    // is written: the results.
    virtual void TemperatureOrPressureChanged() { ClearResults(); }
    // A unit button selected: the unit label StaticText3 and the results follow; the typed
    // temperature is emptied, not converted, and so are the limits found for it.
    virtual void TemperatureUnitChanged();

private:
    EOS::VolumeBracketing ChosenVolumeBracketing() const;
    // The typed limits of a search under the manual choice, for OutsideBracketNote.
    void KeepBracket(EOS::VolumeBracketing bracketing, double lower, double upper);
    std::optional<std::pair<double, double>> SearchedBracket;
    // Whether the search found a volume; where not, the message, in the words of its bracket.
    bool VolumeFound(const EOS::MolarVolumeResult& found, EOS::VolumeBracketing bracketing);
};
