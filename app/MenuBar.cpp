#include "app/MenuBar.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>

#include <algorithm>

#include "app/FittingLabel.h"

namespace {

// The selected cells of a list as a spreadsheet takes them: the rows and columns that hold a
// selected cell, a line per row with its cells apart by tabs (a cell not selected empty), under
// the line of the columns' headings where the list shows them; the cells as they are held, not
// as they are drawn.
QString SelectedCells(const QTableView* view) {
    const QModelIndexList cells = view->selectionModel()->selectedIndexes();
    if (cells.isEmpty()) return {};
    QList<int> rows, columns;
    for (const QModelIndex& cell : cells) {
        rows << cell.row();
        columns << cell.column();
    }
    for (QList<int>* numbers : {&rows, &columns}) {
        std::sort(numbers->begin(), numbers->end());
        numbers->erase(std::unique(numbers->begin(), numbers->end()), numbers->end());
    }
    const QAbstractItemModel* model = view->model();
    QStringList lines;
    if (!view->horizontalHeader()->isHidden()) {
        QStringList headings;
        for (int column : columns) headings << model->headerData(column, Qt::Horizontal).toString();
        lines << headings.join(QLatin1Char('\t'));
    }
    for (int row : rows) {
        QStringList line;
        for (int column : columns) {
            const QModelIndex cell = model->index(row, column);
            line << (view->selectionModel()->isSelected(cell) ? cell.data(Qt::DisplayRole).toString() : QString());
        }
        lines << line.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n'));
}

// The text selected in a result: a label's (a one-line label's whole) or a list's selected cells.
QString SelectedResult(const QWidget* w) {
    if (const auto* fitting = qobject_cast<const FittingLabel*>(w)) return fitting->selectedText();
    if (const auto* label = qobject_cast<const QLabel*>(w)) return label->selectedText();
    const auto* view = qobject_cast<const QTableView*>(w);
    if (!view || !view->selectionModel()) return {};
    return SelectedCells(view);
}

QTableView* List(QWidget* w) { return qobject_cast<QTableView*>(w); }

QLineEdit* Field(QWidget* w) { return qobject_cast<QLineEdit*>(w); }
bool CanChange(QWidget* w) { return Field(w) && !Field(w)->isReadOnly(); }

struct EditItem {
    const char* name;
    const char* text;
    const char* shortcut;
    void (*act)(QWidget*);
    bool (*enabled)(QWidget*);
};

const EditItem editItems[] = {
    {"EditUndo", "&Undo", "Ctrl+Z", [](QWidget* w) { Field(w)->undo(); },
     [](QWidget* w) { return CanChange(w) && Field(w)->isUndoAvailable(); }},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
    {"EditCut", "Cu&t", "Ctrl+X", [](QWidget* w) { Field(w)->cut(); },
     [](QWidget* w) { return CanChange(w) && Field(w)->hasSelectedText(); }},
    {"EditCopy", "&Copy", "Ctrl+C",
     [](QWidget* w) {
         if (Field(w))
             Field(w)->copy();
         else
             QApplication::clipboard()->setText(SelectedResult(w));
     },
     [](QWidget* w) { return Field(w) ? Field(w)->hasSelectedText() : !SelectedResult(w).isEmpty(); }},
    {"EditPaste", "&Paste", "Ctrl+V", [](QWidget* w) { Field(w)->paste(); },
     [](QWidget* w) { return CanChange(w) && !QApplication::clipboard()->text().isEmpty(); }},
    {"EditClear", "&Delete", "", [](QWidget* w) { Field(w)->del(); },
     [](QWidget* w) { return CanChange(w) && Field(w)->hasSelectedText(); }},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
    {"EditSelectAll", "Select &All", "Ctrl+A",
     [](QWidget* w) {
         if (auto* fitting = qobject_cast<FittingLabel*>(w))
             fitting->selectAll();
         else if (List(w))
             List(w)->selectAll();
         else if (auto* label = qobject_cast<QLabel*>(w))
             label->setSelection(0, int(label->text().size()));
         else
             Field(w)->selectAll();
     },
     [](QWidget* w) {
         if (qobject_cast<FittingLabel*>(w)) return !static_cast<QLabel*>(w)->text().isEmpty();
         if (List(w)) return List(w)->model()->rowCount() > 0;
         if (auto* label = qobject_cast<QLabel*>(w))
             return label->textInteractionFlags().testFlag(Qt::TextSelectableByMouse) && !label->text().isEmpty();
         return Field(w) && !Field(w)->text().isEmpty();
     }},
};

}  // namespace

void InstallMenuBar(QMainWindow* window) {
    QMenuBar* bar = window->menuBar();
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("FileMenu"));
    QAction* quit = file->addAction(QStringLiteral("E&xit"), qApp, &QCoreApplication::quit);
    quit->setObjectName(QStringLiteral("FileQuit"));
    quit->setMenuRole(QAction::QuitRole);

    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("EditMenu"));
    QList<std::pair<QAction*, const EditItem*>> actions;
    for (const EditItem& item : editItems) {
        if (!item.name) {
            edit->addSeparator();
            continue;
        }
        QAction* action = edit->addAction(QString::fromUtf8(item.text));
        action->setObjectName(QString::fromUtf8(item.name));
        action->setShortcut(QKeySequence(QString::fromUtf8(item.shortcut)));
        // The item acts on the focused field or result, where it can, whether chosen in the
        // menu or by its shortcut.
        QObject::connect(action, &QAction::triggered, window, [window, &item] {
            if (QWidget* focused = window->focusWidget(); focused && item.enabled(focused)) item.act(focused);
        });
        actions.append({action, &item});
    }
    // The menu shows which items can act on the focused control each time it opens; in between
    // every item is enabled, so that its shortcut reaches it.
    QObject::connect(edit, &QMenu::aboutToShow, window, [window, actions] {
        QWidget* focused = window->focusWidget();
        for (const auto& [action, item] : actions) action->setEnabled(focused && item->enabled(focused));
    });
    QObject::connect(edit, &QMenu::aboutToHide, window, [actions] {
        for (const auto& [action, item] : actions) action->setEnabled(true);
    });
}
