#include "analysis/chance_tables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

namespace {

// The band of kind 5 is the gap that chance exceeds with at most this share; kinds 6-8 leave this
// share outside their band, half on each side.
constexpr double OutsideShare = 0.05;
// Bars expecting less than this are merged with their neighbour for the chi-square.
constexpr double MinGroupExpectation = 5.0;

int DigitsOf(int Digits) {
    return Digits == 3 ? 3 : 4;
}

uint64_t PowerOfTen(int k) {
    uint64_t v = 1;
    for (int i = 0; i < k; ++i)
        v *= 10;
    return v;
}

// The digits of a number 0 .. 10^k - 1, leftmost first.
void SplitDigits(uint64_t number, int k, int32_t* digits) {
    for (int i = k - 1; i >= 0; --i) {
        digits[i] = static_cast<int32_t>(number % 10);
        number /= 10;
    }
}

TChanceLaw LawFromCounts(std::vector<uint64_t> counts, uint64_t total) {
    TChanceLaw law;
    law.Counts = std::move(counts);
    law.Total = total;
    for (uint64_t c : law.Counts)
        law.Shares.push_back(static_cast<double>(c) / static_cast<double>(total));
    return law;
}

TChanceLaw MakeSumLaw(int k) {
    std::vector<uint64_t> counts(static_cast<size_t>(9 * k + 1), 0);
    const uint64_t total = PowerOfTen(k);
    int32_t digits[4];
    for (uint64_t n = 0; n < total; ++n) {
        SplitDigits(n, k, digits);
        int sum = 0;
        for (int i = 0; i < k; ++i)
            sum += digits[i];
        ++counts[static_cast<size_t>(sum)];
    }
    return LawFromCounts(std::move(counts), total);
}

TChanceLaw MakeTypeLaw(int k) {
    std::vector<uint64_t> counts(TypeLabels(k).size(), 0);
    const uint64_t total = PowerOfTen(k);
    int32_t digits[4];
    for (uint64_t n = 0; n < total; ++n) {
        SplitDigits(n, k, digits);
        ++counts[static_cast<size_t>(NumberType(digits, k))];
    }
    return LawFromCounts(std::move(counts), total);
}

// How many times each digit 0-9 occurs in a number.
using TDigitCounts = std::array<uint8_t, 10>;

int SharedDigits(const TDigitCounts& a, const TDigitCounts& b) {
    int shared = 0;
    for (int d = 0; d < 10; ++d)
        shared += std::min(a[d], b[d]);
    return shared;
}

// Every ordered pair of numbers, grouped by the digit multisets of the two: the shared digits depend on
// the multisets alone, so each pair of multisets counts with the product of their numbers.
TChanceLaw MakeCarryLaw(int k) {
    std::map<TDigitCounts, uint64_t> multisets;
    const uint64_t numbers = PowerOfTen(k);
    int32_t digits[4];
    for (uint64_t n = 0; n < numbers; ++n) {
        SplitDigits(n, k, digits);
        TDigitCounts c{};
        for (int i = 0; i < k; ++i)
            ++c[static_cast<size_t>(digits[i])];
        ++multisets[c];
    }
    std::vector<uint64_t> counts(static_cast<size_t>(k + 1), 0);
    for (const auto& [a, na] : multisets)
        for (const auto& [b, nb] : multisets)
            counts[static_cast<size_t>(SharedDigits(a, b))] += na * nb;
    return LawFromCounts(std::move(counts), numbers * numbers);
}

// "０".."９" for each decimal digit of a non-negative number.
std::string FullWidthNumber(int value) {
    const std::string plain = std::to_string(value);
    std::string out;
    for (char c : plain)
        out += DigitLabels[static_cast<size_t>(c - '0')];
    return out;
}

// Position code of digit index i (1-based) in a game of k digits.
int PositionCode(int k, int i) {
    return k == 3 ? i + 1 : i;
}

// The one game of a range: its list, digit count and (clipped) indexes.
struct TGameRange {
    const TNumList* List = nullptr;
    int Digits = 0;
    int First = 0;
    int Last = -1; // below First for an empty range
    int Count() const { return Last >= First ? Last - First + 1 : 0; }
};

bool RangeOfGame(const THistory& history, int Game, const TIndexPair& StartIdx, const TIndexPair& EndIdx,
                 TGameRange& out) {
    if (Game != 0 && Game != 1)
        return false;
    const TNumList& list = history.ListOfGame(Game);
    out.List = &list;
    out.Digits = Game == 0 ? 3 : 4;
    out.First = std::max(StartIdx[Game], 0);
    out.Last = std::min(EndIdx[Game], list.Count() - 1);
    return true;
}

// A row of counts against a chance law: expectation, band and outside flag per bar, and the chi-square.
TChanceRow CountRow(std::string title, const std::vector<std::string>& labels,
                    const std::vector<int32_t>& counts, const TChanceLaw& law, int trials, TColor color) {
    TChanceRow row;
    row.Title = std::move(title);
    row.Trials = trials;
    std::vector<double> observed, expected;
    for (size_t i = 0; i < counts.size(); ++i) {
        TChanceBar bar;
        bar.Key = static_cast<int32_t>(i);
        bar.Label = labels[i];
        bar.Value = counts[i];
        bar.Color = color;
        bar.Expected = trials * law.Shares[i];
        BinomialBand(trials, law.Shares[i], bar.Low, bar.High);
        bar.Outside = bar.Value < bar.Low || bar.Value > bar.High;
        observed.push_back(bar.Value);
        expected.push_back(bar.Expected);
        row.Bars.push_back(std::move(bar));
    }
    row.Chi = ChiSquareTest(observed, expected, MinGroupExpectation);
    return row;
}

// What kind 5 reads from the draws for one row: the newest draw in which each digit was seen (0 = the
// oldest of the range, -1 never) and how many complete intervals between two appearances had each
// length g = 0 .. n - 2 (the draws in between).
struct TIntervalScan {
    int Row = 0;
    int LastSeen[10];
    std::vector<int32_t> Observed;

    void Note(int digit, int t) {
        const int last = LastSeen[digit];
        if (last == t)
            return; // the digit again in the same draw
        if (last >= 0)
            ++Observed[static_cast<size_t>(t - last - 1)];
        LastSeen[digit] = t;
    }
};

// One pass over the draws for every row: row 0 takes each digit, a position row the digit of its index.
std::vector<TIntervalScan> ScanIntervals(const TGameRange& range, const std::vector<int>& rows) {
    const int k = range.Digits;
    const int n = range.Count();
    std::vector<TIntervalScan> scans(rows.size());
    size_t anyRow = 0, rowOfIndex[5] = {};
    for (size_t r = 0; r < rows.size(); ++r) {
        scans[r].Row = rows[r];
        std::fill(std::begin(scans[r].LastSeen), std::end(scans[r].LastSeen), -1);
        scans[r].Observed.assign(static_cast<size_t>(std::max(n - 1, 0)), 0);
        if (rows[r] == 0)
            anyRow = r;
        for (int i = 1; i <= k; ++i)
            if (PositionCode(k, i) == rows[r])
                rowOfIndex[i] = r;
    }
    for (int t = 0; t < n; ++t) {
        const auto& digit = range.List->Items(range.First + t)->Digit;
        for (int i = 1; i <= k; ++i) {
            scans[anyRow].Note(digit[i], t);
            scans[rowOfIndex[i]].Note(digit[i], t);
        }
    }
    return scans;
}

// Kind 5, one row from its scan.
TChanceRow IntervalRow(const TGameRange& range, const TIntervalScan& scan) {
    const int k = range.Digits;
    const int row = scan.Row;
    const bool any = row == 0;
    const int n = range.Count();
    const int* lastSeen = scan.LastSeen;
    TChanceRow out;
    out.Row = row;
    out.Title = any ? std::string("すべての位の出現間隔")
                    : "[" + std::string(PositionLabels[row - 1]) + "]の出現間隔";
    out.Trials = n;
    const double q = MissingShare(k, any);
    // The gap G of one digit, capped at n: P(G >= g) = q^g for g <= n, so E[G] = q + q^2 + ... + q^n.
    const double expected = q * (1 - std::pow(q, n)) / (1 - q);
    const int upper = IntervalUpperLine(k, any, n);
    for (int d = 0; d < 10; ++d) {
        TChanceBar bar;
        bar.Key = d;
        const bool seen = lastSeen[d] >= 0;
        bar.Value = seen ? n - 1 - lastSeen[d] : n;
        bar.Label = std::string(DigitLabels[d]) + (seen ? "" : "≧");
        bar.Color = DigitColors[d];
        bar.DigitColor = true;
        bar.Expected = expected;
        bar.High = upper;
        bar.UpperOnly = true;
        bar.Outside = bar.Value > upper;
        out.Bars.push_back(std::move(bar));
    }

    // Under chance a digit is present in a draw with 1 - q, independently of the other draws, so the
    // expected number of complete intervals of length g in n draws is 10 (1 - q)^2 q^g (n - 1 - g): the
    // interval starts at one of n - 1 - g draws. The shares of those expectations, spread over the
    // intervals observed, are what the counts are tested against.
    const size_t lengths = scan.Observed.size(); // n - 1
    auto weight = [&](size_t g, double power) { return power * static_cast<double>(lengths - g); };
    double weightTotal = 0, power = 1;
    for (size_t g = 0; g < lengths && power > 0; ++g) {
        weightTotal += weight(g, power);
        power = power > 1e-300 ? power * q : 0; // no denormals in the far tail
    }
    int64_t observedTotal = 0;
    for (int32_t o : scan.Observed)
        observedTotal += o;
    const double scale = weightTotal > 0 ? static_cast<double>(observedTotal) / weightTotal : 0;
    // The lengths are walked as ChiSquareTest merges them until the expectation left for the longer
    // ones cannot complete another group: from there on everything joins the group before, so the rest
    // is passed as one entry, and the test does not walk thousands of empty lengths.
    std::vector<double> lengthObserved, lengthExpected;
    double expectedUsed = 0, open = 0;
    power = 1;
    int64_t observedUsed = 0;
    for (size_t g = 0; g < lengths; ++g) {
        if (open + (static_cast<double>(observedTotal) - expectedUsed) < MinGroupExpectation)
            break;
        const double e = weight(g, power) * scale;
        lengthObserved.push_back(scan.Observed[g]);
        lengthExpected.push_back(e);
        observedUsed += scan.Observed[g];
        expectedUsed += e;
        open += e;
        if (open >= MinGroupExpectation)
            open = 0;
        power = power > 1e-300 ? power * q : 0;
    }
    lengthObserved.push_back(static_cast<double>(observedTotal - observedUsed));
    lengthExpected.push_back(std::max(0.0, static_cast<double>(observedTotal) - expectedUsed));
    out.Chi = ChiSquareTest(lengthObserved, lengthExpected, MinGroupExpectation);
    return out;
}

TChanceRow SumRow(const TGameRange& range, TColor color) {
    const int k = range.Digits;
    std::vector<int32_t> counts(static_cast<size_t>(9 * k + 1), 0);
    for (int j = range.First; j <= range.Last; ++j) {
        const TNumItem& item = *range.List->Items(j);
        int sum = 0;
        for (int i = 1; i <= k; ++i)
            sum += item.Digit[i];
        ++counts[static_cast<size_t>(sum)];
    }
    std::vector<std::string> labels;
    for (int s = 0; s <= 9 * k; ++s)
        labels.push_back(FullWidthNumber(s));
    return CountRow("数字の合計", labels, counts, SumLaw(k), range.Count(), color);
}

TChanceRow TypeRow(const TGameRange& range, TColor color) {
    const int k = range.Digits;
    const std::vector<const char*>& names = TypeLabels(k);
    std::vector<int32_t> counts(names.size(), 0);
    for (int j = range.First; j <= range.Last; ++j)
        ++counts[static_cast<size_t>(NumberType(&range.List->Items(j)->Digit[1], k))];
    const std::vector<std::string> labels(names.begin(), names.end());
    return CountRow("当選番号のﾀｲﾌﾟ", labels, counts, TypeLaw(k), range.Count(), color);
}

TChanceRow CarryRow(const TGameRange& range, TColor color) {
    const int k = range.Digits;
    std::vector<int32_t> counts(static_cast<size_t>(k + 1), 0);
    int trials = 0;
    // The first draw of the range is compared with the record before the range, when there is one.
    for (int j = std::max(range.First, 1); j <= range.Last; ++j) {
        const TNumItem& before = *range.List->Items(j - 1);
        const TNumItem& item = *range.List->Items(j);
        TDigitCounts a{}, b{};
        for (int i = 1; i <= k; ++i) {
            ++a[static_cast<size_t>(before.Digit[i])];
            ++b[static_cast<size_t>(item.Digit[i])];
        }
        ++counts[static_cast<size_t>(SharedDigits(a, b))];
        ++trials;
    }
    std::vector<std::string> labels;
    for (int j = 0; j <= k; ++j)
        labels.push_back(FullWidthNumber(j) + "個");
    return CountRow("前回から引っ張った数字の個数", labels, counts, CarryLaw(k), trials, color);
}

} // namespace

const TChanceLaw& SumLaw(int Digits) {
    static const TChanceLaw three = MakeSumLaw(3), four = MakeSumLaw(4);
    return DigitsOf(Digits) == 3 ? three : four;
}

const TChanceLaw& TypeLaw(int Digits) {
    static const TChanceLaw three = MakeTypeLaw(3), four = MakeTypeLaw(4);
    return DigitsOf(Digits) == 3 ? three : four;
}

const TChanceLaw& CarryLaw(int Digits) {
    static const TChanceLaw three = MakeCarryLaw(3), four = MakeCarryLaw(4);
    return DigitsOf(Digits) == 3 ? three : four;
}

int NumberType(const int32_t* digits, int Digits) {
    const int k = DigitsOf(Digits);
    int counts[10] = {};
    int distinct = 0, most = 0;
    for (int i = 0; i < k; ++i) {
        const int c = ++counts[digits[i] >= 0 && digits[i] <= 9 ? digits[i] : 0];
        distinct += c == 1 ? 1 : 0;
        most = std::max(most, c);
    }
    if (k == 3)
        return 3 - distinct; // 3 distinct: single, 2: double, 1: triple
    switch (distinct) {
    case 4:
        return 0;
    case 3:
        return 1;
    case 2:
        return most == 2 ? 2 : 3;
    default:
        return 4;
    }
}

const std::vector<const char*>& TypeLabels(int Digits) {
    static const std::vector<const char*> three = {"ｼﾝｸﾞﾙ", "ﾀﾞﾌﾞﾙ", "ﾄﾘﾌﾟﾙ"};
    static const std::vector<const char*> four = {"ｼﾝｸﾞﾙ", "ﾀﾞﾌﾞﾙ", "ﾀﾞﾌﾞﾙﾀﾞﾌﾞﾙ", "ﾄﾘﾌﾟﾙ", "ｸﾜｯﾄﾞ"};
    return DigitsOf(Digits) == 3 ? three : four;
}

double MissingShare(int Digits, bool AnyPosition) {
    return AnyPosition ? std::pow(0.9, DigitsOf(Digits)) : 0.9;
}

int IntervalUpperLine(int Digits, bool AnyPosition, int Trials) {
    const double q = MissingShare(Digits, AnyPosition);
    // P(G > g) = q^(g + 1) below the cap, 0 at it.
    int g = 0;
    for (double beyond = q; beyond > OutsideShare && g < Trials; beyond *= q)
        ++g;
    return g;
}

void BinomialBand(int Trials, double Share, double& Low, double& High) {
    if (Trials <= 0 || !(Share > 0)) {
        Low = High = 0;
        return;
    }
    if (Share >= 1) {
        Low = High = Trials;
        return;
    }
    const double n = Trials, p = Share;
    const double mean = n * p, sd = std::sqrt(n * p * (1 - p));
    // Beyond twelve standard deviations (and two counts) the mass is far below what could move the band.
    const int from = static_cast<int>(std::max(0.0, std::floor(mean - 12 * sd - 2)));
    const int to = static_cast<int>(std::min(n, std::ceil(mean + 12 * sd + 2)));
    const int mode = std::clamp(static_cast<int>(std::floor((n + 1) * p)), from, to);
    std::vector<double> pmf(static_cast<size_t>(to - from + 1));
    auto at = [&](int x) -> double& { return pmf[static_cast<size_t>(x - from)]; };
    at(mode) = std::exp(std::lgamma(n + 1) - std::lgamma(mode + 1.0) - std::lgamma(n - mode + 1) +
                        mode * std::log(p) + (n - mode) * std::log1p(-p));
    const double odds = p / (1 - p);
    for (int x = mode; x < to; ++x)
        at(x + 1) = at(x) * (n - x) / (x + 1) * odds;
    for (int x = mode; x > from; --x)
        at(x - 1) = at(x) * x / (n - x + 1) / odds;
    const double tail = OutsideShare / 2;
    double below = 0;
    Low = from;
    for (int x = from; x <= to; ++x) {
        below += at(x);
        if (below > tail) {
            Low = x;
            break;
        }
    }
    double above = 0;
    High = to;
    for (int x = to; x >= from; --x) {
        above += at(x);
        if (above > tail) {
            High = x;
            break;
        }
    }
}

TChiSquare ChiSquareTest(const std::vector<double>& Observed, const std::vector<double>& Expected,
                         double MinExpected) {
    std::vector<std::pair<double, double>> groups; // observed, expected
    double o = 0, e = 0;
    bool open = false;
    const size_t count = std::min(Observed.size(), Expected.size());
    for (size_t i = 0; i < count; ++i) {
        o += Observed[i];
        e += Expected[i];
        open = true;
        if (e >= MinExpected) {
            groups.emplace_back(o, e);
            o = e = 0;
            open = false;
        }
    }
    if (open) {
        if (groups.empty()) {
            groups.emplace_back(o, e);
        } else {
            groups.back().first += o;
            groups.back().second += e;
        }
    }
    TChiSquare out;
    out.Groups = static_cast<int>(groups.size());
    out.Degrees = std::max(out.Groups - 1, 0);
    for (const auto& [go, ge] : groups)
        if (ge > 0)
            out.Chi2 += (go - ge) * (go - ge) / ge;
    out.P = ChiSquareP(out.Chi2, out.Degrees);
    return out;
}

double ChiSquareP(double Chi2, int Degrees) {
    if (Degrees <= 0 || !(Chi2 > 0))
        return 1;
    return RegularizedGammaQ(Degrees / 2.0, Chi2 / 2.0);
}

double RegularizedGammaQ(double a, double x) {
    if (!(a > 0) || !(x >= 0))
        return std::numeric_limits<double>::quiet_NaN();
    if (x == 0)
        return 1;
    if (std::isinf(x))
        return 0;
    // x^a e^-x / Γ(a), the factor common to both expansions.
    const double prefix = std::exp(a * std::log(x) - x - std::lgamma(a));
    constexpr int MaxTerms = 10000;
    constexpr double Epsilon = 1e-16;
    if (x < a + 1) {
        // P(a, x) = prefix * sum x^n / (a (a + 1) ... (a + n)); Q = 1 - P.
        double term = 1 / a, sum = term;
        for (int n = 1; n < MaxTerms; ++n) {
            term *= x / (a + n);
            sum += term;
            if (std::fabs(term) < std::fabs(sum) * Epsilon)
                break;
        }
        return std::max(0.0, 1 - prefix * sum);
    }
    // Q(a, x) = prefix / (x + 1 - a - 1 (1 - a) / (x + 3 - a - 2 (2 - a) / (x + 5 - a - ...))), evaluated
    // by the modified Lentz method.
    constexpr double Tiny = 1e-300;
    double b = x + 1 - a;
    double c = 1 / Tiny;
    double d = 1 / b;
    double h = d;
    for (int i = 1; i < MaxTerms; ++i) {
        const double an = -i * (i - a);
        b += 2;
        d = an * d + b;
        if (std::fabs(d) < Tiny)
            d = Tiny;
        c = b + an / c;
        if (std::fabs(c) < Tiny)
            c = Tiny;
        d = 1 / d;
        const double delta = d * c;
        h *= delta;
        if (std::fabs(delta - 1) < Epsilon)
            break;
    }
    return std::min(1.0, prefix * h);
}

std::vector<int> ChanceRowNumbers(int Kind, int Game) {
    if ((Game != 0 && Game != 1) || !IsChanceKind(Kind))
        return {};
    if (Kind == akInterval)
        return Game == 0 ? std::vector<int>{0, 2, 3, 4} : std::vector<int>{0, 1, 2, 3, 4};
    return {0};
}

std::vector<TChanceRow> BuildChanceRows(const THistory& history, int Kind, int Game,
                                        const TIndexPair& StartIdx, const TIndexPair& EndIdx,
                                        TColor BarColor) {
    std::vector<TChanceRow> rows;
    TGameRange range;
    if (!IsChanceKind(Kind) || !RangeOfGame(history, Game, StartIdx, EndIdx, range))
        return rows;
    switch (Kind) {
    case akInterval:
        for (const TIntervalScan& scan : ScanIntervals(range, ChanceRowNumbers(Kind, Game)))
            rows.push_back(IntervalRow(range, scan));
        break;
    case akSum:
        rows.push_back(SumRow(range, BarColor));
        break;
    case akType:
        rows.push_back(TypeRow(range, BarColor));
        break;
    default:
        rows.push_back(CarryRow(range, BarColor));
        break;
    }
    return rows;
}

void SortChanceBars(TChanceRow& row, bool ByKey, bool Ascending) {
    std::sort(row.Bars.begin(), row.Bars.end(), [&](const TChanceBar& x, const TChanceBar& y) {
        if (ByKey)
            return Ascending ? x.Key < y.Key : x.Key > y.Key;
        if (x.Value != y.Value)
            return Ascending ? x.Value < y.Value : x.Value > y.Value;
        return x.Key < y.Key;
    });
}
