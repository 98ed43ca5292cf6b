// The Edit menu's Copy takes a result: a label dragged over, or the selected row of a list,
// copied whole whatever its label or cell shows of it.
#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QMouseEvent>

#include "app/ProgramState.h"
#include "tests/gui/CalcWindowTest.h"
#include "windows/calc/FugacityWindow.h"
#include "windows/calc/Isochore.h"
#include "windows/calc/PressureWindow.h"
#include "windows/calc/TemperatureWindow.h"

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
    // What Copy must take: the label's whole text, or the row's cells apart by tabs.
    const auto whole = [](QWidget* result) {
        auto* list = qobject_cast<QTableWidget*>(result);
        if (!list) return qobject_cast<QLabel*>(result)->text();
        QStringList cells;
        for (int c = 0; c < list->columnCount(); ++c) cells << list->item(0, c)->text();
        return cells.join('\t');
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

}  // namespace
