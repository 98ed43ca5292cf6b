// The Edit menu's Copy takes a result: a label dragged over, or the selected cells of a list
// (a row, columns, the whole table) as a spreadsheet takes them, under their headings, copied
// whole whatever its label or cell shows of it.
#include <QAction>
#include <QClipboard>
#include <QHeaderView>
#include <QWindow>
#include <QMenu>
#include <QMouseEvent>

#include "app/ProgramState.h"
#include "tests/gui/CalcWindowTest.h"
#include "windows/calc/FugacityWindow.h"
#include "windows/calc/Isochore.h"
#include "windows/calc/PressureWindow.h"
#include "windows/calc/TemperatureWindow.h"

// The window system's input, as QtTest gives it: keys through the shortcuts to the focus, clicks
// to the control under the mouse.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text = QString(), bool autorep = false, ushort count = 1);
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);

namespace {

class EditCopy : public CalcWindowTest {
protected:
    // A drag over the label from its left to its right end, as the mouse makes it.
    static void Drag(QWidget* label) {
        const QPointF from(2, label->height() / 2), to(label->width() - 2, label->height() / 2);
        const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
            QMouseEvent event(type, at, label->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(label, &event);
        };
        label->setFocus(Qt::MouseFocusReason);  // as the press gives it
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
    // A double click in the label's middle, as the mouse makes it: press, release, double click, release.
    static void DoubleClick(QWidget* label) {
        const QPointF at(label->width() / 2, label->height() / 2);
        const auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
            QMouseEvent event(type, at, label->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(label, &event);
        };
        label->setFocus(Qt::MouseFocusReason);
        send(QEvent::MouseButtonPress, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
        send(QEvent::MouseButtonDblClick, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
    }
    // Edit, Copy as the user chooses it: the menu opens, shows Copy enabled, and Copy is chosen.
    static bool CopyFromMenu(QWidget* window) {
        QApplication::clipboard()->setText("nothing copied");
        auto* edit = window->findChild<QMenu*>("EditMenu");
        emit edit->aboutToShow();
        QAction* copy = window->findChild<QAction*>("EditCopy");
        const bool enabled = copy->isEnabled();
        emit edit->aboutToHide();
        copy->trigger();
        return enabled;
    }
};

TEST_F(EditCopy, AResultLabelOrListRowIsCopiedWhole) {
    struct Case {
        const char* what;
        std::function<QWidget*()> calculate;  // the window, with its result
        const char* result;                   // the label, or the list whose first row is copied
    };
    const Case cases[] = {
        {"pressure",
         [] {
             return Drive(PressureWindowInstance(), {{"dataEntryT", "673.15"}, {"dataEntryV", "40"}, {"calculate"}});
         },
         "Result"},
        {"temperature",
         [] {
             return Drive(TemperatureWindowInstance(),
                          {{"dataEntryP", "100.61788802385342"}, {"dataEntryV", "40"}, {"calculate"}});
         },
         "ResultT"},
        {"isochore",
         [] {
             return Drive(IsochoreInstance(), {{"dataEntryV", "40"}, {"minimum", "400"}, {"maximum", "500"},
                                                {"interval", "10"}, {"calculate"}});
         },
         "ListBox1"},
        {"fugacities",
         [] {
             EOS::MoleFractions = {0.6123456789012345, 0.15, 0.1, 0.1, 1 - 0.6123456789012345 - 0.15 - 0.1 - 0.1};
             return Drive(FugacityWindowInstance(), {{"dataEntryT", "673.15"}, {"dataEntryPV", "100"},
                                                      {"parametercalculation"}, {"calculate"}});
         },
         "ListBox1"},
    };
    // What Copy must take: the label's whole text, or the row's cells apart by tabs, under the
    // line of the headings.
    const auto whole = [](QWidget* result) {
        auto* list = qobject_cast<QTableWidget*>(result);
        if (!list) return qobject_cast<QLabel*>(result)->text();
        QStringList headings, cells;
        for (int c = 0; c < list->columnCount(); ++c) {
            headings << list->horizontalHeaderItem(c)->text();
            cells << list->item(0, c)->text();
        }
        return headings.join('\t') + '\n' + cells.join('\t');
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* w = c.calculate();
        QApplication::setActiveWindow(w);
        QWidget* result = w->findChild<QWidget*>(c.result);
        const QString expected = whole(result);
        ASSERT_FALSE(expected.isEmpty());
        if (auto* list = qobject_cast<QTableWidget*>(result)) {
            list->setFocus(Qt::MouseFocusReason);
            EXPECT_FALSE(CopyFromMenu(w));  // nothing selected yet
            list->selectRow(0);
        } else {
            result->setFocus(Qt::MouseFocusReason);
            EXPECT_FALSE(CopyFromMenu(w));
            Drag(result);
        }
        EXPECT_TRUE(CopyFromMenu(w));
        EXPECT_EQ(QApplication::clipboard()->text(), expected);
        w->close();
        FlushDeletes();
    }
}

// A double click selects a result label's text too.
TEST_F(EditCopy, ADoubleClickedResultLabelIsCopiedWhole) {
    QWidget* w = Drive(PressureWindowInstance(), {{"dataEntryT", "673.15"}, {"dataEntryV", "40"}, {"calculate"}});
    QApplication::setActiveWindow(w);
    auto* result = w->findChild<QLabel*>("Result");
    ASSERT_FALSE(result->text().isEmpty());
    DoubleClick(result);
    EXPECT_TRUE(CopyFromMenu(w));
    EXPECT_EQ(QApplication::clipboard()->text(), result->text());
    w->close();
    FlushDeletes();
}

// A table of 1001 rows is copied whole by Ctrl+A and Ctrl+C, its headings first, as spreadsheets
// take it; a column chosen by its heading, and rows chosen with Shift, alike.
TEST_F(EditCopy, WholeTablesRowsAndColumnsAreCopiedUnderTheirHeadings) {
    QWidget* w = Drive(IsochoreInstance(), {{"dataEntryV", "40"}, {"minimum", "400"}, {"maximum", "900"},
                                            {"interval", "0.5"}, {"calculate"}});
    QApplication::setActiveWindow(w);
    auto* list = w->findChild<QTableWidget*>("ListBox1");
    ASSERT_EQ(list->rowCount(), 1001);
    list->setFocus(Qt::MouseFocusReason);
    const auto press = [&](int key, Qt::KeyboardModifiers modifiers) {
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
            qt_handleKeyEvent(w->windowHandle(), type, key, modifiers);
    };
    const auto copied = [&] {
        QApplication::clipboard()->setText("nothing copied");
        press(Qt::Key_C, Qt::ControlModifier);
        return QApplication::clipboard()->text();
    };
    const auto rows = [&](int first, int last, std::initializer_list<int> columns) {
        QStringList lines;
        QStringList headings;
        for (int c : columns) headings << list->horizontalHeaderItem(c)->text();
        lines << headings.join('\t');
        for (int r = first; r <= last; ++r) {
            QStringList cells;
            for (int c : columns) cells << list->item(r, c)->text();
            lines << cells.join('\t');
        }
        return lines.join('\n');
    };
    ASSERT_EQ(list->horizontalHeaderItem(0)->text(), "Temperature (˚C)");

    press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(copied(), rows(0, 1000, {0, 1}));

    // A click of the mouse, as the window system gives it, with Shift or without.
    int time = 0;  // a second apart: no two clicks make a double click
    const auto click = [&](QWidget* viewport, QPoint at, Qt::KeyboardModifiers modifiers) {
        const QPointF local = viewport->mapTo(w, at), global = w->mapToGlobal(local);
        time += 1000;
        qt_handleMouseEvent(w->windowHandle(), local, global, Qt::LeftButton, Qt::LeftButton,
                            QEvent::MouseButtonPress, modifiers, time);
        qt_handleMouseEvent(w->windowHandle(), local, global, Qt::NoButton, Qt::LeftButton,
                            QEvent::MouseButtonRelease, modifiers, time + 10);
    };
    // The pressure column, chosen by a click on its heading.
    QHeaderView* header = list->horizontalHeader();
    click(header->viewport(), {header->sectionViewportPosition(1) + header->sectionSize(1) / 2, header->height() / 2},
          Qt::NoModifier);
    EXPECT_EQ(copied(), rows(0, 1000, {1}));

    // Rows 1 to 3: a click on the first cell, and one with Shift on the last.
    const auto cell = [&](int row, int column) { return list->visualItemRect(list->item(row, column)).center(); };
    list->scrollToTop();
    click(list->viewport(), cell(1, 0), Qt::NoModifier);
    click(list->viewport(), cell(3, 1), Qt::ShiftModifier);
    EXPECT_EQ(copied(), rows(1, 3, {0, 1}));
    w->close();
    FlushDeletes();
}

}  // namespace
