#include "windows/calc/FileMessages.h"

#include <QLabel>

#include <algorithm>

#include "app/FittingLabel.h"

void ShowFileMessage(QLabel* label, const QString& before, const QString& path, const QString& after) {
    const QString whole = before + path + after;
    label->setText(whole);
    label->setToolTip(QString());  // a tooltip of an earlier message
    if (TextFitsLabel(label, whole)) return;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString folders = path.left(std::max<qsizetype>(slash, 0));
    // The line may break before the file name, which is often a number ("/30.5.txt" holds
    // together otherwise); a name wider than the label may break anywhere inside, so that it
    // is wrapped, never cut.
    const QString beforeFile = slash >= 0 ? QStringLiteral("/\u200B") : QString();
    QString file = path.mid(slash + 1);
    if (!TextFitsLabel(label, file))
        for (qsizetype k = file.size() - 1; k > 0; --k)
            if (!file[k].isLowSurrogate()) file.insert(k, QChar(0x200B));
    const auto keeping = [&](qsizetype keep) {
        if (keep == folders.size()) return before + folders + beforeFile + file + after;
        const qsizetype head = (keep + 1) / 2;
        return before + folders.left(head) + QStringLiteral("…") + folders.right(keep - head) + beforeFile + file +
               after;
    };
    // The most characters of the folders that fit, found by halving the range: a folder
    // thousands of characters deep costs a dozen measurements, not one per character.
    qsizetype fitting = -1;
    for (qsizetype low = 0, high = folders.size(); low <= high;) {
        const qsizetype keep = low + (high - low) / 2;
        if (TextFitsLabel(label, keeping(keep))) {
            fitting = keep;
            low = keep + 1;
        } else {
            high = keep - 1;
        }
    }
    // A file name too long for the label even alone leaves the folders whole.
    label->setText(fitting >= 0 ? keeping(fitting) : whole);
    label->setToolTip(whole);
}

void ShowFileOutcome(QLabel* label, const ResultFileOutcome& outcome) {
    if (outcome.Written())
        ShowFileMessage(label, "written to ", outcome.Path);
    else
        ShowFileMessage(label, "not written: ", outcome.Path, ": " + outcome.Error);
}
