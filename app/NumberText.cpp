#include "app/NumberText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

QString NumberText(double value) {
    if (value == 0) return QStringLiteral("0");  // also -0
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

QString NumberText(long long value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

QString ArgumentText(double argument, double offset) {
    const double shown = argument - offset;
    if (!std::isfinite(argument) || !std::isfinite(shown) || argument == 0) return NumberText(shown);
    // The decimal place of the 15th significant digit of the argument added up.
    const int decimals = 14 - static_cast<int>(std::floor(std::log10(std::abs(argument))));
    // Fixed notation to that place: up to 308 digits before the point, 14 + 323 after it.
    char buffer[700];
    const auto rounded = decimals >= 0
                             ? std::to_chars(buffer, buffer + sizeof buffer, shown, std::chars_format::fixed, decimals)
                             : std::to_chars(buffer, buffer + sizeof buffer, shown, std::chars_format::general, 15);
    double value = shown;
    if (rounded.ec == std::errc()) std::from_chars(buffer, rounded.ptr, value);
    return NumberText(value);
}

std::optional<double> NumberIn(const QString& text) {
    const QString trimmed = text.trimmed();
    // Only sign, digits, one decimal point and an exponent: "inf", "nan" and hexadecimal are no
    // numbers here, though from_chars would read them.
    std::string number;
    qsizetype i = 0;
    const auto at = [&](qsizetype k) { return k < trimmed.size() ? trimmed[k].unicode() : char16_t(0); };
    const auto digits = [&] {
        qsizetype n = 0;
        for (; at(i) >= '0' && at(i) <= '9'; ++i, ++n) number += char(at(i));
        return n;
    };
    if (at(i) == '+' || at(i) == '-') {
        if (at(i) == '-') number += '-';
        ++i;
    }
    qsizetype mantissaDigits = digits();
    if (at(i) == '.' || at(i) == ',') {
        number += '.';
        ++i;
        mantissaDigits += digits();
    }
    if (mantissaDigits == 0) return std::nullopt;
    if (at(i) == 'e' || at(i) == 'E') {
        number += 'e';
        ++i;
        if (at(i) == '+' || at(i) == '-') number += char(at(i++));
        if (digits() == 0) return std::nullopt;  // "2e", "2e+"
    }
    if (i != trimmed.size()) return std::nullopt;  // more than one number
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec != std::errc()) return std::nullopt;  // beyond the range of a double
    return value;
}

double TextNumber(const QString& text) { return NumberIn(text).value_or(0); }
