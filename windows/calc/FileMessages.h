#pragma once

#include <QString>

#include "app/ResultFile.h"

class QLabel;

// The messages of the windows that write result files.

// A message naming a file, before + path + after: where it does not fit the label whole, the
// path's folders are shortened in their middle ("…") as far as needed, its file name whole,
// wrapped inside where it is wider than the label (where even that does not fit, the message
// stands whole), and the label's tooltip holds the whole message.
void ShowFileMessage(QLabel* label, const QString& before, const QString& path, const QString& after = {});
// A result file written, "written to <path>", or not, "not written: <path>: <reason>".
void ShowFileOutcome(QLabel* label, const ResultFileOutcome& outcome);
