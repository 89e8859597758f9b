#include "pass/sampledcorners.h"

#include <algorithm>
#include <ctime>
#include <iterator>
#include <tuple>

#include "pass/cornerpoint.h"
#include "pass/passlocals.h"
#include "platform/bitcast.h"
#include "platform/floatfault.h"

namespace {

// The walk reports its progress, and can be stopped, only between the
// evaluations done ahead, so they are done about AheadTime's worth at a
// time, judged by the processor time the last ones took: the first few on
// this thread alone, to learn how heavy the formulas are; then light formulas
// go thousands at a time and heavy ones a few, on two threads where that
// gains. Not by the clock: on a busy machine the clock counts the waits for a
// core too, and batches judged by it shrink to a few points each, every one a
// handoff that waits for a core again.
constexpr size_t FirstAhead = 32;
constexpr size_t LeastAhead = 8;
constexpr size_t MostAhead = 8192;
constexpr double AheadTime = 4e-3;   // seconds
constexpr double ShareAbove = 2e-4;  // seconds of work worth a second thread

uint64_t Bits(double value)
{
    return BitCast<uint64_t>(value);
}

size_t HashPoint(double r, double s)
{
    const uint64_t mixed = (Bits(r) * 0x9E3779B97F4A7C15ull) ^ (Bits(s) + 0x632BE59BD9B4E019ull);
    return static_cast<size_t>((mixed ^ (mixed >> 29)) * 0xBF58476D1CE4E5B9ull >> 20);
}

} // namespace

TSampledCorners::TKey TSampledCorners::KeyOf(const TDraw3D& view, const TPassLocals& pass,
                                             bool skipUndefined, size_t storeSize)
{
    TKey key;
    key.FormulaX = pass.FormulaX;
    key.FormulaY = pass.FormulaY;
    key.FormulaZ = pass.FormulaZ;
    const double values[] = {view.RMin, view.RMax, view.RStep, view.SMin, view.SMax, view.SStep,
                             view.VarK, view.VarN, view.VarT, view.VarX, view.VarY, view.VarZ};
    static_assert(std::size(values) == std::tuple_size_v<decltype(key.Bits)>);
    std::transform(std::begin(values), std::end(values), key.Bits.begin(), Bits);
    key.StoreSize = storeSize;
    key.SkipUndefined = skipUndefined;
    return key;
}

void TSampledCorners::Begin(const TDraw3D& view, const TPassLocals& pass, bool skipUndefined,
                            size_t storeSize)
{
    NextCorner = 0;
    TKey key = KeyOf(view, pass, skipUndefined, storeSize);
    if (HasKey && key == Key)
        return;
    HasKey = false;
    Others = FormulaVariablesOf(view);
    Foresee(view, storeSize);
    Outcomes.assign(PointR.size(), TCornerOutcome{});
    Evaluated = 0;
    Ahead = FirstAhead;
    PointTime = 0;
    Key = std::move(key);
    HasKey = true;
}

// The distinct point (r, s), a new one when it has not been visited yet. The
// walk meets most points four times, as a corner of four quads, and the
// formulas give the same outcome at the same point each time.
int32_t TSampledCorners::PointSlot(double r, double s)
{
    if (PointR.size() * 2 >= Table.size()) {
        Table.assign(std::max<size_t>(Table.size() * 2, 4096), -1);
        for (size_t slot = 0; slot < PointR.size(); ++slot) {
            size_t i = HashPoint(PointR[slot], PointS[slot]) & (Table.size() - 1);
            while (Table[i] >= 0)
                i = (i + 1) & (Table.size() - 1);
            Table[i] = static_cast<int32_t>(slot);
        }
    }
    size_t i = HashPoint(r, s) & (Table.size() - 1);
    for (; Table[i] >= 0; i = (i + 1) & (Table.size() - 1)) {
        const auto slot = static_cast<size_t>(Table[i]);
        if (Bits(PointR[slot]) == Bits(r) && Bits(PointS[slot]) == Bits(s))
            return Table[i];
    }
    Table[i] = static_cast<int32_t>(PointR.size());
    PointR.push_back(r);
    PointS.push_back(s);
    return Table[i];
}

// The corners the walk of Sample will visit if every quad is sampled or left
// out, by the very same steps in the same order, up to wherever it would stop
// by itself. Where the walk goes otherwise after all (a fault in a step), Next
// notices and evaluates in place.
void TSampledCorners::Walk(const TDraw3D& view, size_t storeSize)
{
    WalkSlots.clear();
    PointR.clear();
    PointS.clear();
    Table.clear();
    size_t visited = 0;
    const auto visit = [&](double r, double s) { WalkSlots.push_back(PointSlot(r, s)); };
    try {
        double r = view.RMin;
        do {
            const double rowStart = r;
            double s = view.SMin;
            do {
                if (visited == storeSize)
                    return;
                const double quadStartR = r, quadStartS = s;
                visit(r, s);
                s = Step(s, view.SStep);
                visit(r, s);
                r = Step(r, view.RStep);
                visit(r, s);
                s = StepBack(s, view.SStep);
                visit(r, s);
                ++visited;
                r = StepBack(r, view.RStep);
                s = Step(s, view.SStep);
                if (s <= view.SMax && r == quadStartR && s == quadStartS)
                    return;
            } while (s <= view.SMax);
            r = Step(r, view.RStep);
            if (r <= view.RMax && r == rowStart)
                return;
        } while (r <= view.RMax);
    } catch (const FloatFault&) {
        // The walk meets the same fault at the same step itself.
    }
}

void TSampledCorners::Foresee(const TDraw3D& view, size_t storeSize)
{
    Walk(view, storeSize);
    // The table serves only the foreseeing; on a fine grid it is megabytes.
    std::vector<int32_t>().swap(Table);
}

void TSampledCorners::EvaluateAhead(const TPassLocals& pass)
{
    const size_t count = std::min(Ahead, PointR.size() - Evaluated);
    TCornerPrograms programs = {&pass.ProgramX, &pass.ProgramY, &pass.ProgramZ};
    const bool shared = PointTime * static_cast<double>(count) >= ShareAbove;
    const std::clock_t start = std::clock();
    EvaluateCorners(std::span(Outcomes).subspan(Evaluated, count),
                    std::span<const double>(PointR).subspan(Evaluated, count),
                    std::span<const double>(PointS).subspan(Evaluated, count), Others, programs, shared);
    const double taken = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    PointTime = std::max(taken, 1e-9) / static_cast<double>(count);
    Ahead = std::clamp(static_cast<size_t>(AheadTime / PointTime), LeastAhead, MostAhead);
    Evaluated += count;
    EvaluationCount += count;
}

TOutcome<TPoint3D> TSampledCorners::EvaluateInPlace(const TDraw3D& view, const TPassLocals& pass,
                                                   TErrorPlace& place)
{
    ++EvaluationCount;
    return EvaluatePoint(view, pass, place);
}

TOutcome<TPoint3D> TSampledCorners::Next(const TDraw3D& view, const TPassLocals& pass, TErrorPlace& place)
{
    const size_t corner = NextCorner++;
    LastSlot = -1;
    if (corner >= WalkSlots.size())
        return EvaluateInPlace(view, pass, place);
    const auto slot = static_cast<size_t>(WalkSlots[corner]);
    if (Bits(PointR[slot]) != Bits(view.VarR) || Bits(PointS[slot]) != Bits(view.VarS))
        return EvaluateInPlace(view, pass, place);
    LastSlot = WalkSlots[corner];
    while (slot >= Evaluated)
        EvaluateAhead(pass);
    const TCornerOutcome& outcome = Outcomes[slot];
    if (outcome.Formula < 0)
        return outcome.Point();
    MarkFormulaPoint(place, view, outcome.Formula);
    if (outcome.Faulted)
        RaiseFault(outcome.Fault);
    return TOutcome<TPoint3D>::Failure(outcome.Message);
}
