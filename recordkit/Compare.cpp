#include "Compare.h"

#include "Offsets.h"

#include <algorithm>
#include <compare>
#include <cstring>

namespace recordkit {

const QString kOtherBytes = QStringLiteral("other bytes");

FieldBytes::FieldBytes(qint64 size)
    : inField(static_cast<std::size_t>(std::max<qint64>(size, 0))) {}

void FieldBytes::mark(qint64 first, qint64 count) {
    const qint64 end = std::min(size(), first + count);
    for (qint64 offset = std::max<qint64>(first, 0); offset < end; ++offset)
        inField[static_cast<std::size_t>(offset)] = true;
}

namespace {

// The first offset from `from` on where the files differ, or `shorter` where none does before
// it. Most of two images is alike, so equal stretches are passed a block at a time.
qint64 NextDifference(QByteArrayView a, QByteArrayView b, qint64 from, qint64 shorter) {
    constexpr qint64 kBlock = 64;
    while (from + kBlock <= shorter && std::memcmp(a.data() + from, b.data() + from, kBlock) == 0)
        from += kBlock;
    while (from < shorter && a[from] == b[from])
        ++from;
    return from;
}

// The differing bytes outside every field as runs, nothing more.
std::vector<ByteRange> DifferingRuns(QByteArrayView a, QByteArrayView b,
                                     const FieldBytes& inField) {
    const qint64 shorter = std::min(a.size(), b.size());
    std::vector<ByteRange> runs;
    for (qint64 offset = 0; offset < inField.size(); ++offset) {
        // Every byte past the shorter file's end differs.
        if (offset < shorter)
            offset = NextDifference(a, b, offset, shorter);
        if (offset >= inField.size() || inField.marked(offset))
            continue;
        if (!runs.empty() && runs.back().last == offset - 1)
            runs.back().last = offset;
        else
            runs.push_back({offset, offset, std::nullopt});
    }
    return runs;
}

// The bytes one entry of the window index stands for.
constexpr qint64 kWindow = 16;
// How many of the first file's windows alike are tried for one window of a run: beyond that the
// window is filler that says nothing about where the run came from.
constexpr std::size_t kTriedWindows = 16;

quint64 WindowKey(const char* bytes) {
    quint64 low = 0;
    quint64 high = 0;
    std::memcpy(&low, bytes, sizeof low);
    std::memcpy(&high, bytes + sizeof low, sizeof high);
    return low ^ (high * 0x9E3779B97F4A7C15ULL) ^ (high >> 29);
}

// Where the first file's bytes lie by their content: a key for each 16-byte window that starts
// at a multiple of 16. A run of 31 bytes or more covers a whole such window of every copy of it
// in the file, wherever that copy lies, so the run's first 16 windows looked up find them all.
// Built once a run needs it, as most compares find no long run at all.
class WindowIndex {
public:
    explicit WindowIndex(QByteArrayView a) {
        entries.reserve(static_cast<std::size_t>(a.size() / kWindow));
        for (qint64 at = 0; at + kWindow <= a.size(); at += kWindow)
            entries.push_back({WindowKey(a.data() + at), at});
        std::sort(entries.begin(), entries.end());
    }

    // The offsets of the windows with that key, at most kTriedWindows of them.
    std::vector<qint64> withKey(quint64 key) const {
        auto first = std::lower_bound(entries.begin(), entries.end(), Entry{key, 0});
        std::vector<qint64> found;
        for (; first != entries.end() && first->key == key && found.size() < kTriedWindows; ++first)
            found.push_back(first->at);
        return found;
    }

private:
    struct Entry {
        quint64 key;
        qint64 at;
        auto operator<=>(const Entry&) const = default;
    };
    std::vector<Entry> entries;
};

bool SameBytes(QByteArrayView a, qint64 inA, QByteArrayView b, qint64 inB, qint64 count) {
    return inA >= 0 && inB >= 0 && count >= 0 && inA <= a.size() - count &&
           inB <= b.size() - count && std::memcmp(a.data() + inA, b.data() + inB, count) == 0;
}

bool OneByteRepeated(QByteArrayView bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [&](char c) { return c == bytes.front(); });
}

// Where `a` holds the bytes of `window` in `b` whole at another offset; nothing where it does not,
// or where the window's bytes are all one value (filler, found anywhere).
std::optional<qint64> FoundElsewhere(QByteArrayView a, QByteArrayView b, const ByteRange& window,
                                     std::optional<WindowIndex>& index) {
    if (window.last >= b.size())
        return std::nullopt;
    const QByteArrayView bytes = b.sliced(window.first, window.count());
    if (OneByteRepeated(bytes))
        return std::nullopt;
    if (!index)
        index.emplace(a);
    for (qint64 shift = 0; shift < kWindow; ++shift) {
        for (qint64 at : index->withKey(WindowKey(bytes.data() + shift))) {
            const qint64 from = at - shift;
            if (from != window.first && SameBytes(a, from, b, window.first, window.count()))
                return from;
        }
    }
    return std::nullopt;
}

bool AnyMarked(const FieldBytes& inField, qint64 first, qint64 last) {
    for (qint64 offset = first; offset <= last; ++offset) {
        if (inField.marked(offset))
            return true;
    }
    return false;
}

// How many bytes of the runs from `first` on lie in `window`, and whether any byte of the window
// lies in a field.
struct WindowBytes {
    qint64 differing = 0;
    bool inField = false;
};

WindowBytes InWindow(const std::vector<ByteRange>& runs, std::size_t first, const ByteRange& window,
                     const FieldBytes& inField) {
    WindowBytes bytes;
    for (std::size_t k = first; k < runs.size() && runs[k].first <= window.last; ++k)
        bytes.differing += std::min(runs[k].last, window.last) - runs[k].first + 1;
    bytes.inField = AnyMarked(inField, window.first, std::min(window.last, inField.size() - 1));
    return bytes;
}

// The most equal bytes a moved run spans to take in the next run: the stretches of one table
// that happen to match what lay there, not the unchanged filler between two tables.
constexpr qint64 kLongestMatchInMove = 256;

// Whether `run` continues the moved run `moved`: it lies close behind, `a` holds every byte from
// behind `moved` to the end of `run` the same distance away, and none of the bytes between them
// lies in a field.
bool ContinuesMove(QByteArrayView a, QByteArrayView b, const FieldBytes& inField,
                   const ByteRange& moved, const ByteRange& run) {
    const qint64 distance = moved.first - *moved.movedFrom;
    const qint64 from = moved.last + 1;
    return run.first - from <= kLongestMatchInMove && run.last < b.size() &&
           SameBytes(a, from - distance, b, from, run.last - moved.last) &&
           !AnyMarked(inField, from, run.first - 1);
}

} // namespace

std::vector<ByteRange> OtherByteRuns(QByteArrayView a, QByteArrayView b,
                                     const FieldBytes& inField) {
    const std::vector<ByteRange> differing = DifferingRuns(a, b, inField);
    std::vector<ByteRange> runs;
    std::optional<WindowIndex> index;
    for (std::size_t i = 0; i < differing.size(); ++i) {
        ByteRange run = differing[i];
        if (!runs.empty() && runs.back().movedFrom &&
            ContinuesMove(a, b, inField, runs.back(), run)) {
            runs.back().last = run.last;
            continue;
        }
        // A moved table's bytes may match what lay there before (filler of zeros under a table
        // of small numbers), so a run is looked for with the bytes behind it, and taken for moved
        // where enough of them differ.
        const ByteRange window{run.first, run.first + std::max(run.count(), kShortestMovedRun) - 1,
                               std::nullopt};
        const WindowBytes bytes = InWindow(differing, i, window, inField);
        if (bytes.differing >= kFewestMovedBytes && !bytes.inField)
            run.movedFrom = FoundElsewhere(a, b, window, index);
        runs.push_back(run);
    }
    return runs;
}

std::vector<QStringList> DifferenceRows(const Differences& differences) {
    std::vector<QStringList> rows{{QStringLiteral("Table"), QStringLiteral("Record"),
                                   QStringLiteral("Name"), QStringLiteral("Field"),
                                   QStringLiteral("Value in A"), QStringLiteral("Value in B")}};
    for (const FieldDifference& d : differences.fields)
        rows.push_back({d.table, QString::number(d.record), d.recordName, d.field, d.a, d.b});
    for (const ByteRange& range : differences.otherBytes) {
        QStringList row{kOtherBytes, HexOffset(range.first) + u'-' + HexOffset(range.last),
                        QString::number(range.count())};
        if (range.movedFrom)
            row.append(MovedFromText(*range.movedFrom));
        rows.push_back(row);
    }
    return rows;
}

QString MovedFromText(qint64 offset) {
    return QStringLiteral("moved from ") + HexOffset(offset);
}

QString WithRaw(const QString& shown, const QString& raw) {
    return shown.isEmpty() ? QStringLiteral("(%1)").arg(raw)
                           : QStringLiteral("%1 (%2)").arg(shown, raw);
}

QString ComparedTableName(const QString& exportFileName) {
    QString name = exportFileName;
    name.chop(QStringLiteral(".csv").size());
    return name;
}

} // namespace recordkit
