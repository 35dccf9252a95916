#include "analysis/compare/Comparison.h"

#include "core/TAufzeichnung.h"

namespace vurodor
{

namespace
{

SampleRange WholeOf(const TAufzeichnung& rec) { return {0, rec.SampleCount() - 1}; }

} // namespace

Comparison CompareRecordings(TAufzeichnung& a, TAufzeichnung& b, const CompareOptions& options)
{
    Comparison c;
    c.Pairing = options.Pairs ? PairByIndex(a, b, *options.Pairs) : PairByNameAndUnit(a, b);
    c.Align = options.Align;
    c.Offsets = AlignOffsets(a.Times, b.Times, options.Align);
    c.Common = CommonSpan(a.Times, b.Times, c.Offsets);
    if (c.Common)
    {
        c.CommonA = SamplesWithin(a.Times, c.Offsets.A, *c.Common);
        c.CommonB = SamplesWithin(b.Times, c.Offsets.B, *c.Common);
    }

    // Per pair: A common, B common, A whole, B whole. A channel in several pairs computes the
    // same ranges again, from its cache.
    std::vector<FigureRequest> requests;
    auto ask = [&](TKanal& k, const TAufzeichnung& rec, SampleRange range)
    {
        FigureRequest r;
        r.Channel = &k;
        r.Times = &rec.Times;
        r.Range = range;
        r.Columns = options.Columns;
        requests.push_back(r);
    };
    for (const ChannelPair& p : c.Pairing.Pairs)
    {
        TKanal& ka = a.Channel(p.A);
        TKanal& kb = b.Channel(p.B);
        if (c.Common)
        {
            ask(ka, a, c.CommonA);
            ask(kb, b, c.CommonB);
        }
        ask(ka, a, WholeOf(a));
        ask(kb, b, WholeOf(b));
    }
    FiguresOfAll(requests, options.Threads);

    size_t i = 0;
    for (const ChannelPair& p : c.Pairing.Pairs)
    {
        if (c.Common)
        {
            c.CommonFigures.push_back({p, requests[i].Result, requests[i + 1].Result});
            i += 2;
        }
        c.WholeFigures.push_back({p, requests[i].Result, requests[i + 1].Result});
        i += 2;
    }
    return c;
}

bool FigureComparable(const TAufzeichnung& a, const TAufzeichnung& b, const ChannelPair& pair,
                      Figure f)
{
    const TKanal& ka = a.Channel(pair.A);
    const TKanal& kb = b.Channel(pair.B);
    if (f == Figure::EdgesPerHour)
        return true;
    if (IsBandShare(f))
        return ka.UnitCode == kb.UnitCode;
    return ka.UnitText == kb.UnitText;
}

FigureChange PairChange(const TAufzeichnung& a, const TAufzeichnung& b, const PairFigures& p,
                        Figure f)
{
    if (!FigureComparable(a, b, p.Pair, f))
        return {};
    return ChangeOf(FigureValue(p.A, f), FigureValue(p.B, f));
}

} // namespace vurodor
