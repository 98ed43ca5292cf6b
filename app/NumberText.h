#pragma once

#include <QString>

#include <optional>

// The one conversion between numbers and the texts of labels, list cells, entries and files.
// Numbers are written with '.' as the decimal point whatever the locale.

// The shortest decimal text that reads back to the same double; integers as plain integers.
QString NumberText(double value);
QString NumberText(long long value);
inline QString NumberText(int value) { return NumberText(static_cast<long long>(value)); }

// An argument made by repeated addition (a table's temperatures or volumes, an isochore's
// temperatures), shown less offset (an argument added up in K and shown in °C: 273.15): its
// last digits are the rounding of the additions, so it is written with 15 significant digits
// of the number that was added up, as NumberText writes that rounded value: 800.0000000000001
// reads 800, and 0 °C added up as 273.15 K reads 0.
QString ArgumentText(double argument, double offset = 0);

// The number that the text is as a whole: blanks around it, then a sign, digits with one
// decimal point ('.' or ',', both read as the decimal point whatever the locale) and an
// exponent. Nothing for any other text ("30,5x", "1O0", "1,000.5", "inf"), for empty text and
// for a number beyond the range of a double: nothing is silently cut off.
std::optional<double> NumberIn(const QString& text);

// The number of an entry: NumberIn, and 0 where the text is no number, so that the entry fails
// the window's test "above 0" and its message shows.
double TextNumber(const QString& text);
