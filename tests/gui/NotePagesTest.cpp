// The notes and explanation pages, driven through their real widgets, and the pictures they show
// as the build draws them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextStream>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "app/FittingLabel.h"
#include "app/NumberText.h"
#include "app/Pictures.h"
#include "eos/EOS.h"
#include "eos/model/PerturbationModel.h"
#include "windows/notes/NotePages.h"
#include "windows/notes/ReviewPointer.h"

namespace {

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

const QString PictureDir = QStringLiteral(KESTIN_PICTURE_DIR);

struct CanvasPicture {
    const char* canvas;
    const char* file;
};

struct Page {
    const char* className;
    const char* title;
    QSize size;                         // of the content area at opening
    int minHeight, maxHeight;           // the height range; both the height for a fixed page
    int pageHeight;                     // of the scrolling page; 0 where nothing scrolls
    bool maximise;                      // a maximise button in the title bar
    int labels;
    std::function<Window*()> instance;
    std::vector<CanvasPicture> canvases;
};

const std::vector<Page>& Pages() {
    static const std::vector<Page> pages = {
        {"NoteLimits", "Note Limits", {610, 740}, 740, 740, 0, false, 17, NoteLimitsInstance, {}},
        {"NoteDefinitions", "Note Definitions", {610, 740}, 740, 740, 0, false, 11, NoteDefinitionsInstance,
         {{"Canvas1", "def1.jpg"}, {"Canvas3", "def2.jpg"}, {"Canvas5", "def3.jpg"}, {"Canvas6", "def8.jpg"},
          {"Canvas7", "def5.jpg"}, {"Canvas8", "compression2.jpg"}, {"Canvas9", "helmtotal.jpg"},
          {"Canvas10", "def6.jpg"}, {"Canvas11", "def7.jpg"}}},
        {"NoteAnderko", "Note Anderko", {490, 752}, 752, 752, 0, false, 6, NoteAnderkoInstance,
         {{"Canvas1", "aNaClx.jpg"}, {"Canvas2", "aNaCl_eq.jpg"}}},
        {"NoteDuan", "Note Duan", {440, 785}, 785, 785, 0, false, 11, NoteDuanInstance, {{"Canvas1", "aH2O-CH4x.jpg"}}},
        {"ExplainQtz", "Information Isochore Correction", {540, 536}, 536, 536, 0, false, 3, ExplainQtzInstance,
         {{"Canvas1", "Vcorrection.jpg"}}},
        {"IdealMixture", "Ideal Helmholtz Energy", {390, 470}, 470, 470, 0, false, 3, IdealMixtureInstance,
         {{"Canvas1", "Aideal.jpg"}, {"Canvas2", "idealgaslaw.jpg"}, {"Canvas3", "Pref.jpg"},
          {"Canvas4", "HelmholtzRef.jpg"}, {"Canvas5", "tabel0.jpg"}, {"Canvas6", "A0ideal.jpg"},
          {"Canvas7", "U0ideal.jpg"}}},
        {"CriticalDef", "Critical Point Definition", {660, 570}, 400, 1140, 1140, true, 10, CriticalDefInstance,
         {{"Canvas1", "Driesner1o.jpg"}, {"Canvas2", "Driesner2o.jpg"}, {"Canvas3", "deter1.jpg"},
          {"Canvas7", "deter2.jpg"}, {"Canvas4", "deter5.jpg"}, {"Canvas5", "deter6.jpg"}, {"Canvas8", "deter3.jpg"},
          {"Canvas6", "deter4.jpg"}}},
        {"TPx_range", "Liquid - Vapour Equilibrium", {665, 700}, 400, 1200, 1652, false, 9, TPx_rangeInstance,
         {{"Canvas1", "AnderkoLV1o.jpg"}, {"Canvas2", "AnderkoLV2o.jpg"}, {"Canvas3", "AnderkoLV3o.jpg"},
          {"Canvas4", "Duan1995x.jpg"}, {"Canvas5", "Duan1995y.jpg"}, {"Canvas6", "Duan2003x.jpg"},
          {"Canvas7", "Duan2003y.jpg"}}},
        {"Explain", "Explanation", {555, 600}, 400, 920, 920, true, 10, ExplainInstance,
         {{"Canvas1", "raoult2.jpg"}, {"Canvas2", "dalton2.jpg"}, {"Canvas3", "wilson.jpg"}}},
        {"SLV", "Intersection SLV Curve", {690, 625}, 625, 625, 0, false, 8, SLVInstance,
         {{"CanvasHigh", "intersectA0.jpg"}, {"CanvasLow", "intersectB0.jpg"}, {"Canvas5", "Fig2last.jpg"},
          {"Canvas6", "Fig4last.jpg"}}},
    };
    return pages;
}

// The texts the pages give word for word, the system's own spelling included.
struct ExactText {
    const char* page;
    const char* control;
    const char* text;
};
const ExactText ExactTexts[] = {
    {"NoteLimits", "StaticText2", "*Duan et al. (2003) < 1300 K, < 500 MPa"},
    {"NoteLimits", "StaticText3", "*Duan et al. (1995): < 1273 K, < 600 MPa, max. 50 mass% NaCl (relative to H2O)"},
    {"NoteLimits", "Label5", "Temperature and pressure limits of equation of state"},
    {"NoteLimits", "Label6", "H2O: 373 - 1200 K, < 550 MPa*"},
    {"NoteLimits", "Label8", "CO2: 573 - 1273 K, < 800 MPa"},
    {"NoteLimits", "Label9", "CH4: 273 - 773 K, < 300 MPa*"},
    {"NoteLimits", "Label10", "H2O-NaCl: 573 - 1173 K, < 500 MPa*"},
    {"NoteLimits", "Label11", "H2O-CO2: 573 -  973 K, not further specified"},
    {"NoteLimits", "Label12", "H2O-CH4: < 698 K*, not further specified"},
    {"NoteLimits", "Label13", "H2O-NaCl-KCl: 573 - 973 K, < 500 MPa"},
    {"NoteLimits", "Label14", "H2O-CO2-NaCl: 573 - 973 K, < 300 MPa*"},
    {"NoteLimits", "Label15", "H2O-CH4-NaCl: < 1300 K, < 500 MPa"},
    {"NoteLimits", "Label16", "H2O-CO2-CH4-NaCl: < 1300 K, < 500 MPa"},
    {"NoteLimits", "Label1", "*Duan et al. (2003) < 1300 K, < 600 MPa"},
    {"NoteLimits", "Label2", "*Duan et al. (2003) < 1300 K, < 600 MPa"},
    {"NoteLimits", "Label3", "*Duan et al. (2003) < 1300 K, < 500 MPa"},
    {"NoteLimits", "CriticalNote",
     "In this equation of state the critical point of a brine is continuous with that of pure water for H2O-KCl up "
     "to about 11 mol% KCl, but for H2O-NaCl-KCl only while KCl is a small share of the salt: about 1 % of it at 3 "
     "to 8 mol% salt, a third of it at 1 mol% salt."},
    {"NoteDefinitions", "StaticText1", "Mistakes in published definitions"},
    {"NoteDefinitions", "StaticText2", "Duan et al. (1995)"},
    {"NoteDefinitions", "StaticText3", "Anderko and Pitzer (1993a, b)"},
    {"NoteDefinitions", "Label3", "Duan et al. (2003)"},
    {"NoteDefinitions", "Label4", "the same mistakes as in Duan et al. (1995)"},
    {"NoteDefinitions", "Label5", "Helmholtz Energy"},
    {"NoteDefinitions", "Label6", "Compressibility"},
    {"NoteAnderko", "StaticText2", "Abundant typographical errors in equations in Anderko and Pitzer (1993b), Table 1 and 2."},
    {"NoteDuan", "StaticText2", "Comments:\n\n"},
    {"NoteDuan", "StaticText3", "7. Incorrect calculate molar volumes in H2O-CH4 system (Table 4, Duan et al. 2003)"},
    {"NoteDuan", "Label1", "1. the value of a(CO2) is a function of temperature, however, the product of a and e(CO2) is "
                           "constant (independent of temperature)."},
    {"NoteDuan", "Label4", "4. typographical errors in Table 5 (epsilon versus b)"},
    {"NoteDuan", "Label3", "3. the value of gamma(iij) and gamma(ijj) is discontinueous at 773 K (Table 2, Duan et al. 1995)"},
    {"NoteDuan", "Label6", "6."},
    {"IdealMixture", "StaticText2", "Helmholtz Energy of an ideal gas mixture"},
    {"IdealMixture", "Label1", "ideal gas-law:"},
    {"IdealMixture", "Label2", "Standard state properties at 298.15 K and 0.1 MPa"},
    {"CriticalDef", "StaticText1", "Critical Point Definition"},
    {"CriticalDef", "Label4", "where the subscript K refers to the variable that is used in the third differentiation, i.e. "
                              "volume and amount of substance of the components 1 and 2."},
    {"CriticalDef", "Label5", "where Cxy are the individual elements in the matrix of cofactors, as obtained from the "
                              "Laplacian expansion."},
    {"CriticalDef", "Label6", "Example in the binary H2O - NaCl system"},
    {"TPx_range", "Label3", "note: illustrations in Duan et al. (1995) do not correspond to calculated values. The curves "
                            "cannot be reproduced with their equations."},
    {"Explain", "title", "First Approach"},
    {"Explain", "title1", "Raoult´s Law"},
    {"Explain", "title2", "Wilson Distribution (K-values)"},
    {"Explain", "title3", "Raoult´s Law combined with Dalton´s Law"},
    {"Explain", "Label2", " total vapour pressure of the solution"},
    {"Explain", "Label4", "If the calculated properties of both phases are similar:"},
    {"SLV", "StaticText2", "References:"},
    {"SLV", "StaticText3", "Pressure comparison:"},
};

// What the pages tell by content: the numbers, symbols and references that bind, in their order.
struct TextContent {
    const char* page;
    const char* control;
    std::vector<const char*> inOrder;
};
const TextContent Contents[] = {
    {"NoteDefinitions", "StaticText4", {"A1 and A2", "(Z)", "Appendix", "(Eq. 1 to 5)", "A2", "\"Z(ideal) = 1\"", "\"Z(repulsive)\"", "\"Z(ideal)\"", "A1"}},
    {"NoteDefinitions", "Label1", {"\"repulsive\"", "\"hard sphere\"", "Eq. 1 and 2", "Paragraph 2.1"}},
    {"NoteDefinitions", "Label2", {"4 and 5", "(Z)", "(Eq. A4)", "Appendix", "\"Z(ideal) = 1\"", "Eq. 4"}},
    {"NoteAnderko", "StaticText1", {"a(NaCl)", "450 °C", "(Anderko and Pitzer (1993a))", "14.412e6", "4.425e6", "540.3 K"}},
    {"NoteAnderko", "StaticText4", {"tau", "H2O-NaCl", "573.15 K (300 °Celsius)", "573.2 K"}},
    {"NoteDuan", "StaticText1", {"Duan et al. (1995 and 2003)", "immiscibility", "molar volumes", "corrected"}},
    {"NoteDuan", "Label2", {"2. ", "Figure 2a", "Duan et al. (1995)", "dashed line"}},
    {"NoteDuan", "Label5", {"5. ", "Table 6", "Duan et al. (1995)", "completely wrong"}},
    {"ExplainQtz", "StaticText1", {"molar volume", "quartz", "isochore", "homogenization temperature", "left image",
                                   "T-P", "right image", "homogenization temperature"}},
    {"ExplainQtz", "StaticText2", {"Hosieni et al. (1985)", "lambda transition", "\nAm Mineral, vol. 70, 782-793."}},
    {"CriticalDef", "StaticText2", {"Baker, L.E., Luks, K.D. (1980) Critical point and saturation pressure calculations for "
                                    "multicomponent systems. Soc. Petrol. Eng. J. 20, 15-24",
                                    "Heidemann, R.A., Khalil, A.M. (1980) The calculation of critical points. AIChE J. 26, 769-779"}},
    {"CriticalDef", "StaticText3", {"Approximate T-P-x conditions of critical point in H2O-NaCl solutions", "(Driesner", "2007)", ":"}},
    {"CriticalDef", "Label1", {"Helmholtz energy", "Baker and Luks 1980", "1980", "inflexion points", "spinodal", "Dcrit", ":"}},
    {"CriticalDef", "Label2", {"q columns", "volume", "all m components", "q = m + 1", "m - 1", "last row", "Dspin"}},
    {"CriticalDef", "Label3", {"Baker and Luks 1980", "element-by-element products", "cofactors", "adjoint", "third derivatives"}},
    {"TPx_range", "Label2", {"T-P-x", "H2O-NaCl", "Anderko and Pitzer (1993a)", "1989"}},
    {"TPx_range", "StaticText2", {"T-P-x", "800 and 900 C", "Anderko and Pitzer (1993a)", "recalculated", "1987"}},
    {"TPx_range", "Label1", {"T-P-x", "H2O-CO2-NaCl", "Duan et al. (1995)", "Molar volumes are not investigated"}},
    {"TPx_range", "Label4", {"T-P-x", "H2O-CH4-NaCl", "H2O-CO2-CH4-NaCl", "Duan et al. (2003)"}},
    {"Explain", "Label6", {"first guess", "Raoult's law", "Dalton's law", "Wilson", "1993", "Comput. Chem. Eng., vol. 11, 431-439)"}},
    {"Explain", "Label3", {"phase equilibrium", "(1980)", "Computer calculations for multicomponent vapor-liquid and liquid-liquid equilibria"}},
    {"Explain", "Label5", {"1. reduce the first pressure estimate", "liquid-like", ".\n\n2. increase the first pressure estimate",
                           "vapour-like", ".\n\n3. adjust the \"mole\" fractions", "molar volumes"}},
    {"SLV", "StaticText1", {"intersection", "isochore", "(within the immiscibility field)\n", "\"Solid+Liquid+Vapour\"", "H2O-NaCl-KCl"}},
    {"SLV", "StaticText7", {"intersection", "SLV curve", "pressures", "equal", "selected temperature", "dissolution temperature"}},
};

const Page& PageNamed(const char* className) {
    for (const Page& p : Pages())
        if (qstrcmp(p.className, className) == 0) return p;
    throw std::logic_error(className);
}

QLabel* LabelOf(QWidget* w, const char* name) { return w->findChild<QLabel*>(QString::fromUtf8(name)); }

// The pictures are those the build draws; the program finds them beside its executable, the
// tests in the working directory.
class NotePages : public ::testing::Test {
protected:
    void SetUp() override {
        previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(PictureDir)) << PictureDir.toStdString();
    }
    void TearDown() override {
        CloseAll();
        QDir::setCurrent(previous);
    }
    static void CloseAll() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QMainWindow*>(w)) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static QList<QWidget*> OpenWindows(const char* className) {
        QList<QWidget*> open;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->inherits(className)) open << w;
        return open;
    }
    QString previous;
};

// The text as it shows: line breaks at its end add only empty lines below it.
QString VisibleText(const QLabel* label) {
    QString text = label->text();
    while (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    return text;
}

// The box that a label's text takes in the label's own font, in its parent's coordinates.
QRect TextBox(const QLabel* label) {
    const QRect box = label->contentsRect();
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    // A wrapped text runs down from the top as far as it needs; a one-line text is centred.
    const QRect room = label->wordWrap() ? QRect(box.topLeft(), QSize(box.width(), 100000)) : box;
    const QRect text = QFontMetrics(label->font()).boundingRect(room, flags, VisibleText(label));
    return text.translated(label->pos());
}

}  // namespace

TEST_F(NotePages, EachOpensWithItsTitleSizeAndFrame) {
    for (const Page& p : Pages()) {
        Window* w = p.instance();
        w->show();
        SCOPED_TRACE(p.className);
        EXPECT_TRUE(w->inherits(p.className));
        EXPECT_EQ(w->windowTitle(), p.title);
        EXPECT_EQ(w->centralWidget()->size(), p.size);
        const int menuBar = w->height() - w->centralWidget()->height();
        EXPECT_EQ(w->minimumWidth(), w->maximumWidth());
        EXPECT_EQ(w->minimumHeight() - menuBar, p.minHeight);
        EXPECT_EQ(w->maximumHeight() - menuBar, p.maxHeight);
        EXPECT_EQ(w->findChildren<QLabel*>().size(), p.labels + qsizetype(p.canvases.size()));
        EXPECT_TRUE(w->windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_EQ(bool(w->windowFlags() & Qt::WindowMaximizeButtonHint), p.maximise);
        EXPECT_EQ(w->centralWidget()->palette().color(QPalette::Window), QColor(Qt::white));
    }
}

TEST_F(NotePages, EveryCanvasShowsItsPictureAtItsSize) {
    int canvases = 0;
    for (const Page& p : Pages()) {
        Window* w = p.instance();
        for (const CanvasPicture& c : p.canvases) {
            SCOPED_TRACE(std::string(p.className) + "." + c.canvas + " " + c.file);
            auto* canvas = w->control<QLabel>(c.canvas);
            ASSERT_TRUE(canvas);
            const QImage drawn(QDir(PictureDir).filePath(c.file));
            ASSERT_FALSE(drawn.isNull());
            EXPECT_EQ(drawn.size(), canvas->size());
            EXPECT_EQ(canvas->pixmap().cacheKey(), Picture(c.file).cacheKey());
            // No canvas is blank: every picture draws something on its white.
            bool marked = false;
            for (int y = 0; y < drawn.height() && !marked; ++y)
                for (int x = 0; x < drawn.width() && !marked; ++x) marked = qGray(drawn.pixel(x, y)) < 128;
            EXPECT_TRUE(marked);
            // Nothing of it is cut off at the canvas's edges: its outermost rows and columns are white.
            const auto inked = [&](int x, int y) { return qGray(drawn.pixel(x, y)) < 128; };
            for (int y = 0; y < drawn.height(); ++y) {
                EXPECT_FALSE(inked(0, y)) << "left edge, row " << y;
                EXPECT_FALSE(inked(drawn.width() - 1, y)) << "right edge, row " << y;
            }
            for (int x = 0; x < drawn.width(); ++x) {
                EXPECT_FALSE(inked(x, 0)) << "top edge, column " << x;
                EXPECT_FALSE(inked(x, drawn.height() - 1)) << "bottom edge, column " << x;
            }
            ++canvases;
        }
    }
    EXPECT_EQ(canvases, 42);
}

TEST_F(NotePages, TextsAsTheyAreGiven) {
    for (const ExactText& t : ExactTexts) {
        QLabel* label = LabelOf(PageNamed(t.page).instance(), t.control);
        ASSERT_TRUE(label) << t.page << "." << t.control;
        EXPECT_EQ(label->text(), QString::fromUtf8(t.text)) << t.page << "." << t.control;
    }
    for (const TextContent& c : Contents) {
        QLabel* label = LabelOf(PageNamed(c.page).instance(), c.control);
        ASSERT_TRUE(label) << c.page << "." << c.control;
        qsizetype from = 0;
        for (const char* part : c.inOrder) {
            const qsizetype at = label->text().indexOf(QString::fromUtf8(part), from);
            EXPECT_GE(at, 0) << c.page << "." << c.control << " lacks, or has out of order: " << part;
            if (at >= 0) from = at + 1;
        }
    }
    // The closing review pointer, one text in one colour on the three notes.
    for (const char* page : {"NoteDefinitions", "NoteAnderko", "NoteDuan"}) {
        QLabel* label = LabelOf(PageNamed(page).instance(), "Label7");
        EXPECT_EQ(label->text(), QString::fromUtf8(ReviewPointer)) << page;
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor::fromRgb(ReviewColour)) << page;
        EXPECT_EQ(label->font().pixelSize(), 10) << page;
    }
    EXPECT_TRUE(QString::fromUtf8(ReviewPointer).contains("vol. 65, 49-97"));
    EXPECT_TRUE(QString::fromUtf8(ReviewPointer).contains("(2007)"));
}

TEST_F(NotePages, EveryTextShowsWholeInItsFont) {
    for (const Page& p : Pages()) {
        Window* w = p.instance();
        w->show();
        for (QLabel* l : w->findChildren<QLabel*>()) {
            if (l->text().isEmpty()) continue;  // a canvas
            const std::string what = std::string(p.className) + "." + l->objectName().toStdString();
            EXPECT_EQ(l->font().family(), "Liberation Sans") << what;
            if (auto* fitting = qobject_cast<FittingLabel*>(l)) {  // a one-line text, drawn in its own size
                EXPECT_TRUE(fitting->showsWholeText()) << what;
                EXPECT_EQ(fitting->textFont().pixelSize(), l->font().pixelSize()) << what;
            }
            const QRect text = TextBox(l);
            EXPECT_TRUE(l->geometry().contains(text)) << what << ": text " << text.width() << " x " << text.height()
                                                      << " in a box " << l->width() << " x " << l->height();
            // Nothing created after the label (and so above it) hides its text, a picture least.
            const QObjectList siblings = l->parentWidget()->children();
            for (qsizetype i = siblings.indexOf(l) + 1; i < siblings.size(); ++i) {
                auto* above = qobject_cast<QWidget*>(siblings[i]);
                if (above && !above->inherits("QScrollBar")) {
                    EXPECT_FALSE(above->geometry().intersects(text)) << what << " under " << above->objectName().toStdString();
                }
            }
        }
    }
}

TEST_F(NotePages, EveryControlShowsWholeOnItsPage) {
    for (const Page& p : Pages()) {
        Window* w = p.instance();
        w->show();
        QWidget* page = p.pageHeight ? w->control("Rectangle1") : w->centralWidget();
        for (QWidget* c : page->findChildren<QWidget*>()) {
            const std::string what = std::string(p.className) + "." + c->objectName().toStdString();
            // On the page itself: a control inside another would be cut off at that one's edge.
            EXPECT_EQ(c->parentWidget(), page) << what;
            EXPECT_TRUE(page->rect().contains(c->geometry())) << what;
        }
    }
}

// The picture of the matrix's shape that lay in the paragraph's label is placed on the page:
// all of it shows, not only the part inside the label's box.
TEST_F(NotePages, CriticalPointPictureRowShowsWhole) {
    CriticalDef* w = CriticalDefInstance();
    w->show();
    for (const char* name : {"Canvas7", "Canvas8", "Canvas6"}) {
        QWidget* canvas = w->control(name);
        EXPECT_EQ(canvas->parentWidget(), w->control("Rectangle1")) << name;
        EXPECT_EQ(canvas->visibleRegion(), QRegion(canvas->rect())) << name;
        EXPECT_EQ(canvas->y(), 450) << name;
    }
    EXPECT_LT(w->control("Label2")->geometry().bottom(), w->control("Canvas7")->geometry().bottom());
}

// The critical-point page describes the matrices the program builds: over the volume and the
// amounts of substance of all m components, (m + 1) x (m + 1), not N x N with q = N.
TEST_F(NotePages, CriticalPointPageDescribesTheMatrixTheProgramBuilds) {
    const QString text = LabelOf(CriticalDefInstance(), "Label2")->text();
    EXPECT_TRUE(text.contains("q = m + 1"));
    EXPECT_FALSE(text.contains("q = N"));
    const EOS::Composition binary{0.9, 0, 0, 0.1, 0};
    const EOS::Matrix critical = EOS::CriticalMatrix(binary, 873.15, 40);
    ASSERT_EQ(critical.size(), 3u);  // m = 2 components
    const EOS::Matrix stability = EOS::StabilityMatrix(binary, 873.15, 40);
    EXPECT_EQ(critical[0], stability[0]);  // the rows of V and of the first m - 1 components
    EXPECT_EQ(critical[1], stability[1]);
    EXPECT_NE(critical[2], stability[2]);  // the last row: the gradient of Dspin
}

// The note quotes the constant a(NaCl) that the perturbation contribution uses at low temperature.
TEST_F(NotePages, AnderkoNoteQuotesTheConstantTheModelUses) {
    const QString text = LabelOf(NoteAnderkoInstance(), "StaticText3")->text();
    const double constant = EOS::PerturbationModel::Parameters(EOS::NaCl, 500).a;
    EXPECT_EQ(EOS::PerturbationModel::Parameters(EOS::NaCl, 540.3).a, constant);
    EXPECT_NE(EOS::PerturbationModel::Parameters(EOS::NaCl, 540.4).a, constant);
    EXPECT_EQ(text, "This software uses a constant value of a(NaCl) = " + NumberText(constant) +
                        " below 540.3 K in order to allow extrapolation to lower temperatures.");
    EXPECT_FALSE(text.contains("4.4256e6"));
}

// The statement of Raoult's law is an opaque label over the top of its picture; the picture
// leaves that band white, so that nothing of it is hidden.
TEST_F(NotePages, RaoultPictureLeavesTheBandUnderItsLabelWhite) {
    Explain* w = ExplainInstance();
    QWidget* canvas = w->control("Canvas1");
    const QRect covered = w->control("Label1")->geometry().intersected(canvas->geometry()).translated(-canvas->pos());
    ASSERT_EQ(covered.height(), 10);
    const QImage raoult(QDir(PictureDir).filePath("raoult2.jpg"));
    ASSERT_EQ(raoult.size(), canvas->size());
    for (int y = 0; y <= covered.bottom(); ++y)
        for (int x = covered.left(); x <= covered.right(); ++x)
            ASSERT_GE(qGray(raoult.pixel(x, y)), 250) << x << ", " << y;
    bool below = false;  // and the picture is there under the band
    for (int y = covered.bottom() + 1; y < raoult.height() && !below; ++y)
        for (int x = 0; x < raoult.width() && !below; ++x) below = qGray(raoult.pixel(x, y)) < 128;
    EXPECT_TRUE(below);
}

// The table of standard-state data shows the library's own constants: at 298.15 K the enthalpy
// and entropy of formation, with U = H - R T and A = U - T S as the Helmholtz-energy window
// computes its ideal part.
TEST_F(NotePages, StandardStateTableShowsTheLibrarysConstants) {
    QFile file(QDir(PictureDir).filePath("tabel0.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&file);
    EXPECT_EQ(in.readLine(), "component,H0 kJ/mol,S0 J/(mol K),U0 kJ/mol,A0 kJ/mol");
    const char* names[] = {"H2O", "CO2", "CH4", "NaCl", "KCl"};
    constexpr double T0 = 298.15;
    for (int i = 0; i < EOS::NumComponents; ++i) {
        const QStringList row = in.readLine().split(',');
        ASSERT_EQ(row.size(), 5) << i;
        EXPECT_EQ(row[0], names[i]);
        EOS::Composition pure{};
        pure[i] = 1;
        const double H = EOS::StandardStateProperty(EOS::StandardStateQuantity::Enthalpy, pure, T0), S = EOS::StandardStateProperty(EOS::StandardStateQuantity::Entropy, pure, T0);
        EXPECT_EQ(row[1].toDouble() * 1000, H) << names[i];  // the constants as they are
        EXPECT_EQ(row[2].toDouble(), S) << names[i];
        EXPECT_NEAR(row[3].toDouble() * 1000, H - EOS::R * T0, 0.5) << names[i];
        EXPECT_NEAR(row[4].toDouble() * 1000, EOS::StandardStateProperty(EOS::StandardStateQuantity::HelmholtzEnergyAtReference, pure, T0), 0.5) << names[i];
        EXPECT_NEAR(row[4].toDouble() * 1000, H - EOS::R * T0 - T0 * S, 0.5) << names[i];
    }
    EXPECT_TRUE(in.readLine().isNull());
}

// A diagram computed at build time (one with the table of its curves beside it, which starts
// with its title) has one line under it that
// says its curves are this program's model's; where the page cites the literature for it, the
// line says that the literature's data are not drawn.
TEST_F(NotePages, EveryComputedDiagramSaysItIsThisModelsUnderIt) {
    const struct {
        const char* page;
        const char* canvas;
        std::vector<const char*> cited;  // what the line names of the literature, before "not drawn"
    } cited[] = {
        {"CriticalDef", "Canvas1", {"Driesner and Heinrich (2007)"}},
        {"CriticalDef", "Canvas2", {"Driesner and Heinrich (2007)"}},
        {"TPx_range", "Canvas1", {"1989"}},
        {"TPx_range", "Canvas2", {"1989"}},
        {"TPx_range", "Canvas3", {"1987"}},
        {"SLV", "Canvas5", {"references"}},
        {"SLV", "Canvas6", {"references"}},
        {"NoteAnderko", "Canvas1", {"published definition"}},
    };
    int computed = 0;
    for (const Page& p : Pages()) {
        Window* w = p.instance();
        w->show();
        for (const CanvasPicture& c : p.canvases) {
            QFile table(QDir(PictureDir).filePath(QString(c.file).replace(".jpg", ".csv")));
            if (!table.open(QIODevice::ReadOnly) || !table.readLine().startsWith("# title: ")) continue;
            SCOPED_TRACE(std::string(p.className) + "." + c.canvas);
            ++computed;
            const QRect canvas = w->control(c.canvas)->geometry();
            // The nearest label below it that spans some of its width.
            QLabel* line = nullptr;
            for (QLabel* l : w->control(c.canvas)->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
                const QRect g = l->geometry();
                if (l->text().isEmpty() || g.top() < canvas.bottom() - 2 || g.right() < canvas.left() || g.left() > canvas.right())
                    continue;
                if (!line || g.top() < line->y()) line = l;
            }
            ASSERT_TRUE(line);
            EXPECT_LE(line->y(), canvas.bottom() + 6) << "the line lies " << line->y() - canvas.bottom() << " px below";
            EXPECT_LE(line->height(), 2 * line->fontMetrics().height() - 1) << "one line";
            EXPECT_FALSE(line->wordWrap());
            EXPECT_TRUE(line->text().contains("computed with this program's model", Qt::CaseInsensitive)) << line->text().toStdString();
            std::vector<const char*> names;
            for (const auto& k : cited)
                if (qstrcmp(k.page, p.className) == 0 && qstrcmp(k.canvas, c.canvas) == 0) names = k.cited;
            EXPECT_EQ(line->text().contains("not drawn"), !names.empty()) << line->text().toStdString();
            for (const char* name : names) EXPECT_TRUE(line->text().contains(name)) << name;
        }
    }
    EXPECT_EQ(computed, 16);
}

// The four-component example is drawn as tall as the three-component one beside it, on a line
// with it, not squashed.
TEST_F(NotePages, TheFourComponentExampleIsAsTallAsTheOneBesideIt) {
    TPx_range* w = TPx_rangeInstance();
    const QRect three = w->control("Canvas6")->geometry(), four = w->control("Canvas7")->geometry();
    EXPECT_EQ(four.height(), three.height());
    EXPECT_EQ(four.top(), three.top());
    EXPECT_EQ(QImage(QDir(PictureDir).filePath("Duan2003y.jpg")).size(), four.size());
}

TEST_F(NotePages, ScrollingPagesAtTheirSmallestOpeningAndLargestHeight) {
    for (const Page& p : Pages()) {
        if (!p.pageHeight) continue;
        SCOPED_TRACE(p.className);
        Window* w = p.instance();
        w->show();
        QWidget* page = w->control("Rectangle1");
        auto* bar = w->control<QScrollBar>("ScrollBar1");
        QWidget* content = w->centralWidget();
        const auto expectFitted = [&](int height) {
            QCoreApplication::processEvents();
            EXPECT_EQ(content->height(), height);
            EXPECT_EQ(content->width(), p.size.width());
            EXPECT_EQ(bar->height(), height - 15);
            EXPECT_EQ(bar->maximum(), p.pageHeight - height);
            EXPECT_EQ(bar->x(), page->width());
            // The whole page can be reached: at the end of the bar its bottom meets the window's.
            bar->setValue(bar->maximum());
            EXPECT_EQ(page->y(), -bar->maximum());
            EXPECT_EQ(page->y() + page->height(), height);
            bar->setValue(0);
            EXPECT_EQ(page->y(), 0);
        };
        EXPECT_EQ(page->size(), QSize(p.size.width() - 15, p.pageHeight));
        EXPECT_EQ(bar->value(), 0);
        EXPECT_EQ(bar->pageStep(), p.size.height());
        EXPECT_EQ(bar->singleStep(), 1);
        EXPECT_FALSE(bar->hasTracking());  // the page moves when the thumb is let go
        expectFitted(p.size.height());
        const int frame = w->height() - content->height();
        w->resize(w->width(), p.minHeight + frame);
        expectFitted(p.minHeight);
        w->resize(w->width(), p.maxHeight + frame);
        expectFitted(p.maxHeight);
        w->resize(w->width(), p.minHeight - 100 + frame);  // held within its bounds
        expectFitted(p.minHeight);
        // Scrolled to its end, the page stays at its end as the window grows: never a gap below it.
        bar->setValue(bar->maximum());
        w->resize(w->width(), p.maxHeight + frame);
        QCoreApplication::processEvents();
        EXPECT_EQ(bar->value(), bar->maximum());
        EXPECT_EQ(page->y() + page->height(), p.maxHeight);
    }
}

TEST_F(NotePages, AnArrowStepMovesThePageByOnePixel) {
    TPx_range* w = TPx_rangeInstance();
    w->show();
    auto* bar = w->control<QScrollBar>("ScrollBar1");
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(w->control("Rectangle1")->y(), -1);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(w->control("Rectangle1")->y(), -701);
}

TEST_F(NotePages, OneInstancePerPageThatKeepsItsPlaceUntilClosed) {
    for (const Page& p : Pages()) {
        SCOPED_TRACE(p.className);
        QPointer<Window> w = p.instance();
        ShowWindow(w);
        if (p.pageHeight) w->control<QScrollBar>("ScrollBar1")->setValue(120);
        EXPECT_EQ(p.instance(), w.data());
        ShowWindow(p.instance());
        EXPECT_EQ(OpenWindows(p.className).size(), 1);
        if (p.pageHeight) {
            EXPECT_EQ(w->control("Rectangle1")->y(), -120);
        }
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull());
        Window* again = p.instance();
        if (p.pageHeight) {
            EXPECT_EQ(again->control<QScrollBar>("ScrollBar1")->value(), 0);
            EXPECT_EQ(again->control("Rectangle1")->y(), 0);
        }
    }
}

// What the SLV page shows in a working folder with its pictures but one, then with that one
// too; the working folder restored. Each fault found is one line of the answer.
std::string MissingPictureFaults() {
    std::string faults;
    const auto expect = [&](bool holds, const std::string& fault) { faults += holds ? "" : fault + "\n"; };
    const QString previous = QDir::currentPath();
    {
        QTemporaryDir dir;
        QDir::setCurrent(dir.path());
        for (const char* file : {"intersectA0.jpg", "Fig2last.jpg", "Fig4last.jpg"})
            expect(QFile::copy(QDir(PictureDir).filePath(file), file), std::string("no copy of ") + file);
        SLV* w = SLVInstance();
        expect(w->control<QLabel>("CanvasLow")->pixmap().isNull(), "the missing picture shows");
        for (const char* name : {"CanvasHigh", "Canvas5", "Canvas6"})
            expect(!w->control<QLabel>(name)->pixmap().isNull(), std::string(name) + " is empty");
        expect(LabelOf(w, "StaticText3")->text() == "Pressure comparison:", "the page's text is gone");
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        expect(QFile::copy(QDir(PictureDir).filePath("intersectB0.jpg"), "intersectB0.jpg"), "no copy of intersectB0.jpg");
        SLV* again = SLVInstance();
        expect(!again->control<QLabel>("CanvasLow")->pixmap().isNull(), "the picture is not asked again");
        again->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QDir::setCurrent(previous);
    }
    return faults;
}

// A picture once loaded is kept for the run, so that in a run where an earlier test showed the
// page nothing would be missing: the page is opened in a process of its own, where none is.
TEST_F(NotePages, MissingPictureLeavesOnlyItsCanvasEmptyAndIsAskedAgain) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const std::string faults = MissingPictureFaults();
            std::fputs(faults.c_str(), stderr);
            std::fflush(stderr);
            std::_Exit(faults.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(QDir::currentPath(), QDir(PictureDir).absolutePath());
}
