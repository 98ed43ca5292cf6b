#pragma once

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>

#include <cmath>

// Whether shown is the text whole, or whole with its numbers rounded: the same words between
// them, and each number within half a unit of the last digit shown, so that none reads as
// another (none lost its exponent or digits before its decimal point).
inline ::testing::AssertionResult ShowsRounded(const QString& whole, const QString& shown) {
    if (shown == whole) return ::testing::AssertionSuccess();
    static const QRegularExpression number(QStringLiteral("(?<![\\w.])[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?"));
    const auto split = [](const QString& text, QStringList& numbers) {
        QString words;
        qsizetype from = 0;
        for (auto it = number.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            words += text.mid(from, m.capturedStart() - from) + QLatin1Char('#');
            numbers << m.captured();
            from = m.capturedEnd();
        }
        return words + text.mid(from);
    };
    QStringList wholeNumbers, shownNumbers;
    const QString wholeWords = split(whole, wholeNumbers), shownWords = split(shown, shownNumbers);
    const auto fail = [&] { return ::testing::AssertionFailure() << '"' << shown.toStdString() << "\" for \"" << whole.toStdString() << '"'; };
    if (wholeWords != shownWords || wholeNumbers.size() != shownNumbers.size()) return fail() << " (words differ)";
    for (qsizetype i = 0; i < wholeNumbers.size(); ++i) {
        const double value = wholeNumbers[i].toDouble(), rounded = shownNumbers[i].toDouble();
        QString mantissa = shownNumbers[i].section(QRegularExpression(QStringLiteral("[eE]")), 0, 0);
        mantissa.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        while (mantissa.startsWith(QLatin1Char('0'))) mantissa.remove(0, 1);
        const qsizetype digits = std::max<qsizetype>(mantissa.size(), 1);
        const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(rounded))) - double(digits - 1));
        // Half a unit of the last digit, and the rounding of the two texts to doubles.
        if (!(std::fabs(rounded - value) <= 0.5 * unit + 4e-16 * std::fabs(value))) return fail() << " (" << i << ". number)";
    }
    return ::testing::AssertionSuccess();
}
