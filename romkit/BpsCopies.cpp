// A BPS patch that copies what moved or repeats. The source and the target are suffix-sorted
// together; among the suffixes that start in the source, the two sorted next to a target
// position (one on each side) hold its longest match in the source, and among the target
// suffixes that start before it, the two next to it hold its longest earlier match in the
// target. A greedy pass then takes, at each target position, the action that saves the most
// bytes over writing the bytes out, and writes bytes out where nothing saves enough.
//
// The sorted text leaves out long stretches the target shares with the source in place, so a
// target suffix there runs on into the next kept bytes: the neighbours are candidates, and
// every match is measured on the files themselves.
#include "Internal.h"

#include <divsufsort.h>

#include <limits>
#include <vector>

namespace romkit::detail {

namespace {

// The suffix sorter counts in 32-bit signed numbers.
using Index = saidx_t;
constexpr Index kNone = -1;
constexpr std::size_t kLargestText = std::numeric_limits<Index>::max();

// A stretch this long that the target shares with the source in place is read in place, and
// a copy of it is found in the source as well, so it is left out of the sorted text: an image
// with scattered edits then sorts little more than its source.
constexpr std::size_t kLongUnchanged = 32;

// The target positions the sorted text holds, in increasing order.
std::vector<Index> KeptTargetPositions(ByteSpan source, ByteSpan target) {
    std::vector<Index> kept;
    std::size_t at = 0;
    while (at < target.size()) {
        std::size_t end = at;
        while (end < target.size() && end < source.size() && source[end] == target[end])
            ++end;
        if (end - at < kLongUnchanged)
            for (; at < end; ++at)
                kept.push_back(static_cast<Index>(at));
        at = end;
        if (at < target.size())
            kept.push_back(static_cast<Index>(at++));
    }
    return kept;
}

// Every suffix of the source followed by the kept target bytes, in sorted order; empty when the
// sorter fails.
std::vector<Index> SortedSuffixes(ByteSpan source, ByteSpan target,
                                  const std::vector<Index>& kept) {
    Bytes text(source.begin(), source.end());
    text.reserve(source.size() + kept.size());
    for (const Index at : kept)
        text.push_back(target[at]);
    std::vector<Index> order(text.size());
    if (divsufsort(text.data(), order.data(), static_cast<Index>(text.size())) != 0)
        order.clear();
    return order;
}

// For a kept target position, the nearest candidate suffixes before and after it in sorted
// order: source positions, and kept target positions smaller than its own (as indexes into the
// kept positions); kNone where there is none.
struct Near {
    Index sourceBefore = kNone;
    Index sourceAfter = kNone;
    Index targetBefore = kNone;
    Index targetAfter = kNone;
};

// One walk over the sorted suffixes, in either direction. The nearest source suffix is the last
// one seen. The nearest target suffix with a smaller start is found with a stack of target
// starts growing from bottom to top: a start larger than the current one is no better for any
// later suffix than the current one, which is also nearer, so it is dropped.
template <class Iterator>
void Walk(Iterator begin, Iterator end, Index sourceSize, std::vector<Near>& near,
          Index Near::*nearSource, Index Near::*nearTarget, std::vector<Index>& stack) {
    Index lastSource = kNone;
    stack.clear();
    for (Iterator it = begin; it != end; ++it) {
        if (*it < sourceSize) {
            lastSource = *it;
            continue;
        }
        const Index kept = *it - sourceSize;
        while (!stack.empty() && stack.back() > kept)
            stack.pop_back();
        near[kept].*nearSource = lastSource;
        near[kept].*nearTarget = stack.empty() ? kNone : stack.back();
        stack.push_back(kept);
    }
}

std::vector<Near> FindNeighbours(const std::vector<Index>& order, std::size_t sourceSize,
                                 std::size_t keptSize) {
    std::vector<Near> near(keptSize);
    std::vector<Index> stack;
    stack.reserve(keptSize);
    const auto sourceEnd = static_cast<Index>(sourceSize);
    Walk(order.begin(), order.end(), sourceEnd, near, &Near::sourceBefore, &Near::targetBefore,
         stack);
    Walk(order.rbegin(), order.rend(), sourceEnd, near, &Near::sourceAfter, &Near::targetAfter,
         stack);
    return near;
}

// How many bytes `a` and `b` share from their starts.
std::size_t CommonLength(ByteSpan a, ByteSpan b) {
    const std::size_t limit = std::min(a.size(), b.size());
    std::size_t length = 0;
    while (length < limit && a[length] == b[length])
        ++length;
    return length;
}

enum class Kind { SourceRead, SourceCopy, TargetCopy };

struct Choice {
    Kind kind = Kind::SourceRead;
    std::size_t from = 0;
    std::size_t length = 0;
    std::size_t cost = 0; // bytes the action takes in the patch

    // Bytes saved over writing the same bytes out.
    std::ptrdiff_t Saving() const {
        return static_cast<std::ptrdiff_t>(length) - static_cast<std::ptrdiff_t>(cost);
    }
};

class CopyFinder {
public:
    CopyFinder(ByteSpan source, ByteSpan target, const std::vector<Index>& kept,
               const std::vector<Near>& near, const BpsWriter& patch)
        : source_(source), target_(target), kept_(kept), near_(near), patch_(patch) {}

    // The action at target position `at` that saves the most; the first of equals, so reading
    // in place wins over a copy and a nearby copy over a far one. Positions only grow from one
    // call to the next.
    Choice Best(std::size_t at) {
        while (next_ < kept_.size() && static_cast<std::size_t>(kept_[next_]) < at)
            ++next_;
        const Near near = next_ < kept_.size() && static_cast<std::size_t>(kept_[next_]) == at
                              ? near_[next_]
                              : Near{};
        Choice best; // nothing: saves nothing
        const ByteSpan rest = target_.subspan(at);
        if (at < source_.size()) {
            const std::size_t length = CommonLength(source_.subspan(at), rest);
            if (length > 0)
                best = {Kind::SourceRead, at, length, BpsWriter::ActionSize(length)};
        }
        const std::size_t sourceFrom[] = {patch_.SourcePosition(), Valid(near.sourceBefore),
                                          Valid(near.sourceAfter)};
        for (const std::size_t from : sourceFrom)
            if (from < source_.size())
                Consider(best, Kind::SourceCopy, from, CommonLength(source_.subspan(from), rest),
                         patch_.SourcePosition());
        const std::size_t targetFrom[] = {patch_.TargetPosition(), at - 1,
                                          KeptPosition(near.targetBefore),
                                          KeptPosition(near.targetAfter)};
        for (const std::size_t from : targetFrom)
            if (from < at)
                Consider(best, Kind::TargetCopy, from, CommonLength(target_.subspan(from), rest),
                         patch_.TargetPosition());
        return best;
    }

private:
    static std::size_t Valid(Index position) {
        return position == kNone ? std::numeric_limits<std::size_t>::max()
                                 : static_cast<std::size_t>(position);
    }

    std::size_t KeptPosition(Index kept) const {
        return Valid(kept == kNone ? kNone : kept_[kept]);
    }

    static void Consider(Choice& best, Kind kind, std::size_t from, std::size_t length,
                         std::size_t position) {
        if (length == 0)
            return;
        const Choice choice{kind, from, length, BpsWriter::CopySize(length, position, from)};
        if (choice.Saving() > best.Saving())
            best = choice;
    }

    ByteSpan source_;
    ByteSpan target_;
    const std::vector<Index>& kept_;
    const std::vector<Near>& near_;
    const BpsWriter& patch_;
    std::size_t next_ = 0; // the first kept position not before the last one asked for
};

// Taking an action between bytes written out also costs the header of the next run of them.
constexpr std::ptrdiff_t kLeastSaving = 2;

Bytes WriteActions(ByteSpan source, ByteSpan target, std::string_view metadata,
                   const std::vector<Index>& kept, const std::vector<Near>& near) {
    BpsWriter patch(source, target, metadata);
    CopyFinder finder(source, target, kept, near, patch);
    std::size_t at = 0;
    std::size_t literal = 0; // bytes before `at` still to be written out
    while (at < target.size()) {
        const Choice best = finder.Best(at);
        if (best.Saving() < kLeastSaving) {
            ++literal;
            ++at;
            continue;
        }
        if (literal > 0)
            patch.TargetRead(literal);
        literal = 0;
        switch (best.kind) {
        case Kind::SourceRead:
            patch.SourceRead(best.length);
            break;
        case Kind::SourceCopy:
            patch.SourceCopy(best.from, best.length);
            break;
        case Kind::TargetCopy:
            patch.TargetCopy(best.from, best.length);
            break;
        }
        at += best.length;
    }
    if (literal > 0)
        patch.TargetRead(literal);
    return patch.Finish();
}

} // namespace

std::optional<Bytes> CreateBpsWithCopies(ByteSpan source, ByteSpan target,
                                         std::string_view metadata) {
    if (source.size() + target.size() > kLargestText)
        return std::nullopt;
    if (target.empty())
        return BpsWriter(source, target, metadata).Finish();
    const std::vector<Index> kept = KeptTargetPositions(source, target);
    std::vector<Near> near;
    {
        // The sorted order is dropped before the actions are chosen, to keep memory down.
        const std::vector<Index> order = SortedSuffixes(source, target, kept);
        if (order.empty())
            return std::nullopt;
        near = FindNeighbours(order, source.size(), kept.size());
    }
    return WriteActions(source, target, metadata, kept, near);
}

} // namespace romkit::detail
