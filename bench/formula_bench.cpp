// EvaluateFormula and CompileFormula against muparser, on the three formulas
// of the default Möbius band and one heavier formula, at the same r and s.
#include <benchmark/benchmark.h>
#include <muParser.h>

#include <cmath>
#include <string>
#include <vector>

#include "formula/formula.h"
#include "view/draw3d.h"

namespace {

// The last one has no function at all: it shows the walk over the cells alone.
const char* const Formulas[] = {
    "cos(r)+s*cos(r/2)*cos(r)",
    "sin(r)+s*cos(r/2)*sin(r)",
    "s*sin(r/2)",
    "sqrt(abs(sin(r)*cos(s)))^3+ln(2+r*s)/fa(4)",
    "r*s+(r-s)/2*r-s",
};
const char* const FormulaNames[] = {"x", "y", "z", "heavy", "arithmetic"};

// Both engines walk the same 1,000 points spread over the default ranges
// (r in [0, 6.28], s in [-0.3, 0.3]), r different at each: at one fixed point
// our evaluator would only look up its recent sines and cosines.
constexpr int PointCount = 1000;

struct TPoint {
    double R, S;
};

const std::vector<TPoint>& SamplePoints()
{
    static const std::vector<TPoint> points = [] {
        std::vector<TPoint> p(PointCount);
        for (int k = 0; k < PointCount; ++k)
            p[k] = {6.28 * (k + 0.5) / PointCount, -0.3 + 0.6 * ((k * 7919) % PointCount) / PointCount};
        return p;
    }();
    return points;
}

// muparser has no factorial; this one takes a whole argument like ours.
mu::value_type MuFactorial(mu::value_type v)
{
    mu::value_type product = 1;
    for (int k = 2; k <= static_cast<int>(v); ++k)
        product *= k;
    return product;
}

// The variables r and s and our factorial, for muparser.
void DefineOurLanguage(mu::Parser& parser, double& r, double& s)
{
    parser.DefineVar("r", &r);
    parser.DefineVar("s", &s);
    parser.DefineFun("fa", MuFactorial);
}

void BM_EvaluateFormula(benchmark::State& state)
{
    TDraw3D view;
    const TOutcome<TFormulaProgram> compiled = CompileFormula(Formulas[state.range(0)]);
    if (!compiled.Ok()) {
        state.SkipWithError(compiled.Message().c_str());
        return;
    }
    const TFormulaProgram& program = compiled.Value();
    const std::vector<TPoint>& points = SamplePoints();
    size_t k = 0;
    for (auto _ : state) {
        view.VarR = points[k].R;
        view.VarS = points[k].S;
        benchmark::DoNotOptimize(EvaluateFormula(view, program));
        k = k + 1 == points.size() ? 0 : k + 1;
    }
    state.SetLabel(FormulaNames[state.range(0)]);
}
BENCHMARK(BM_EvaluateFormula)->DenseRange(0, 4);

void BM_Muparser(benchmark::State& state)
{
    double r = 0, s = 0;
    mu::Parser parser;
    DefineOurLanguage(parser, r, s);
    parser.SetExpr(Formulas[state.range(0)]);

    // Both engines must agree at every point before their speed is compared.
    TDraw3D view;
    const TFormulaProgram program = CompileFormula(Formulas[state.range(0)]).Value();
    const std::vector<TPoint>& points = SamplePoints();
    for (const TPoint& p : points) {
        r = view.VarR = p.R;
        s = view.VarS = p.S;
        if (std::fabs(parser.Eval() - EvaluateFormula(view, program).Value()) > 1e-12) {
            state.SkipWithError("muparser and EvaluateFormula disagree");
            return;
        }
    }
    size_t k = 0;
    for (auto _ : state) {
        r = points[k].R;
        s = points[k].S;
        benchmark::DoNotOptimize(parser.Eval());
        k = k + 1 == points.size() ? 0 : k + 1;
    }
    state.SetLabel(FormulaNames[state.range(0)]);
}
BENCHMARK(BM_Muparser)->DenseRange(0, 4);

// Where the time of a trigonometric formula goes: the cosine in extended
// precision, as the evaluator computes it, against the Double cosine that
// muparser calls, at the same points.
void BM_CosineExtended(benchmark::State& state)
{
    const std::vector<TPoint>& points = SamplePoints();
    size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::cos(static_cast<long double>(points[k].R)));
        k = k + 1 == points.size() ? 0 : k + 1;
    }
}
BENCHMARK(BM_CosineExtended);

void BM_CosineDouble(benchmark::State& state)
{
    const std::vector<TPoint>& points = SamplePoints();
    size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::cos(points[k].R));
        k = k + 1 == points.size() ? 0 : k + 1;
    }
}
BENCHMARK(BM_CosineDouble);

void BM_CompileFormula(benchmark::State& state)
{
    for (auto _ : state) {
        TOutcome<TFormulaProgram> program = CompileFormula(Formulas[state.range(0)]);
        benchmark::DoNotOptimize(program);
    }
    state.SetLabel(FormulaNames[state.range(0)]);
}
BENCHMARK(BM_CompileFormula)->Arg(0)->Arg(3);

// muparser's SetExpr only stores the text; the first Eval parses it.
void BM_MuparserCompile(benchmark::State& state)
{
    double r = 1.3, s = 0.2;
    mu::Parser parser;
    DefineOurLanguage(parser, r, s);
    for (auto _ : state) {
        parser.SetExpr(Formulas[state.range(0)]);
        benchmark::DoNotOptimize(parser.Eval());
    }
    state.SetLabel(FormulaNames[state.range(0)]);
}
BENCHMARK(BM_MuparserCompile)->Arg(0)->Arg(3);

} // namespace
