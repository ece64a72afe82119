// The packer against the plain search it replaced, kept here as the
// reference: every search scanned every waiting rectangle. Both must place
// every rectangle of a set in the same place and give the same size, with
// and without a width limit, for sets with many equal sides (where the order
// given decides) as for sets of sides all different.
#include "materials/LightmapAtlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace {

// Serves both as the width limit meaning none and, in Search, as the height bound that excludes
// nothing.
constexpr long long kNoLimit = kUnboundedPackingWidth;

// One corner of the staircase left in a column: x is the right edge reached at height y, and the
// free space to its right starts there.
struct Step {
    long long x = 0, y = 0;
};

// Packs in bands: the tallest waiting rectangle starts each band, columns of the widest fitting
// rectangles follow along it, and the gaps right of each column's narrower lower rectangles are
// swept row by row.
class ReferencePacker {
public:
    ReferencePacker(std::vector<PackingRect>& rects, long long maxWidth)
        : m_Rects(rects), m_Waiting(rects.size()), m_MaxWidth(maxWidth)
    {
        // m_Waiting starts as 0..n-1 and erase keeps that order, so every search scans in index
        // order.
        std::iota(m_Waiting.begin(), m_Waiting.end(), 0);
    }

    PackedSize Pack()
    {
        // Each band places at least its head, so the loop ends once nothing waits.
        while (PackBand()) {
        }
        return m_Size;
    }

private:
    static std::size_t Index(int i) { return static_cast<std::size_t>(i); }

    int Search(int PackingRect::*key, long long maxWidth, long long maxHeight) const
    {
        int found = -1;
        for (int i : m_Waiting) {
            const PackingRect& r = m_Rects[Index(i)];
            // Only a strictly greater key replaces the pick, so among equal keys the lowest index
            // wins: with widths of 5 at indices 0 and 2, index 0 is chosen. The result is -1 when
            // nothing fits or nothing waits.
            if (r.width <= maxWidth && r.height <= maxHeight && (found < 0 || r.*key > m_Rects[Index(found)].*key))
                found = i;
        }
        return found;
    }

    void Place(int i, long long x, long long y)
    {
        m_Rects[Index(i)].x = x;
        m_Rects[Index(i)].y = y;
        // Dropping the index from the waiting list keeps every later search from seeing it again.
        m_Waiting.erase(std::find(m_Waiting.begin(), m_Waiting.end(), i));
    }

    bool PackBand()
    {
        // Chosen with no limit, so every later rectangle is at most this tall and columns in this
        // band need no height bound.
        const int tallest = Search(&PackingRect::height, kNoLimit, kNoLimit);
        if (tallest < 0)
            return false;
        const PackingRect& head = m_Rects[Index(tallest)];
        // maxWidth takes the head's width when that exceeds the limit: a limit of 4 and a head 9
        // wide give maxWidth 9, leaving 0 free beside the head.
        m_Band = {m_Size.height, m_Size.height + head.height, head.width, std::max<long long>(m_MaxWidth, head.width)};
        Place(tallest, 0, m_Band.top);
        while (PackColumn()) {
        }
        m_Size.width = std::max(m_Size.width, m_Band.width);
        m_Size.height = m_Band.bottom;
        return true;
    }

    bool PackColumn()
    {
        // The widest rectangle fitting the width still free in the band tops the new column at the
        // band's right edge.
        const int head = Search(&PackingRect::width, m_Band.maxWidth - m_Band.width, kNoLimit);
        if (head < 0)
            return false;
        const long long left = m_Band.width;
        const PackingRect& top = m_Rects[Index(head)];
        Place(head, left, m_Band.top);
        m_Band.width += top.width;
        // steps[0] marks the column's full right edge at the band's top and bounds the rows swept
        // beneath it.
        std::vector<Step> steps{{m_Band.width, m_Band.top}};
        FillColumn(steps, left, top.width, m_Band.top + top.height);
        while (Sweep(steps)) {
        }
        return true;
    }

    void FillColumn(std::vector<Step>& steps, long long left, long long width, long long freeY)
    {
        for (;;) {
            // Each pick is the widest under a shrinking height bound, so each step's x is at most
            // the one above it.
            const int i = Search(&PackingRect::width, width, m_Band.bottom - freeY);
            if (i < 0)
                return;
            Place(i, left, freeY);
            steps.push_back({left + m_Rects[Index(i)].width, freeY});
            freeY += m_Rects[Index(i)].height;
        }
    }

    bool Sweep(std::vector<Step>& steps)
    {
        std::vector<Step> opened(steps.size());
        std::vector<bool> opens(steps.size(), false);
        // Runs from the lowest step up to k = 1 with an unsigned index; with only steps[0] the
        // body never runs. Each row fills rightwards, bounded by the step above and the band's
        // bottom.
        for (std::size_t k = steps.size() - 1; k >= 1; --k) {
            const Step row = steps[k];
            long long x = row.x;
            long long tallest = 0;
            for (;;) {
                const int i = Search(&PackingRect::width, steps[k - 1].x - x, m_Band.bottom - row.y);
                if (i < 0)
                    break;
                Place(i, x, row.y);
                x += m_Rects[Index(i)].width;
                tallest = std::max<long long>(tallest, m_Rects[Index(i)].height);
            }
            if (tallest > 0) {
                // A row that placed something leaves a new step at its start x, lower by its
                // tallest rectangle; rows that placed nothing drop out.
                opened[k] = {row.x, row.y + tallest};
                opens[k] = true;
            }
        }
        std::vector<Step> next{steps[0]};
        for (std::size_t k = 1; k < steps.size(); ++k)
            if (opens[k])
                next.push_back(opened[k]);
        // Only steps[0] left means no row placed anything, which ends this column's sweeps.
        if (next.size() == 1)
            return false;
        steps.swap(next);
        return true;
    }

    struct Band {
        long long top = 0, bottom = 0;
        long long width = 0, maxWidth = 0;
    };

    // The caller's vector: Place writes positions straight into it.
    std::vector<PackingRect>& m_Rects;
    std::vector<int> m_Waiting;
    long long m_MaxWidth;
    Band m_Band;
    // Grows band by band: width to the widest band, height to the last band's bottom.
    PackedSize m_Size;
};

// How a set's sides are drawn: from a few values, so that many are equal, or
// from a wide range, so that few are.
struct SetShape {
    const char* what;
    int maxCount;
    int sideValues;  // 0: any side from 1 to maxSide
    int maxSide;
};

std::vector<PackingRect> RandomSet(std::mt19937& random, const SetShape& shape)
{
    const auto draw = [&random](int low, int high) {
        // Inclusive range: draw(1, 40) adds 1 to a remainder of 0..39, giving 1..40.
        return low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1));
    };
    std::vector<int> values;
    // A pool of sideValues sides, repeats possible; every side is then picked from it, so a small
    // pool gives many equal sides.
    for (int v = 0; v < shape.sideValues; ++v)
        values.push_back(draw(1, shape.maxSide));
    const auto side = [&] {
        return values.empty() ? draw(1, shape.maxSide) : values[static_cast<std::size_t>(draw(0, shape.sideValues - 1))];
    };
    // At least one rectangle per set.
    std::vector<PackingRect> rects(static_cast<std::size_t>(draw(1, shape.maxCount)));
    for (PackingRect& r : rects)
        r.width = side(), r.height = side();
    return rects;
}

::testing::AssertionResult SamePacking(std::vector<PackingRect> rects, long long maxWidth)
{
    // rects is already a copy; the reference packs a second copy, so both start from the same
    // unplaced set.
    std::vector<PackingRect> expected = rects;
    const PackedSize expectedSize = ReferencePacker(expected, maxWidth).Pack();
    const PackedSize size = PackLightmapRects(rects, maxWidth);
    // The size is compared first, then each rectangle's position by index.
    if (size.width != expectedSize.width || size.height != expectedSize.height)
        return ::testing::AssertionFailure() << "size " << size.width << " x " << size.height << ", not "
                                             << expectedSize.width << " x " << expectedSize.height;
    for (std::size_t i = 0; i < rects.size(); ++i)
        if (rects[i].x != expected[i].x || rects[i].y != expected[i].y)
            return ::testing::AssertionFailure() << "rectangle " << i << " of " << rects.size() << " at " << rects[i].x
                                                 << "," << rects[i].y << ", not " << expected[i].x << ","
                                                 << expected[i].y;
    return ::testing::AssertionSuccess();
}

TEST(LightmapPackerReferenceTest, PlacesEveryRectangleAsThePlainSearchDid)
{
    const SetShape kShapes[] = {
        {"few equal sides", 60, 3, 40},
        {"many equal sides", 400, 6, 120},
        {"squares of one side", 300, 1, 30},
        {"sides all different", 400, 0, 200},
        {"slivers and blocks", 250, 0, 500},
    };
    constexpr int kSetsPerShape = 120;
    for (const SetShape& shape : kShapes) {
        // Reseeded for each shape, so every shape's sets and limits repeat from run to run.
        std::mt19937 random(20260114);
        for (int set = 0; set < kSetsPerShape; ++set) {
            const std::vector<PackingRect> rects = RandomSet(random, shape);
            int widest = 0;
            for (const PackingRect& r : rects)
                widest = std::max(widest, r.width);
            // Unbounded; as wide as the widest, so that every column is a
            // band; a few of them; and narrower than the widest, which
            // widens its band.
            const long long kLimits[] = {kNoLimit, widest, 3LL * widest + static_cast<long long>(random() % 97),
                                         std::max(1, widest / 2)};
            // max(1, widest / 2) turns a widest of 1 into a limit of 1, not 0; a failure stops the
            // test naming shape, set and limit.
            for (long long limit : kLimits)
                ASSERT_TRUE(SamePacking(rects, limit)) << shape.what << ", set " << set << ", limit " << limit;
        }
    }
}

}  // namespace
