// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/compare/Comparison.h"

#include "analysis/compare/StatsCache.h"
#include "core/TAufzeichnung.h"

namespace vurodor
{

namespace
{

// The inclusive range over every sample. With one sample it is {0, 0} and FiguresOver returns only
// the time stamps. With none it is {0, -1} and FiguresOver returns no figures at all.
SampleRange WholeOf(const TAufzeichnung& rec) { return {0, rec.SampleCount() - 1}; }

} // namespace

Comparison CompareRecordings(TAufzeichnung& a, TAufzeichnung& b, const CompareOptions& options)
{
    Comparison c;
    // Pairs given in the options take precedence. Otherwise channels are matched by name and unit.
    c.Pairing = options.Pairs ? PairByIndex(a, b, *options.Pairs) : PairByNameAndUnit(a, b);
    c.Align = options.Align;
    // The offsets come first because CommonSpan and SamplesWithin both need them to place each
    // recording on the shared axis.
    c.Offsets = AlignOffsets(a.Times, b.Times, options.Align);
    c.Common = CommonSpan(a.Times, b.Times, c.Offsets);
    if (c.Common)
    {
        c.CommonA = SamplesWithin(a.Times, c.Offsets.A, *c.Common);
        c.CommonB = SamplesWithin(b.Times, c.Offsets.B, *c.Common);
    }

    // Per pair: A common, B common, A whole, B whole, each channel in a cache of its own, so that
    // a channel without an edge criterion takes the default of the common span (the first range
    // computed) for its whole recording too, as a panel would that showed the common span first.
    std::vector<StatsCache> cachesA(static_cast<size_t>(a.ChannelCount()));
    std::vector<StatsCache> cachesB(static_cast<size_t>(b.ChannelCount()));
    std::vector<FigureRequest> requests;
    // The requests keep pointers into cachesA, cachesB and the recordings, so these vectors must
    // not be resized until FiguresOfAll has returned.
    auto ask =
        [&](TAufzeichnung& rec, std::vector<StatsCache>& caches, int channel, SampleRange range)
    {
        FigureRequest r;
        r.Channel = &rec.Channel(channel);
        r.Cache = &caches[static_cast<size_t>(channel)];
        r.Times = &rec.Times;
        r.Range = range;
        r.Columns = options.Columns;
        requests.push_back(r);
    };
    // Requests are queued per pair in this order: A common, B common (only when there is a common
    // span), then A whole, B whole. A channel used in several pairs shares one cache. Since
    // FiguresOfAll answers a channel's requests in order, its first computed range is the common
    // span.
    for (const ChannelPair& p : c.Pairing.Pairs)
    {
        if (c.Common)
        {
            ask(a, cachesA, p.A, c.CommonA);
            ask(b, cachesB, p.B, c.CommonB);
        }
        ask(a, cachesA, p.A, WholeOf(a));
        ask(b, cachesB, p.B, WholeOf(b));
    }
    FiguresOfAll(requests, options.Threads);

    // The read-back must follow the same order as the queue above. With a common span and two
    // pairs, pair 0 takes requests 0–3 (common 0, 1; whole 2, 3) and pair 1 takes requests 4–7.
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

std::vector<PairFigures> FiguresOverSpan(TAufzeichnung& a, TAufzeichnung& b,
                                         const std::vector<ChannelPair>& pairs,
                                         const AlignedOffsets& offsets, const TimeSpan& span,
                                         int columns, std::vector<StatsCache>& cachesA,
                                         std::vector<StatsCache>& cachesB, int threads)
{
    // Each recording's own offset maps the span on the common axis to that recording's own sample
    // indices.
    const SampleRange inA = SamplesWithin(a.Times, offsets.A, span);
    const SampleRange inB = SamplesWithin(b.Times, offsets.B, span);
    std::vector<FigureRequest> requests;
    for (const ChannelPair& p : pairs)
    {
        // at() throws std::out_of_range when a pair names a channel beyond the caches given, so
        // both cache vectors need one entry per channel.
        requests.push_back({&a.Channel(p.A), &cachesA.at(size_t(p.A)), &a.Times, inA, columns, {}});
        requests.push_back({&b.Channel(p.B), &cachesB.at(size_t(p.B)), &b.Times, inB, columns, {}});
    }
    FiguresOfAll(requests, threads);
    std::vector<PairFigures> figures;
    // Requests 2i and 2i+1 hold the A and B figures of pair i.
    for (size_t i = 0; i < pairs.size(); ++i)
        figures.push_back({pairs[i], requests[2 * i].Result, requests[2 * i + 1].Result});
    return figures;
}

bool FigureComparable(const TAufzeichnung& a, const TAufzeichnung& b, const ChannelPair& pair,
                      Figure f)
{
    const TKanal& ka = a.Channel(pair.A);
    const TKanal& kb = b.Channel(pair.B);
    // An edge count per hour carries no channel unit, so it always compares.
    if (f == Figure::EdgesPerHour)
        return true;
    // Band shares depend on the guidance levels chosen by the unit code, so matching unit text
    // alone is not enough.
    if (IsBandShare(f))
        return ka.UnitCode == kb.UnitCode;
    return ka.UnitText == kb.UnitText;
}

FigureChange PairChange(const TAufzeichnung& a, const TAufzeichnung& b, const PairFigures& p,
                        Figure f)
{
    // An empty FigureChange here means both the difference and the percentage are absent.
    if (!FigureComparable(a, b, p.Pair, f))
        return {};
    return ChangeOf(FigureValue(p.A, f), FigureValue(p.B, f));
}

} // namespace vurodor
