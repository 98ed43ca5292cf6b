#include "app/NumberText.h"

#include <cctype>
#include <charconv>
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

double TextNumber(const QString& text) {
    const std::string s = text.toStdString();
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    // Take only sign, digits, point and exponent: "inf", "nan" and hexadecimal read as 0.
    std::string number;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') number += '-';
        ++i;
    }
    const auto digits = [&] {
        std::size_t n = 0;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) number += s[i++], ++n;
        return n;
    };
    std::size_t mantissaDigits = digits();
    if (i < s.size() && s[i] == '.') {
        number += s[i++];
        mantissaDigits += digits();
    }
    if (mantissaDigits == 0) return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        const std::size_t mark = i;
        const std::size_t kept = number.size();
        number += 'e';
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) number += s[i++];
        if (digits() == 0) {  // "2e" or "2e+": the number ends before the 'e'
            number.resize(kept);
            i = mark;
        }
    }
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec != std::errc()) return 0;
    return value;
}
