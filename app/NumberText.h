#pragma once

#include <QString>

// The one conversion between numbers and the texts of labels, list cells, entries and files.
// Both use '.' as the decimal point whatever the locale.

// The shortest decimal text that reads back to the same double; integers as plain integers.
QString NumberText(double value);
QString NumberText(long long value);
inline QString NumberText(int value) { return NumberText(static_cast<long long>(value)); }

// The number at the start of the text (leading blanks, sign, digits, '.', exponent); the rest
// is ignored. Empty or non-numeric text, and a number beyond the range of a double, read 0.
double TextNumber(const QString& text);
