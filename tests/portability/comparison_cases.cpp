/*
 * Holds the fixed scenes, formulas and points that compare_builds runs through both builds, as
 * static arrays exposed by three span accessors. Each scene pairs a picture file name with render
 * options. Graph builds a height field over a square, and With extends another option list. Each
 * formula carries its ulp bound, FewSteps or LongPower. Points hold r and s as text.
 */
#include "comparison_cases.h"

#include <initializer_list>

namespace {

// Whole powers of up to 4096 factors store each product as a Double; that
// product is rounded once in a 113-bit format and twice (to 64 bits, then to
// 53) in the x87 one, and the two roads part by an ulp now and then. Over a
// long chain of factors these steps add up, so such powers get a wider bound
// than values that pass through a few operations.
constexpr int FewSteps = 2;
constexpr int LongPower = 64;

// z = f(r, s) over the square from -side to side in r and s.
std::vector<std::string> Graph(const char* z, const char* side = "1")
{
    // side is text, so its negative is made by putting a minus in front: Graph(z, "1.5") spans
    // -1.5 to 1.5 in both r and s.
    const std::string minus = std::string("-") + side;
    return {"--fx", "r", "--fy", "s", "--fz", z, "--r1", minus, "--r2", side, "--s1", minus, "--s2", side};
}

// Adds options to a scene's others.
std::vector<std::string> With(std::vector<std::string> options, std::initializer_list<std::string> more)
{
    // options arrives by value, so the list it extends, such as Sphere, keeps its own content.
    options.insert(options.end(), more);
    return options;
}

// Kept as a named list so that "sphere from the side" can reuse it through With.
const std::vector<std::string> Sphere = {"--fx", "cos(r)*cos(s)", "--fy", "sin(r)*cos(s)", "--fz", "sin(s)",
                                         "--s1", "-1.57", "--s2", "1.57"};

// The first three scenes differ only in their file ending, so they compare the picture formats on
// one image. "decimal commas" passes option values written with a comma.
const TSceneCase Scenes[] = {
    {"defaults", "defaults.png", {}},
    {"defaults as PPM", "defaults.ppm", {}},
    {"defaults as BMP", "defaults.bmp", {}},
    {"sphere", "sphere.ppm", Sphere},
    {"torus",
     "torus.ppm",
     {"--fx", "(2+cos(s)/2)*cos(r)", "--fy", "(2+cos(s)/2)*sin(r)", "--fz", "sin(s)/2", "--s1", "0", "--s2", "6.28",
      "--x1", "-3", "--x2", "3", "--y1", "-3"}},
    {"helicoid", "helicoid.ppm",
     {"--fx", "r*cos(s)", "--fy", "r*sin(s)", "--fz", "s/4", "--r1", "-1", "--r2", "1", "--s1", "0", "--s2", "9"}},
    {"saddle", "saddle.ppm",
     Graph("r*r-s*s")},
    {"monkey saddle", "monkey.ppm",
     Graph("r^3-3*r*s^2")},
    {"waves", "waves.ppm",
     Graph("sin(3*r)*cos(3*s)/3", "1.5")},
    {"paraboloid", "paraboloid.ppm",
     {"--fx", "r*cos(s)", "--fy", "r*sin(s)", "--fz", "sqr(r)", "--r1", "0", "--r2", "1", "--s1", "0", "--s2", "6.28"}},
    {"cone", "cone.ppm",
     Graph("sqrt(sqr(r)+sqr(s))-1")},
    {"gauss bell", "bell.ppm",
     With(Graph("exp(-sqr(r)-sqr(s))", "2"), {"--x1", "-3", "--x2", "3", "--y1", "-3"})},
    {"logarithm", "log.ppm",
     Graph("ln(1+sqr(r)+sqr(s))/2")},
    {"arc tangent", "arctan.ppm",
     Graph("arctan(3*r*s)")},
    {"arc sine and cosine", "arcsin.ppm",
     Graph("arcsin(r/2)*arccos(s/2)")},
    {"tangent", "tan.ppm",
     Graph("tan(r*s)/2")},
    {"absolute value", "abs.ppm",
     Graph("abs(r)-abs(s)")},
    {"factorial", "fa.ppm",
     Graph("fa(4)*r*s/24")},
    {"long whole power", "power.ppm",
     With(Graph("(1+r/100)^100-(1+s/500)^500"), {"--x1", "-2", "--x2", "2", "--y1", "-2"})},
    {"enneper", "enneper.ppm",
     {"--fx", "r-r^3/3+r*s^2", "--fy", "s-s^3/3+s*r^2", "--fz", "r^2-s^2", "--r1", "-1.5", "--r2", "1.5", "--s1",
      "-1.5", "--s2", "1.5", "--x1", "-4", "--x2", "4", "--y1", "-4"}},
    {"dini", "dini.ppm",
     {"--fx", "cos(r)*sin(s)", "--fy", "sin(r)*sin(s)", "--fz", "cos(s)+ln(tan(s/2))+r/5", "--r1", "0", "--r2",
      "12.5", "--s1", "0.3", "--s2", "1.5", "--x1", "-3", "--x2", "3", "--y1", "-3"}},
    {"seen from behind", "behind.ppm", {"--alpha", "210", "--beta", "-20"}},
    {"steep view", "steep.ppm", {"--alpha", "120", "--beta", "80"}},
    {"negative angles", "negative.ppm", {"--alpha", "-45", "--beta", "-30"}},
    {"near eye", "near.ppm", {"--dist", "4"}},
    {"far eye", "far.ppm", {"--dist", "100", "--x1", "-0.2", "--x2", "0.2", "--y1", "-0.2"}},
    {"light from below", "light-below.ppm", {"--light-alpha", "200", "--light-beta", "-40"}},
    {"light along the axis", "light-axis.ppm", {"--light-alpha", "0", "--light-beta", "0"}},
    {"zoomed window", "zoom.ppm", {"--x1", "-0.5", "--x2", "0.5", "--y1", "-0.5"}},
    {"offset window", "offset.ppm", {"--x1", "0", "--x2", "3", "--y1", "-1"}},
    {"wide picture", "wide.ppm", {"--size", "320x200"}},
    {"tall picture", "tall.png", {"--size", "200x480"}},
    {"one pixel", "dot.ppm", {"--size", "1x1"}},
    {"large picture", "large.bmp", {"--size", "1024x768"}},
    {"decimal commas", "commas.ppm", {"--alpha", "30,5", "--beta", "24,75", "--r2", "6,28", "--s1", "-0,3"}},
    {"sphere from the side", "sphere-side.ppm",
     With(Sphere, {"--alpha", "80", "--beta", "10", "--dist", "6"})},
};

// Every formula is evaluated at every point: 41 formulas at 6 points. Results that are not one
// number are compared as text and must match exactly. arcsin(s/10) and arccos(r/15) stay inside
// -1..1 at every point: s/10 is at most 0.73 in size and r/15 at most 0.83. The powers ^4096 and
// ^5000 lie on either side of the 4096 factors named above.
const TEvalCase Formulas[] = {
    {"r+s", FewSteps},
    {"r-s", FewSteps},
    {"r*s", FewSteps},
    {"r/s", FewSteps},
    {"r/3+s/7", FewSteps},
    {"pi*r-s", FewSteps},
    {"sqr(r)+sqr(s)", FewSteps},
    {"sqrt(abs(r*s))", FewSteps},
    {"abs(r)-abs(s)", FewSteps},
    {"sin(r)", FewSteps},
    {"cos(s)", FewSteps},
    {"cos(r)*sin(s)", FewSteps},
    {"sin(r*100)", FewSteps},
    {"tan(r/5)", FewSteps},
    {"arctan(r*s)", FewSteps},
    {"arcsin(s/10)", FewSteps},
    {"arccos(r/15)", FewSteps},
    {"exp(r/4)", FewSteps},
    {"exp(-sqr(r)-sqr(s))", FewSteps},
    {"ln(abs(r)+1)", FewSteps},
    {"ln(1+sqr(r)+sqr(s))/2", FewSteps},
    {"fa(7)/r", FewSteps},
    {"fa(20)*s", FewSteps},
    {"cos(r)+s*cos(r/2)*cos(r)", FewSteps},
    {"sin(r)+s*cos(r/2)*sin(r)", FewSteps},
    {"s*sin(r/2)", FewSteps},
    {"r^2", FewSteps},
    {"r^3-3*r*s^2", FewSteps},
    {"2^r", FewSteps},
    {"abs(s)^1,5", FewSteps},
    {"r^7", LongPower},
    {"s^13", LongPower},
    {"r^64", LongPower},
    {"r^65", LongPower},
    {"r^100", LongPower},
    {"(r/3)^200", LongPower},
    {"r^-70", LongPower},
    {"(1+r/1000)^1000", LongPower},
    {"(1+s/10000)^4096", LongPower},
    {"(1+s/10000)^5000", LongPower},
    {"(1+r/100000)^100000", LongPower},
};

// Field texts as the panel reads them: a decimal point, no exponent.
const TEvalPoint Points[] = {
    {"0", "0"}, {"0.3", "1.7"}, {"1.1", "-0.45"}, {"-2.25", "0.8"}, {"3.7", "2.9"}, {"12.5", "-7.3"},
};

} // namespace

// Each span covers the whole static array and stays valid for the life of the program.
std::span<const TSceneCase> ComparedScenes() { return Scenes; }
std::span<const TEvalCase> ComparedFormulas() { return Formulas; }
std::span<const TEvalPoint> ComparedPoints() { return Points; }
