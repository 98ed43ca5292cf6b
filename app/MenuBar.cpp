#include "app/MenuBar.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

struct EditItem {
    const char* name;
    const char* text;
    const char* shortcut;
    void (*act)(QLineEdit&);
    bool (*enabled)(const QLineEdit&);
};

bool CanChange(const QLineEdit& f) { return !f.isReadOnly(); }

const EditItem editItems[] = {
    {"EditUndo", "&Undo", "Ctrl+Z", [](QLineEdit& f) { f.undo(); },
     [](const QLineEdit& f) { return CanChange(f) && f.isUndoAvailable(); }},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
    {"EditCut", "Cu&t", "Ctrl+X", [](QLineEdit& f) { f.cut(); },
     [](const QLineEdit& f) { return CanChange(f) && f.hasSelectedText(); }},
    {"EditCopy", "&Copy", "Ctrl+C", [](QLineEdit& f) { f.copy(); }, [](const QLineEdit& f) { return f.hasSelectedText(); }},
    {"EditPaste", "&Paste", "Ctrl+V", [](QLineEdit& f) { f.paste(); },
     [](const QLineEdit& f) { return CanChange(f) && !QApplication::clipboard()->text().isEmpty(); }},
    {"EditClear", "&Delete", "", [](QLineEdit& f) { f.del(); },
     [](const QLineEdit& f) { return CanChange(f) && f.hasSelectedText(); }},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
    {"EditSelectAll", "Select &All", "Ctrl+A", [](QLineEdit& f) { f.selectAll(); },
     [](const QLineEdit& f) { return !f.text().isEmpty(); }},
};

QLineEdit* FocusedField(QMainWindow* window) { return qobject_cast<QLineEdit*>(window->focusWidget()); }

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
        QObject::connect(action, &QAction::triggered, window, [window, act = item.act] {
            if (QLineEdit* field = FocusedField(window)) act(*field);
        });
        action->setEnabled(false);  // until the menu opens on a field it can act on
        actions.append({action, &item});
    }
    // The items follow the focused field each time the menu opens.
    QObject::connect(edit, &QMenu::aboutToShow, window, [window, actions] {
        QLineEdit* field = FocusedField(window);
        for (const auto& [action, item] : actions) action->setEnabled(field && item->enabled(*field));
    });
}
