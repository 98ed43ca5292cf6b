/*
 * Shows a fixed page of text, formula pictures and two diagrams that explains how the critical
 * point is defined; it computes nothing itself. A single table places every item, nearly all of
 * them inside one tall rectangle, and the constructor joins that rectangle to the scroll bar so
 * that it can move behind a shorter window. Positions are absolute and do not follow the length of
 * the text, so a longer paragraph means moving the items below it by hand and, where needed,
 * raising the page height.
 */
#include "app/Pictures.h"
#include "windows/notes/NotePages.h"

using namespace Layout;

namespace {

// One value sets the height of the rectangle, the range of the scroll bar and the greatest height
// of the window, so the three stay in step. It has to exceed the lower edge of the last item: the
// note under the diagrams starts at 1119 and is 15 high, ending at 1134, which leaves a margin of
// 6. The scroll bar's maximum is this height less the opening height of the window, 1140 - 570 =
// 570, so that the last 570 units of the page are in view at the end of the range.
constexpr int PageHeight = 1140;

// The matrices are those the critical-point search builds: over the volume and the amounts of
// substance of all m components, (m + 1) x (m + 1). The row of three pictures under Label2 lies
// on the page itself, so that none of them is cut off at the label's lower edge.
const Control Controls[] = {
    {Rectangle, "Rectangle1", {0, 0, 645, PageHeight}, "", {.flags = Borderless}},
    {Label, "StaticText1", {20, 20, 207, 25}, "Critical Point Definition", {.in = "Rectangle1", .size = 18, .flags = Multiline}},
    {Label, "StaticText3", {20, 815, 538, 20},
     "Approximate T-P-x conditions of critical point in H2O-NaCl solutions (Driesner and Heinrich, 2007):",
     {.in = "Rectangle1", .size = 12, .flags = Multiline}},
    {Canvas, "Canvas1", {20, 845, 300, 270}, "", {.in = "Rectangle1", .picture = Pictures::Driesner1o}},
    {Canvas, "Canvas2", {330, 845, 300, 271}, "", {.in = "Rectangle1", .picture = Pictures::Driesner2o}},
    {Label, "ModelNote1", {20, 1119, 610, 15},
     "The curves are computed with this program's model; the conditions of Driesner and Heinrich (2007) are not "
     "drawn.",
     {.in = "Rectangle1", .size = 10, .flags = Italic}},
    {Label, "StaticText2", {20, 50, 610, 100},
     "The critical point is calculated according to general considerations given in the literature: Baker, "
     "L.E., Luks, K.D. (1980) Critical point and saturation pressure calculations for multicomponent systems. Soc. "
     "Petrol. Eng. J. 20, 15-24; Heidemann, R.A., Khalil, A.M. (1980) The calculation of critical points. "
     "AIChE J. 26, 769-779.",
     {.in = "Rectangle1", .size = 12, .flags = Multiline}},
    {Label, "Label1", {20, 172, 610, 100},
     "The critical point can be obtained from the Helmholtz energy function (e.g. Baker and Luks 1980; "
     "Heidemann and Khalil 1980). It marks that part of the Helmholtz energy surface where the two inflexion "
     "points of the spinodal coincide. Therefore, the conditions of the spinodal calculation apply to the "
     "critical point as well. In addition, the critical curve of multi-component fluid mixtures is defined by "
     "the determinant Dcrit of the following matrix:",
     {.in = "Rectangle1", .size = 12, .flags = Multiline}},
    {Canvas, "Canvas3", {160, 265, 280, 88}, "", {.in = "Rectangle1", .picture = Pictures::deter1}},
    {Label, "Label2", {20, 369, 610, 100},
     "The matrix is square and has q columns, q being the number of differentiation variables: the volume "
     "and the amounts of substance of all m components (q = m + 1). Its rows follow the differentiation "
     "variables volume and the amounts of substance of the components 1 to m - 1, as in the stability matrix "
     "of the spinodal. The last row is reserved for the partial derivatives of the determinant Dspin of the "
     "spinodal:",
     {.in = "Rectangle1", .size = 12, .flags = Multiline}},
    {Canvas, "Canvas7", {60, 450, 148, 44}, "", {.in = "Rectangle1", .picture = Pictures::deter2}},
    {Label, "Label3", {20, 510, 610, 78},
     "The derivatives of the spinodal determinant (Baker and Luks 1980) are calculated as the sum of the "
     "element-by-element products of two matrices: the matrix of cofactors (or adjoint matrix) of the "
     "spinodal, and the matrix of third derivatives of the Helmholtz energy function.",
     {.in = "Rectangle1", .size = 12, .flags = Multiline}},
    {Canvas, "Canvas4", {80, 600, 185, 88}, "", {.in = "Rectangle1", .picture = Pictures::deter5}},
    {Canvas, "Canvas5", {335, 600, 210, 85}, "", {.in = "Rectangle1", .picture = Pictures::deter6}},
    {Label, "Label4", {325, 700, 286, 78},
     "where the subscript K refers to the variable that is used in the third differentiation, i.e. volume and "
     "amount of substance of the components 1 and 2.",
     {.in = "Rectangle1", .size = 12, .flags = Multiline}},
    {Label, "Label5", {75, 700, 211, 78},
     "where Cxy are the individual elements in the matrix of cofactors, as obtained from the Laplacian expansion.",
     {.in = "Rectangle1", .size = 12, .flags = Multiline}},
    {Label, "Label6", {20, 785, 266, 28}, "Example in the binary H2O - NaCl system", {.in = "Rectangle1", .flags = Multiline}},
    {Canvas, "Canvas8", {235, 450, 154, 46}, "", {.in = "Rectangle1", .picture = Pictures::deter3}},
    {Canvas, "Canvas6", {420, 450, 153, 46}, "", {.in = "Rectangle1", .picture = Pictures::deter4}},
    {ScrollBar, "ScrollBar1", {645, 0, 15, 555}, "", {.maximum = PageHeight - 570}},
};

}  // namespace

// Not resizable by its border in the old layout but with a maximise button: here its height
// may be anything from 400 to the page's height.
CriticalDef::CriticalDef() : Window("Critical Point Definition", {660, 570, 400, PageHeight}, Controls) {
    // Adds this one hint and leaves the other window flags as they are. Qt hides a visible window
    // when its flags change, so this belongs in the constructor, before the window is shown.
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    // Both names must match the table above, whose controls are handed to the base constructor
    // before this body runs. The page height goes along because the hidden part depends on the
    // window's current height: 740 at the smallest height of 400, 570 on opening and nothing at
    // 1140.
    attachScrollingPage("Rectangle1", "ScrollBar1", PageHeight);
}
